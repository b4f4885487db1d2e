#include "app/Snapshots.h"

#include "core/Model.h"

namespace ornavel {

TStatusSnapshot TakeStatus(const TModel& model) {
  return {model.GetGeneration(), model.GetSearchingCount(), model.GetNestCount(),
          model.GetStatus()};
}

void TakeSeries(const TArchive& archive, TSeriesSnapshot& series) {
  series.Generations = archive.GenerationCount();
  series.First = 0;
  series.Names = archive.Names();
  series.Values = archive.Values();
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
  if (request.Picture) snapshot.Picture = model.GetBirdsBitmap();
  snapshot.HasBirdRows = request.BirdRows;
  if (request.BirdRows) snapshot.BirdRows = model.GetBirdInfo();
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    snapshot.HasArchive[k] = request.Archives[k];
    if (request.Archives[k]) TakeSeries(model.Archive(info.kind), snapshot.Archives[k]);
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
