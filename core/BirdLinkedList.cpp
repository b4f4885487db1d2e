/*
 * Implements the list's operations that close, empty or hand over the array of bird pointers,
 * keeping its rule of live birds in [0, kept_) and [cursor_, size). Rewind first closes the gap a
 * removing walk left. ClearAndFree and FreeCurrent destroy birds. Append and Detach hand the birds
 * away and leave the giver's cursor stale, still naming its bird.
 */
#include "core/BirdLinkedList.h"

#include "core/Birds.h"
#include "core/Prefetch.h"

namespace ornavel {

void TBirdLinkedList::CloseGap() {
  if (cursor_ != kept_) {
    const auto begin = birds_.begin();
    // With kept_ = 2 and cursor_ = 5, slots 2 to 4 are the emptied stretch; erasing them moves the
    // bird at 5 down to 2.
    birds_.erase(begin + static_cast<std::ptrdiff_t>(kept_),
                 begin + static_cast<std::ptrdiff_t>(cursor_));
  }
  kept_ = 0;
  cursor_ = 0;
}

void TBirdLinkedList::Rewind() {
  CloseGap();
  state_ = TCursor::BeforeFirst;
}

void TBirdLinkedList::FreeCurrent() {
  if (state_ != TCursor::OnBird) return;
  delete birds_[cursor_];
  birds_[cursor_] = nullptr;
  RemoveCurrent();
}

void TBirdLinkedList::Clear() {
  birds_.clear();
  kept_ = 0;
  cursor_ = 0;
  state_ = TCursor::Nil;
}

void TBirdLinkedList::ClearAndFree() {
  CloseGap();
  // Each bird is read once to destroy it; fetching later ones meanwhile saves the wait.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < birds_.size(); ++i) {
    if (i + kAhead < birds_.size()) PrefetchLine(birds_[i + kAhead]);
    delete birds_[i];
    birds_[i] = nullptr;
  }
  Clear();
}

void TBirdLinkedList::Append(TBirdLinkedList& other) {
  if (&other == this || other.Count() == 0) return;
  // This must run before the birds move, because it reads birds_[cursor_] while that slot still
  // holds the cursor's bird.
  other.LeaveCursorStale();
  const auto begin = other.birds_.begin();
  const auto keptEnd = begin + static_cast<std::ptrdiff_t>(other.kept_);
  const auto rest = begin + static_cast<std::ptrdiff_t>(other.cursor_);
  // A swap is taken only when this list is empty and other has no gap; otherwise the gap's dead
  // slots would come along or this list's birds would be lost.
  if (birds_.empty() && keptEnd == rest) {
    // Nothing stands before or under this cursor, so the other's array can simply be taken.
    birds_.swap(other.birds_);
    kept_ = 0;
    cursor_ = 0;
  } else {
    birds_.insert(birds_.end(), begin, keptEnd);
    birds_.insert(birds_.end(), rest, other.birds_.end());
  }
  other.Detach();
}

void TBirdLinkedList::Detach() {
  LeaveCursorStale();
  birds_.clear();
  kept_ = 0;
  cursor_ = 0;
}

void TBirdLinkedList::LeaveCursorStale() {
  if (state_ != TCursor::OnBird) return;
  stale_ = birds_[cursor_];
  state_ = TCursor::Stale;
}

}  // namespace ornavel
