// Statistics of the simulation: the archives behind the graphs (one column per generation, one
// series per named quantity) and the rows of the birds statistics view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Birds.h"
#include "core/Utilities.h"

namespace ornavel {

class TBirdLinkedList;

class TArchive {
 public:
  TArchive();
  // A copy would share the revision of its original while the two go different ways.
  TArchive(const TArchive&) = delete;
  TArchive& operator=(const TArchive&) = delete;

  // Adds a column: every series gets a new last value 0.
  void AddGeneration();
  // Index of the series with exactly this name, -1 when there is none.
  int32_t IndexOf(const std::string& name) const;
  // A new series whose last value is the value and earlier ones 0; the first series of an
  // archive without columns makes the first column. Without a colour the series gets a random
  // one of its own (red, green, blue each in [0, 255), drawn green, blue, red).
  void AddSeries(const std::string& name, const TRGBColor* color, double value);
  // Writes the last value of the named series, or adds the series; an existing series keeps its
  // first colour.
  void SetValue(const std::string& name, const TRGBColor* color, double value);

  int32_t SeriesCount() const { return static_cast<int32_t>(names_.size()); }
  int32_t GenerationCount() const { return generationCount_; }
  // Unique among all archives of the process, and kept for the archive's life: columns only
  // grow and only the last one is written, so a reader holding columns 0 … g − 1 of this
  // revision needs only the columns from g − 1 on. Replacing an archive (a reset) gives a new
  // revision, never 0.
  uint64_t Revision() const { return revision_; }
  // Values()[series][generation]
  const std::vector<std::vector<double>>& Values() const { return values_; }
  const std::vector<std::string>& Names() const { return names_; }
  // The series' colour: shared with the preferences for the fixed series, so a later change of
  // a strategy's colour shows at the next refresh.
  const TRGBColor& Color(int32_t series) const { return *colors_[static_cast<std::size_t>(series)]; }

 private:
  std::vector<std::vector<double>> values_;
  std::vector<std::string> names_;
  std::vector<const TRGBColor*> colors_;
  std::vector<std::unique_ptr<TRGBColor>> ownColors_;
  std::unordered_map<std::string, int32_t> index_;
  int32_t generationCount_ = 0;
  uint64_t revision_;
};

// Series as CSV: a header "generation" plus the names, then one line per generation with every
// series' value in the record files' real format (0 past a series' end); lines end "\n".
std::string FormatSeriesCsv(const std::vector<std::string>& names,
                            const std::vector<std::vector<double>>& values, int32_t generations);
std::string FormatArchiveCsv(const TArchive& archive);
// RFC 4180 quoting for a field holding a comma, a double quote or a line break.
std::string CsvField(std::string_view text);

struct TBirdInfoRow {
  std::string Name;
  double MeanFitness = 0;
  int32_t Nested = 0;
  int32_t Born = 0;
};

class TBirdInfoList {
 public:
  void Add(const TBirdInfoRow& row) { rows_.push_back(row); }
  void AddRow(const std::string& name, int32_t nested, int32_t born, double meanFitness);
  void Rewind() { cursor_ = 0; }
  bool HasNext() const { return cursor_ < static_cast<int32_t>(rows_.size()); }
  // Copies the next row out; raises "No next item." past the last row.
  void Next(TBirdInfoRow& row);
  // Removes the rows; the cursor stays (readers rewind first).
  void Clear() { rows_.clear(); }
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

 private:
  int32_t cursor_ = 0;
  std::vector<TBirdInfoRow> rows_;
};

// Birds of one memory strategy gathered by equal remembered signs (the order of remembering does
// not matter), in the order of each group's first member in the list.
struct TMemoryGroup {
  std::string MemoryNames;  // " A B": the group's signs in index order
  int32_t Size = 0;
};
std::vector<TMemoryGroup> GroupByMemory(TBirdLinkedList& birds, TBirdKind kind);

// Gathers memory birds one at a time into the groups of GroupByMemory, so that one walk over the
// population can serve several statistics.
class TMemoryGrouping {
 public:
  // Counts the bird in the group of its remembered signs, opening the group when it is new.
  void Add(const TMemoryBird& bird);
  const std::vector<TMemoryGroup>& Groups() const { return groups_; }
  std::vector<TMemoryGroup> TakeGroups() { return std::move(groups_); }

 private:
  std::vector<TMemoryGroup> groups_;
  std::unordered_map<std::string, std::size_t> groupOfMemory_;
};

}  // namespace ornavel
