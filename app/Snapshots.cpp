/*
 * Copies the model's state into plain snapshot structs: status figures, the picture, the bird rows
 * and archive series. TakeSnapshot always fills the status and nest limit, then only the parts the
 * request asks for. Each requested archive goes through the incremental TakeSeries, which compares
 * the reader's held revision and column count with the archive's and copies only from the last
 * held column on. The value-returning forms build a fresh object and delegate to the refilling
 * forms.
 */
#include "app/Snapshots.h"

#include <algorithm>
#include <iterator>

#include "core/Model.h"

namespace ornavel {

TStatusSnapshot TakeStatus(const TModel& model) {
  return {model.GetGeneration(), model.GetSearchingCount(), model.GetNestCount(),
          model.GetStatus()};
}

void TakeSeries(const TArchive& archive, TSeriesSnapshot& series) {
  // An empty THeldSeries (Generations 0) fails the held.Generations >= 1 test, so First is 0 and
  // the whole archive is copied.
  TakeSeries(archive, THeldSeries{}, series);
}

void TakeSeries(const TArchive& archive, const THeldSeries& held, TSeriesSnapshot& series) {
  const int32_t generations = archive.GenerationCount();
  // The last column held may have been written again since; the earlier ones never are.
  const bool continues = held.Revision == archive.Revision() && held.Generations >= 1 &&
                         held.Generations <= generations;
  series.Generations = generations;
  // Example: a reader holding 5 columns of the same revision, with the archive now at 7, gets
  // First 4 and columns 4 to 6; column 4 is copied again because it may have been rewritten.
  series.First = continues ? held.Generations - 1 : 0;
  series.Revision = archive.Revision();
  series.Names = archive.Names();
  const auto first = static_cast<std::ptrdiff_t>(series.First);
  series.Values.resize(archive.Values().size());
  for (std::size_t s = 0; s < series.Values.size(); ++s) {
    const std::vector<double>& values = archive.Values()[s];
    // The start is clamped to the series' length, so a series shorter than First yields an empty
    // row instead of an iterator past its end.
    series.Values[s].assign(values.begin() + std::min<std::ptrdiff_t>(first, std::ssize(values)),
                            values.end());
  }
  series.Colors.clear();
  for (int32_t i = 0; i < archive.SeriesCount(); ++i) series.Colors.push_back(archive.Color(i));
}

TSeriesSnapshot TakeSeries(const TArchive& archive) {
  TSeriesSnapshot series;
  TakeSeries(archive, series);
  return series;
}

void TakeSnapshot(TModel& model, const TSnapshotRequest& request, TViewSnapshot& snapshot) {
  snapshot.Status = TakeStatus(model);
  snapshot.NestLimit = model.MapParameters().MaxNestCnt();
  snapshot.HasPicture = request.Picture;
  // An unrequested picture or bird list is left as it was; the Has flags tell the reader whether
  // it is current.
  if (request.Picture) snapshot.Picture = model.GetBirdsBitmap();
  snapshot.HasBirdRows = request.BirdRows;
  if (request.BirdRows) snapshot.BirdRows = model.GetBirdInfo();
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    // The flag is rewritten for every kind, so an archive left over from an earlier request is
    // hidden by Archive() rather than shown stale.
    snapshot.HasArchive[k] = request.Archives[k];
    if (request.Archives[k]) {
      TakeSeries(model.Archive(info.kind), request.Held[k], snapshot.Archives[k]);
    }
  }
}

TViewSnapshot TakeSnapshot(TModel& model, const TSnapshotRequest& request) {
  TViewSnapshot snapshot;
  TakeSnapshot(model, request, snapshot);
  return snapshot;
}

int32_t GraphTop(TGraphTop top, int32_t nestLimit) {
  return top == TGraphTop::Nests ? nestLimit : 100;
}

}  // namespace ornavel
