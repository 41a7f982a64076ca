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

// A backward listing takes a bounded stack: RecTraverse2's recursion, one
// frame per node, lists up to maxRecursiveLength values, and writeBackward
// every longer list in levels of marksPerLevel pointers (32 KiB) each,
// with a level for each factor of 4096 in the length. The tests hold the
// bound at the recursion's limit, one past it and at 16,777,217 values.
//
// Few enough frames to need no more stack than one level of writeBackward
// on every architecture: s390x's are the largest, at 160 bytes.
constexpr std::size_t maxRecursiveLength = 200;
constexpr std::size_t marksPerLevel = 4096;

// Each listing writes a value the same way: on a line of its own, flushed.
template <class Type>
void writeValue(const MyNode<Type>& node) {
  cout << node.data << endl;
}

// Writes the values of the first `count` nodes from `first` (of every node
// to the tail, if there are fewer), last one first. It only reads the nodes
// and allocates nothing, so that any number of threads may list one list at
// once.
//
// One walk marks every `spacing`-th node, starting with the first; when the
// marks fill up, every other one is dropped and the spacing doubles. Then
// the stretch behind each mark, the last stretch first, is listed by this
// same function, or written at once when it is one node. The walk counts
// the nodes as it marks them, so each level walks each node once and the
// time is linear in the length. Each level's frame is the marks and a few
// words more.
template <class Type>
void writeBackward(const MyNode<Type>* first, std::size_t count) {
  // Only the first `marked` are ever read, so the rest are left unset: at
  // the level above the single nodes, a stretch is a few nodes long, and
  // clearing 32 KiB for each would cost more than writing their values.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<const MyNode<Type>*, marksPerLevel> marks;
  std::size_t marked = 0;
  std::size_t spacing = 1;  // a power of two
  std::size_t walked = 0;
  for (const MyNode<Type>* node = first; node != nullptr && walked < count;
       node = node->next, ++walked) {
    if ((walked & (spacing - 1)) != 0) {
      continue;
    }
    if (marked == marksPerLevel) {
      // This node, at marksPerLevel times the old spacing, lies on the new
      // one, as do the marks at even places.
      for (std::size_t kept = 0; kept < marksPerLevel / 2; ++kept) {
        marks.at(kept) = marks.at(2 * kept);
      }
      marked = marksPerLevel / 2;
      spacing *= 2;
    }
    marks.at(marked++) = node;
  }
  // Every stretch is `spacing` nodes long but the last, which holds the rest.
  const std::size_t lastStretch = walked - (marked - 1) * spacing;
  for (std::size_t at = marked; at > 0; --at) {
    const MyNode<Type>* const mark = marks.at(at - 1);
    const std::size_t stretch = at == marked ? lastStretch : spacing;
    if (stretch == 1) {
      writeValue(*mark);
    } else {
      writeBackward(mark, stretch);
    }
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
MyList<Type>::MyList(MyList&& other) noexcept : head(std::exchange(other.head, nullptr)) {}

template <class Type>
MyList<Type>& MyList<Type>::operator=(MyList&& other) noexcept {
  // `taken` frees this list's old nodes as it goes; when `other` is this
  // list, it takes the nodes and the swap hands them straight back.
  MyList taken(std::move(other));
  std::swap(head, taken.head);
  return *this;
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
  std::size_t length = 0;
  for (const MyNode<Type>* cur = head; cur != nullptr && length <= maxRecursiveLength;
       cur = cur->next) {
    ++length;
  }
  if (length > maxRecursiveLength) {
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
  // First, since nothing after it can throw.
  auto* newitem = new MyNode<Type>{newdata, nullptr};

  MyNode<Type>* prev = nullptr;
  MyNode<Type>* cur = head;
  bool found = false;
  // Strictly less-than: the node goes behind every equal value, keeping
  // equal values in insertion order.
  while (cur != nullptr && !found) {
    if (newitem->data < cur->data) {
      found = true;
    } else {
      prev = cur;
      cur = cur->next;
    }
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
  bool found = false;
  // No early stop at a greater value: `==` alone decides, so the walk holds
  // even for a Type whose `==` and `<` disagree.
  while (cur != nullptr && !found) {
    if (delitem == cur->data) {
      found = true;
    } else {
      prev = cur;
      cur = cur->next;
    }
  }

  if (!found) {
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
