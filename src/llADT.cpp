// SPDX-License-Identifier: MIT

#include "llADT.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <iostream>
#include <limits>
#include <utility>

using std::cout;
using std::endl;

namespace {

// The longest list whose backward listing is left to RecTraverse2's
// recursion, one frame per node. At this depth it needs under 512 KiB of
// stack in release and debug builds alike, a sixteenth of the usual 8 MiB;
// a longer list is listed by writeBackward instead.
constexpr std::size_t maxRecursiveLength = 10000;

// How many node addresses one Marks keeps on the stack: 32 KiB of them. So
// many that a list of up to 16 million values is listed in two walks: one
// that marks every stretch, and one over the nodes of each stretch.
constexpr std::size_t remembered = 4096;

template <class Type>
bool longerThan(const MyNode<Type>* node, std::size_t count) {
  for (; node != nullptr; node = node->next) {
    if (count-- == 0) {
      return true;
    }
  }
  return false;
}

// Each listing writes a value the same way: on a line of its own, flushed.
template <class Type>
void writeValue(const MyNode<Type>& node) {
  cout << node.data << endl;
}

// The nodes that one level of writeBackward has marked, in the order walked.
template <class Type>
class Marks {  // NOLINT(cppcoreguidelines-pro-type-member-init): nodes_, below
 public:
  [[nodiscard]] bool full() const { return size_ == remembered; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] std::size_t size() const { return size_; }

  void push(const MyNode<Type>* node) { nodes_.at(size_++) = node; }
  const MyNode<Type>* pop() { return nodes_.at(--size_); }

  // Keeps the marks at even places, which the doubled spacing leaves in.
  void keepEveryOther() {
    for (std::size_t kept = 0; kept < remembered / 2; ++kept) {
      nodes_.at(kept) = nodes_.at(2 * kept);
    }
    size_ = remembered / 2;
  }

 private:
  // Only the first size_ are ever read, so the rest are left unset. Just
  // past the switch from the recursion, a stretch is four nodes long, and
  // clearing 32 KiB for each would cost more than writing their values.
  std::array<const MyNode<Type>*, remembered> nodes_;
  std::size_t size_ = 0;
};

// Writes the stretches that start at `marks`, last one first, emptying
// `marks`. Each stretch is `spacing` nodes long but the last, which is
// `last` long, and each fits in a Marks, from which its values are written
// last one first. The nodes of each stretch are walked while the values of
// the one after it are written, one step for each value, so that the loads
// of the walk overlap the writing instead of waiting for it.
template <class Type>
void writeShortStretches(Marks<Type>& marks, std::size_t spacing, std::size_t last) {
  Marks<Type> one;
  Marks<Type> other;
  Marks<Type>* writing = &one;
  Marks<Type>* walking = &other;
  const MyNode<Type>* node = marks.pop();
  for (std::size_t left = last; left > 0; --left, node = node->next) {
    writing->push(node);
  }
  while (true) {
    std::size_t left = 0;
    if (!marks.empty()) {
      node = marks.pop();
      left = spacing;
    }
    while (!writing->empty()) {
      writeValue(*writing->pop());
      if (left > 0) {
        walking->push(node);
        node = node->next;
        --left;
      }
    }
    // The stretch just written may have been the shorter last one.
    for (; left > 0; --left, node = node->next) {
      walking->push(node);
    }
    if (walking->empty()) {
      return;
    }
    std::swap(writing, walking);
  }
}

// Writes the values of the first `count` nodes from `first` (of every node
// to the tail, if there are fewer), last one first, and only reads them, so
// that any number of threads may list one list at once.
//
// One walk marks every `spacing`-th node, starting with the first; when the
// marks fill up, every other one is dropped and the spacing doubles. Then
// the stretches that start at the marks are listed, the last stretch first:
// by writeShortStretches when each fits in a Marks, and by this same
// function when they are longer.
//
// A stretch is at most 2 * count / remembered nodes long, so each level of
// the recursion divides the length by at least 2048. Even a count of
// SIZE_MAX needs no more than four levels of 32 KiB and a last one of
// 96 KiB, and the nodes are walked once per level, which keeps the time
// linear in the length.
template <class Type>
void writeBackward(const MyNode<Type>* first, std::size_t count) {
  Marks<Type> marks;
  std::size_t spacing = 1;
  std::size_t walked = 0;
  std::size_t untilMark = 0;
  for (const MyNode<Type>* node = first; node != nullptr && walked < count;
       node = node->next, ++walked) {
    if (untilMark == 0) {
      if (marks.full()) {
        // This node, at remembered times the old spacing, lies on the new
        // spacing too.
        marks.keepEveryOther();
        spacing *= 2;
      }
      marks.push(node);
      untilMark = spacing;
    }
    --untilMark;
  }
  if (marks.empty()) {
    return;
  }
  // Every stretch is `spacing` long but the last, which holds the rest.
  std::size_t stretch = walked - (marks.size() - 1) * spacing;
  if (spacing <= remembered) {
    writeShortStretches(marks, spacing, stretch);
    return;
  }
  while (!marks.empty()) {
    writeBackward(marks.pop(), stretch);
    stretch = spacing;
  }
}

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
    writeValue(*cur);
  }
}

template <class Type>
void MyList<Type>::RecTraverse() const {
  cout << "The list:\n";
  if (longerThan(head, maxRecursiveLength)) {
    writeBackward<Type>(head, std::numeric_limits<std::size_t>::max());
  } else {
    RecTraverse2(head);
  }
}

template <class Type>
void MyList<Type>::RecTraverse2(MyNode<Type>* ptr) const {
  if (ptr == nullptr) {
    return;
  }
  RecTraverse2(ptr->next);
  writeValue(*ptr);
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
