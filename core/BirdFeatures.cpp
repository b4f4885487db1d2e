#include "BirdFeatures.h"

#include <algorithm>

#include "BirdLinkedList.h"

namespace ornavel {

void TArchive::AddGeneration() {
  ++generationCount_;
  for (auto& series : values_) series.resize(static_cast<std::size_t>(generationCount_), 0.0);
}

int32_t TArchive::IndexOf(const std::string& name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? -1 : found->second;
}

void TArchive::AddSeries(const std::string& name, const TRGBColor* color, double value) {
  if (color == nullptr) {
    // The draw order green, blue, red is part of a run's sequence of random numbers.
    const auto green = static_cast<uint8_t>(Random(255));
    const auto blue = static_cast<uint8_t>(Random(255));
    const auto red = static_cast<uint8_t>(Random(255));
    ownColors_.push_back(std::make_unique<TRGBColor>(red, green, blue));
    color = ownColors_.back().get();
  }
  if (generationCount_ == 0) generationCount_ = 1;
  std::vector<double> series(static_cast<std::size_t>(generationCount_), 0.0);
  series.back() = value;
  // A repeated name keeps pointing at its first series, as a linear search would find it.
  index_.emplace(name, SeriesCount());
  values_.push_back(std::move(series));
  names_.push_back(name);
  colors_.push_back(color);
}

void TArchive::SetValue(const std::string& name, const TRGBColor* color, double value) {
  const int32_t i = IndexOf(name);
  if (i < 0) {
    AddSeries(name, color, value);
    return;
  }
  auto& series = values_[static_cast<std::size_t>(i)];
  if (!series.empty()) series.back() = value;
}

void TBirdInfoList::AddRow(const std::string& name, int32_t nested, int32_t born,
                           double meanFitness) {
  Add(TBirdInfoRow{name, meanFitness, nested, born});
}

void TBirdInfoList::Next(TBirdInfoRow& row) {
  if (!HasNext()) throw Error("No next item.");
  row = rows_[static_cast<std::size_t>(cursor_++)];
}

namespace {

// The remembered signs as a set, in a form that hashes.
std::string MemoryKey(const TMemoryBird& bird) {
  std::vector<int32_t> signs(static_cast<std::size_t>(bird.MemoryCount()));
  for (int32_t i = 0; i < bird.MemoryCount(); ++i) signs[static_cast<std::size_t>(i)] = bird.MemoryAt(i);
  std::sort(signs.begin(), signs.end());
  return std::string(reinterpret_cast<const char*>(signs.data()), signs.size() * sizeof(int32_t));
}

}  // namespace

void TMemoryGrouping::Add(const TMemoryBird& bird) {
  // Equal sets are found through a hash of the sorted signs instead of comparing every bird
  // with every group: the same groups in the same order, at a cost linear in the birds.
  const auto [found, isNew] = groupOfMemory_.emplace(MemoryKey(bird), groups_.size());
  if (isNew) {
    groups_.push_back({bird.MemoryNames(), 1});
  } else {
    ++groups_[found->second].Size;
  }
}

std::vector<TMemoryGroup> GroupByMemory(TBirdLinkedList& birds, TBirdKind kind) {
  TMemoryGrouping grouping;
  birds.Rewind();
  while (TBird* bird = birds.Next()) {
    const TMemoryBird* memoryBird = bird->AsMemoryBird();
    if (bird->Kind() == kind && memoryBird != nullptr) grouping.Add(*memoryBird);
  }
  return grouping.TakeGroups();
}

}  // namespace ornavel
