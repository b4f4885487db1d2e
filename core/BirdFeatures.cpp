#include "core/BirdFeatures.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/BirdLinkedList.h"

namespace ornavel {

namespace {

std::atomic<uint64_t> lastRevision{0};

}  // namespace

TArchive::TArchive() : revision_(++lastRevision) {}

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
// A statistics walk makes one per bird: the usual few signs are sorted in place, and their key
// fits the string's own buffer, so no allocation is made.
std::string MemoryKey(const TMemoryBird& bird) {
  const auto count = static_cast<std::size_t>(bird.MemoryCount());
  std::array<int32_t, 8> few{};
  std::vector<int32_t> many;
  int32_t* signs = few.data();
  if (count > few.size()) {
    many.resize(count);
    signs = many.data();
  }
  for (std::size_t i = 0; i < count; ++i) signs[i] = bird.MemoryAt(static_cast<int32_t>(i));
  std::sort(signs, signs + count);
  return std::string(reinterpret_cast<const char*>(signs), count * sizeof(int32_t));
}

}  // namespace

void TMemoryGrouping::Add(const TMemoryBird& bird) {
  // Equal sets are found through a hash of the sorted signs instead of comparing every bird
  // with every group: the same groups in the same order, at a cost linear in the birds.
  const auto [found, isNew] = groupOfMemory_.try_emplace(MemoryKey(bird), groups_.size());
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

// --- CSV -------------------------------------------------------------------------------------

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string FormatSeriesCsv(const std::vector<std::string>& names,
                            const std::vector<std::vector<double>>& values, int32_t generations) {
  std::string out = "generation";
  for (const std::string& name : names) out += "," + CsvField(name);
  out += "\n";
  for (int32_t j = 0; j < generations; ++j) {
    out += std::to_string(j);
    for (const auto& series : values) {
      const auto column = static_cast<std::size_t>(j);
      out += "," + FormatReal(column < series.size() ? series[column] : 0.0);
    }
    out += "\n";
  }
  return out;
}

std::string FormatArchiveCsv(const TArchive& archive) {
  return FormatSeriesCsv(archive.Names(), archive.Values(), archive.GenerationCount());
}

}  // namespace ornavel
