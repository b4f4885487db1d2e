// The one container of birds: an ordered list with a single built-in cursor. Callers remove
// birds while they walk it, so where the cursor stands after each operation is part of the
// contract:
//   for (TBird* b = list.First(); b != nullptr;)
//     if (goes(b)) { list.FreeCurrent(); b = list.Current(); } else { b = list.Next(); }
// The birds lie in one array, so a walk is a linear scan; a walk with removal closes the gaps it
// leaves as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ornavel {

class TBird;

class TBirdLinkedList {
 public:
  // Empty, with a nil cursor (not the position before the first bird).
  TBirdLinkedList() = default;
  // Forgets the birds; they stay alive.
  ~TBirdLinkedList() = default;
  TBirdLinkedList(const TBirdLinkedList&) = delete;
  TBirdLinkedList& operator=(const TBirdLinkedList&) = delete;

  // Appends the bird behind the last one; the cursor does not move.
  void Add(TBird* bird) { birds_.push_back(bird); }
  int32_t Count() const { return static_cast<int32_t>(birds_.size() - (cursor_ - kept_)); }

  // Cursor := the position before the first bird.
  void Rewind();
  bool HasNext() const;
  // Moves to the next bird and returns it; nil (and no move) when there is none.
  TBird* Next();
  // The bird under the cursor; nil when the cursor is nil or before the first bird.
  TBird* Current() const;
  // The bird n places behind the cursor's bird, nil when there is none; the cursor does not move.
  // Lets a walk fetch birds it will reach soon.
  TBird* Ahead(std::size_t n) const {
    return state_ == TCursor::OnBird && cursor_ + n < birds_.size() ? birds_[cursor_ + n] : nullptr;
  }
  // Rewind, then Next.
  TBird* First() {
    Rewind();
    return Next();
  }

  // Takes the cursor's bird out of the list and moves the cursor to its successor (nil after the
  // last); the bird is not destroyed. Nothing happens with a nil cursor or before the first bird.
  void RemoveCurrent();
  // Destroys the cursor's bird, then RemoveCurrent.
  void FreeCurrent();
  // Empties the list, birds stay alive; ends with a nil cursor.
  void Clear();
  // Empties the list and destroys every bird in list order; ends with a nil cursor.
  void ClearAndFree();

  // Moves every bird of other behind the last one, in order, and detaches other. This list's
  // cursor does not move; other's cursor is left stale and must be rewound before use.
  // Appending a list to itself changes nothing.
  void Append(TBirdLinkedList& other);
  // Forgets all birds without destroying them; the cursor is left as it was: a cursor on a bird
  // still names that bird, and moves nowhere, until the list is rewound.
  void Detach();

 private:
  enum class TCursor : uint8_t { Nil, BeforeFirst, OnBird, Stale };

  // Moves the birds behind the cursor down over the slots that removals emptied.
  void CloseGap();
  // A cursor on a bird keeps naming that bird but no longer walks (the birds are leaving).
  void LeaveCursorStale();

  // The list is birds_[0, kept_) followed by birds_[cursor_, size): a walk that removes birds
  // leaves an empty stretch just before the cursor, and each Next moves the bird it leaves
  // behind down to kept_. Outside a walk the stretch is empty (kept_ == cursor_).
  std::vector<TBird*> birds_;
  std::size_t kept_ = 0;
  std::size_t cursor_ = 0;
  TCursor state_ = TCursor::Nil;
  TBird* stale_ = nullptr;  // the bird a detached cursor still names
};

inline bool TBirdLinkedList::HasNext() const {
  switch (state_) {
    case TCursor::BeforeFirst:
      return !birds_.empty();
    case TCursor::OnBird:
      return cursor_ + 1 < birds_.size();
    case TCursor::Nil:
    case TCursor::Stale:
      break;
  }
  return false;
}

inline TBird* TBirdLinkedList::Next() {
  if (state_ == TCursor::OnBird) {
    if (cursor_ + 1 >= birds_.size()) return nullptr;
    birds_[kept_++] = birds_[cursor_++];
    return birds_[cursor_];
  }
  if (state_ != TCursor::BeforeFirst || birds_.empty()) return nullptr;
  state_ = TCursor::OnBird;
  kept_ = 0;
  cursor_ = 0;
  return birds_.front();
}

inline TBird* TBirdLinkedList::Current() const {
  if (state_ == TCursor::OnBird) return birds_[cursor_];
  return state_ == TCursor::Stale ? stale_ : nullptr;
}

inline void TBirdLinkedList::RemoveCurrent() {
  if (state_ != TCursor::OnBird) return;
  if (++cursor_ < birds_.size()) return;
  // The last bird went: the empty stretch is the tail.
  birds_.resize(kept_);
  cursor_ = kept_;
  state_ = TCursor::Nil;
}

}  // namespace ornavel
