// The one container of birds: a doubly linked list with a single built-in cursor. Callers
// remove birds while they walk it, so where the cursor stands after each operation is part of
// the contract:
//   for (TBird* b = list.First(); b != nullptr;)
//     if (goes(b)) { list.FreeCurrent(); b = list.Current(); } else { b = list.Next(); }
#pragma once

#include <cstdint>

namespace ornavel {

class TBird;

class TBirdLinkedList {
 public:
  // Empty, with a nil cursor (not the position before the first bird).
  TBirdLinkedList() = default;
  // Releases the nodes; the birds stay alive.
  ~TBirdLinkedList();
  TBirdLinkedList(const TBirdLinkedList&) = delete;
  TBirdLinkedList& operator=(const TBirdLinkedList&) = delete;

  // Appends the bird behind the last one; the cursor does not move.
  void Add(TBird* bird);
  int32_t Count() const { return count_; }

  // Cursor := the position before the first bird.
  void Rewind() { cursor_ = &sentinel_; }
  bool HasNext() const { return cursor_ != nullptr && cursor_->next != nullptr; }
  // Moves to the next bird and returns it; nil (and no move) when there is none.
  TBird* Next();
  // The bird under the cursor; nil when the cursor is nil or before the first bird.
  TBird* Current() const { return cursor_ != nullptr ? cursor_->bird : nullptr; }
  // Rewind, then Next.
  TBird* First();

  // Unlinks the cursor's node and moves the cursor to its successor (nil after the last); the
  // bird is not destroyed. Nothing happens with a nil cursor or before the first bird.
  void RemoveCurrent();
  // Destroys the cursor's bird, then RemoveCurrent.
  void FreeCurrent();
  // Empties the list, birds stay alive; ends with a nil cursor.
  void Clear();
  // Empties the list and destroys every bird; ends with a nil cursor.
  void ClearAndFree();

  // Moves every node of other behind the last one, in order, and detaches other. This list's
  // cursor does not move; other's cursor is left stale and must be rewound before use.
  // Appending a list to itself changes nothing.
  void Append(TBirdLinkedList& other);
  // Forgets all nodes without releasing them or their birds; the cursor is left as it was.
  void Detach();

 private:
  struct TNode {
    TNode* prev = nullptr;
    TNode* next = nullptr;
    TBird* bird = nullptr;
  };

  TNode sentinel_;  // only next is used; it always equals first_
  TNode* first_ = nullptr;
  TNode* last_ = nullptr;
  TNode* cursor_ = nullptr;
  int32_t count_ = 0;
};

}  // namespace ornavel
