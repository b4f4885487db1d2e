#include "app/Snapshots.h"

#include "core/Model.h"

namespace ornavel {

TStatusSnapshot TakeStatus(const TModel& model) {
  return {model.GetGeneration(), model.GetSearchingCount(), model.GetNestCount(),
          model.GetStatus()};
}

TSeriesSnapshot TakeSeries(const TArchive& archive) {
  TSeriesSnapshot series;
  series.Generations = archive.GenerationCount();
  series.Names = archive.Names();
  series.Values = archive.Values();
  series.Colors.reserve(series.Names.size());
  for (int32_t i = 0; i < archive.SeriesCount(); ++i) series.Colors.push_back(archive.Color(i));
  return series;
}

TViewSnapshot TakeSnapshot(TModel& model, const TSnapshotRequest& request) {
  TViewSnapshot snapshot;
  snapshot.Status = TakeStatus(model);
  snapshot.NestLimit = model.MapParameters().MaxNestCnt();
  if (request.Picture) {
    snapshot.HasPicture = true;
    snapshot.Picture = model.GetBirdsBitmap();
  }
  if (request.BirdRows) {
    snapshot.HasBirdRows = true;
    snapshot.BirdRows = model.GetBirdInfo();
  }
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    if (!request.Archives[k]) continue;
    snapshot.HasArchive[k] = true;
    snapshot.Archives[k] = TakeSeries(model.Archive(info.kind));
  }
  return snapshot;
}

int32_t GraphTop(TGraphTop top, int32_t nestLimit) {
  return top == TGraphTop::Nests ? nestLimit : 100;
}

}  // namespace ornavel
