#include "llADT.h"

#include <cassert>
#include <iostream>

using std::cout;
using std::endl;

template <class Type>
MyList<Type>::MyList() = default;

template <class Type>
MyList<Type>::~MyList() {
  MyNode<Type>* cur = head;
  while (cur != nullptr) {
    MyNode<Type>* temp = cur;
    cur = cur->next;
    delete temp;
  }
  head = nullptr;
}

template <class Type>
bool MyList<Type>::IsEmpty() const {
  return head == nullptr;
}

template <class Type>
Type MyList<Type>::FrontOfList() const {
  assert(head != nullptr && "FrontOfList needs a non-empty list");
  return head->data;
}

template <class Type>
void MyList<Type>::Traverse() const {
  cout << "The list:" << endl;
  for (const MyNode<Type>* cur = head; cur != nullptr; cur = cur->next) {
    cout << cur->data << endl;
  }
}

template <class Type>
void MyList<Type>::RecTraverse() const {
  cout << "The list:\n";
  RecTraverse2(head);
}

template <class Type>
void MyList<Type>::RecTraverse2(MyNode<Type>* ptr) const {
  if (ptr == nullptr) {
    return;
  }
  RecTraverse2(ptr->next);
  cout << ptr->data << endl;
}

template <class Type>
void MyList<Type>::Insert(Type newdata) {
  // Allocating before the walk means a failed allocation leaves the list as it was.
  auto* newitem = new MyNode<Type>{newdata, nullptr};

  MyNode<Type>* prev = nullptr;
  MyNode<Type>* cur = head;
  // Strictly less-than: the node goes behind every equal value, keeping
  // equal values in insertion order.
  while (cur != nullptr && !(newitem->data < cur->data)) {
    prev = cur;
    cur = cur->next;
  }

  newitem->next = cur;
  if (prev != nullptr) {
    prev->next = newitem;
  } else {
    head = newitem;
    cout << "inserting at front\n";
  }
}

template <class Type>
void MyList<Type>::Delete(Type delitem) {
  MyNode<Type>* prev = nullptr;
  MyNode<Type>* cur = head;
  // No early stop at a greater value: `==` alone decides, so the walk holds
  // even for a Type whose `==` and `<` disagree.
  while (cur != nullptr && !(delitem == cur->data)) {
    prev = cur;
    cur = cur->next;
  }

  if (cur == nullptr) {
    cout << "Sorry - item " << delitem << " is not in the list\n";
    return;
  }
  if (prev != nullptr) {
    prev->next = cur->next;
  } else {
    head = cur->next;
  }
  delete cur;
}

// The header declares no bodies, so this is where every user of MyList<int>
// gets its members from: the one instantiation the program links against.
template class MyList<int>;
