#include "BirdLinkedList.h"

#include "Birds.h"

namespace ornavel {

TBirdLinkedList::~TBirdLinkedList() {
  Clear();
}

void TBirdLinkedList::Add(TBird* bird) {
  auto* node = new TNode{last_, nullptr, bird};
  if (last_ != nullptr) {
    last_->next = node;
  } else {
    first_ = node;
    sentinel_.next = node;
  }
  last_ = node;
  ++count_;
}

TBird* TBirdLinkedList::Next() {
  if (!HasNext()) return nullptr;
  cursor_ = cursor_->next;
  return cursor_->bird;
}

TBird* TBirdLinkedList::First() {
  Rewind();
  return Next();
}

void TBirdLinkedList::RemoveCurrent() {
  // Before the first bird there is nothing to remove; the sentinel is not a node of the chain.
  if (cursor_ == nullptr || cursor_ == &sentinel_) return;
  TNode* node = cursor_;
  if (node->prev != nullptr) {
    node->prev->next = node->next;
  } else {
    first_ = node->next;
    sentinel_.next = node->next;
  }
  if (node->next != nullptr) {
    node->next->prev = node->prev;
  } else {
    last_ = node->prev;
  }
  cursor_ = node->next;
  delete node;
  --count_;
}

void TBirdLinkedList::FreeCurrent() {
  if (cursor_ == nullptr || cursor_ == &sentinel_) return;
  delete cursor_->bird;
  cursor_->bird = nullptr;
  RemoveCurrent();
}

void TBirdLinkedList::Clear() {
  cursor_ = first_;
  while (cursor_ != nullptr) RemoveCurrent();
}

void TBirdLinkedList::ClearAndFree() {
  cursor_ = first_;
  while (cursor_ != nullptr) FreeCurrent();
}

void TBirdLinkedList::Append(TBirdLinkedList& other) {
  if (&other == this || other.first_ == nullptr) return;
  if (first_ == nullptr) {
    first_ = other.first_;
    sentinel_.next = other.first_;
  } else {
    last_->next = other.first_;
    other.first_->prev = last_;
  }
  last_ = other.last_;
  count_ += other.count_;
  other.Detach();
}

void TBirdLinkedList::Detach() {
  first_ = nullptr;
  last_ = nullptr;
  sentinel_.next = nullptr;
  count_ = 0;
}

}  // namespace ornavel
