// SPDX-License-Identifier: MIT

#include "llADT.h"

#include <cassert>
#include <cstddef>
#include <iostream>

using std::cout;
using std::endl;

namespace {

// The longest list whose backward listing is left to RecTraverse2's
// recursion, one frame per node. At this depth it needs under 512 KiB of
// stack in release and debug builds alike, a sixteenth of the usual 8 MiB;
// a longer list is listed by the loop in RecTraverse instead.
constexpr std::size_t maxRecursiveLength = 10000;

template <class Type>
bool longerThan(const MyNode<Type>* node, std::size_t count) {
  for (; node != nullptr; node = node->next) {
    if (count-- == 0) {
      return true;
    }
  }
  return false;
}

// Relinks the chain that starts at `first` to run the other way and returns
// its new first node, the old tail. Applied twice, it gives back the chain
// exactly as it was.
template <class Type>
MyNode<Type>* reverseChain(MyNode<Type>* first) noexcept {
  MyNode<Type>* reversed = nullptr;
  while (first != nullptr) {
    MyNode<Type>* rest = first->next;
    first->next = reversed;
    reversed = first;
    first = rest;
  }
  return reversed;
}

// Keeps a chain reversed for its own lifetime and puts every link back when
// it ends, however that scope is left (a value's output may throw). The
// nodes stay where they are, so pointers to them, `head` among them, remain
// valid throughout.
template <class Type>
class ReversedChain {
 public:
  explicit ReversedChain(MyNode<Type>* first) noexcept : last_(reverseChain(first)) {}
  ~ReversedChain() { reverseChain(last_); }
  ReversedChain(const ReversedChain&) = delete;
  ReversedChain& operator=(const ReversedChain&) = delete;

  [[nodiscard]] const MyNode<Type>* first() const noexcept { return last_; }

 private:
  MyNode<Type>* last_;
};

}  // namespace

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
  if (!longerThan(head, maxRecursiveLength)) {
    RecTraverse2(head);
    return;
  }
  // Too long to recurse over: reverse the links, list front to back, and
  // reverse them back. Linear time, no allocation, and the same bytes and
  // flushes as the recursion would write.
  const ReversedChain<Type> reversed(head);
  for (const MyNode<Type>* cur = reversed.first(); cur != nullptr; cur = cur->next) {
    cout << cur->data << endl;
  }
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
