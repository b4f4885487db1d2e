// What the views show after a generation, as plain data taken from the model during a
// hand-over: the front end shows it afterwards without reading the model again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ArchiveKinds.h"
#include "core/BirdFeatures.h"
#include "core/Map.h"
#include "core/Utilities.h"

namespace ornavel {

class TModel;

// The columns of one archive from column First on. A snapshot whose First is 0 holds the whole
// archive; a later one may carry only the columns added (and the last one rewritten) since the
// previous snapshot, so a graph appends instead of copying the run again.
struct TSeriesSnapshot {
  int32_t Generations = 0;  // columns the archive holds
  int32_t First = 0;
  uint64_t Revision = 0;  // the archive's
  std::vector<std::string> Names;
  std::vector<TRGBColor> Colors;
  // Values[series][generation - First]
  std::vector<std::vector<double>> Values;
};

// The status bar's figures.
struct TStatusSnapshot {
  int32_t Generation = 0;
  int32_t Searching = 0;
  int32_t Nesting = 0;
  std::string Text;
};

// What a reader already holds of an archive: its revision and how many columns. Revision 0
// holds nothing.
struct THeldSeries {
  uint64_t Revision = 0;
  int32_t Generations = 0;
};

// Which parts to take: only the open views' parts are worth their cost.
struct TSnapshotRequest {
  bool Picture = false;  // the landscape with the birds
  bool BirdRows = false;
  std::array<bool, kArchiveKinds.size()> Archives{};
  // Per archive, what its graph holds: the snapshot then carries only what is new.
  std::array<THeldSeries, kArchiveKinds.size()> Held{};
};

struct TViewSnapshot {
  TStatusSnapshot Status;
  // The nests' limit of the map: the top of the graphs counting birds.
  int32_t NestLimit = 0;
  bool HasPicture = false;
  TBitmap Picture;
  bool HasBirdRows = false;
  TBirdInfoList BirdRows;
  std::array<bool, kArchiveKinds.size()> HasArchive{};
  std::array<TSeriesSnapshot, kArchiveKinds.size()> Archives;

  const TSeriesSnapshot* Archive(TArchiveKind kind) const {
    const auto k = static_cast<std::size_t>(kind);
    return HasArchive[k] ? &Archives[k] : nullptr;
  }
};

// Reads only the model's locked figures: safe while a worker runs.
TStatusSnapshot TakeStatus(const TModel& model);
// The whole archive, into storage of an earlier snapshot: a graph run copies its series at
// every generation, and reusing the storage spares allocating it again each time.
void TakeSeries(const TArchive& archive, TSeriesSnapshot& series);
TSeriesSnapshot TakeSeries(const TArchive& archive);
// The columns from the last one held on when the reader holds the same revision of the
// archive, with every series' name and colour; else the whole archive.
void TakeSeries(const TArchive& archive, const THeldSeries& held, TSeriesSnapshot& series);
// Only while the model may be read: no worker, or inside a hand-over. The first form refills an
// earlier snapshot, reusing its storage.
void TakeSnapshot(TModel& model, const TSnapshotRequest& request, TViewSnapshot& snapshot);
TViewSnapshot TakeSnapshot(TModel& model, const TSnapshotRequest& request);

// The top of a graph's Y axis before its data sets it.
int32_t GraphTop(TGraphTop top, int32_t nestLimit);

}  // namespace ornavel
