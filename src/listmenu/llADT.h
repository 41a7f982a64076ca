// SPDX-License-Identifier: MIT

#ifndef LISTMENU_LLADT_H
#define LISTMENU_LLADT_H

/// One link of a MyList: a value and the node after it (null at the tail).
template <class Type>
struct MyNode {
  Type data;
  MyNode<Type>* next;
};

/// A singly linked list that keeps its values in ascending order by `<`.
///
/// An equal value goes behind the equal values already there, so equal values
/// stand in the order they were inserted. The list owns every node it holds:
/// each is one allocation made by Insert and freed by Delete or the destructor.
/// Insert and Delete walk from the front (linear time); IsEmpty and FrontOfList
/// take constant time. The listings and the two messages go to standard output.
///
/// The member bodies live in llADT.cpp, which instantiates the list for `int`;
/// includers get them from that object at link time, never from this header.
template <class Type>
class MyList {
 protected:
  MyNode<Type>* head = nullptr;  // the node that holds a smallest value; null when empty

 public:
  MyList();
  ~MyList();

  // Lists own their nodes; copying is refused so that no two lists share one.
  MyList(const MyList&) = delete;
  MyList& operator=(const MyList&) = delete;

  /// Takes over every node of `other`, which is left empty and usable.
  MyList(MyList&& other) noexcept;
  /// Frees this list's nodes and takes over those of `other`, which is left
  /// empty and usable; moving a list into itself leaves it as it was.
  MyList& operator=(MyList&& other) noexcept;

  [[nodiscard]] bool IsEmpty() const;

  /// A copy of the first (smallest) value.
  /// \pre the list is not empty.
  [[nodiscard]] Type FrontOfList() const;

  /// Writes "The list:" and then every value, front to back, one per line.
  void Traverse() const;

  /// Writes "The list:" and then every value, back to front, one per line.
  /// Safe on a list of any length, in linear time and a bounded stack,
  /// without allocating; like every const member, it only reads the list.
  void RecTraverse() const;

  /// Links a node holding `newdata` behind every value not greater than it;
  /// says "inserting at front" when the node becomes the first one. The list
  /// is left untouched if the allocation fails.
  void Insert(Type newdata);

  /// Removes the front-most node equal to `delitem`; says so when there is none.
  void Delete(Type delitem);

 private:
  /// Writes the values from `ptr` to the tail, last one first.
  void RecTraverse2(MyNode<Type>* ptr) const;
};

// Defined and instantiated in llADT.cpp; includers must not instantiate it.
extern template class MyList<int>;

#endif  // LISTMENU_LLADT_H
