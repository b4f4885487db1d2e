#include "shell/ViewSet.h"

#include <QString>

#include "views/Graph.h"
#include "views/MapView.h"
#include "views/StatisticsViews.h"

namespace ornavel {

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The indices of the fixed views in the table; the graphs follow them.
enum : std::size_t { kPatchInfoView, kBirdsInfoView, kMapView, kFixedViews };

constexpr int kGraphLeft = 306;
constexpr int kGraphWidth = 600;
constexpr int kGraphHeight = 125;

}  // namespace

TViewSet::TViewSet(QMdiArea* area, IMainForm& form) : area_(area), form_(form) {
  views_.push_back({[this] { return new TMPatchInfo(area_, form_); },
                    {0, 0, 306, 150},
                    {},
                    false,
                    {}});
  views_.push_back({[this] { return new TMBirdsInfo(area_, form_); },
                    {150, 0, 306, 100},
                    [](TModule& view, TViewSnapshot& snapshot) {
                      if (snapshot.HasBirdRows) {
                        static_cast<TMBirdsInfo&>(view).ShowRows(snapshot.BirdRows);
                      }
                    },
                    false,
                    {}});
  // The map view's size follows the map: only its corner is placed.
  views_.push_back({[this] { return new TMMap(area_, form_); },
                    {250, 0, 0, 0},
                    [](TModule& view, TViewSnapshot& snapshot) {
                      if (!snapshot.HasPicture) return;
                      auto& map = static_cast<TMMap&>(view);
                      map.ShowPicture(snapshot.Picture);
                      map.SetTitle("Krajina a ptáci - Generace: " +
                                   QString::number(snapshot.Status.Generation));
                    },
                    false,
                    {}});
  firstGraph_ = views_.size();
  int row = 0;
  for (const TArchiveKindInfo& info : kArchiveKinds) AddGraph(info, row++);
}

TViewSet::~TViewSet() = default;

void TViewSet::AddGraph(const TArchiveKindInfo& info, int row) {
  const auto k = static_cast<std::size_t>(info.kind);
  views_.push_back({[this, &info] {
                      auto* graph = new TMGraph(area_, form_);
                      graph->SetCaption(FromView(info.caption));
                      graph->SetAxisLabels(FromView(kGraphXLabel), FromView(info.yLabel));
                      graph->SetSortByTotal(info.preferences);
                      return graph;
                    },
                    {row * kGraphHeight, kGraphLeft, kGraphWidth, kGraphHeight},
                    [&info, k](TModule& view, TViewSnapshot& snapshot) {
                      if (!snapshot.HasArchive[k]) return;
                      auto& graph = static_cast<TMGraph&>(view);
                      graph.SetMaxY(GraphTop(info.top, snapshot.NestLimit));
                      graph.LoadSeries(snapshot.Archives[k]);
                      graph.Redraw();
                    },
                    true,
                    {}});
}

bool TViewSet::Create() {
  const bool newMap = Open(kMapView) == nullptr;
  for (TView& view : views_) {
    if (!view.module) view.module = view.create();
  }
  return newMap;
}

void TViewSet::Arrange() {
  for (const TView& view : views_) {
    if (!view.module) continue;
    const TPlace& p = view.place;
    if (p.width == 0) {
      view.module->SetPosition(p.top, p.left);
    } else {
      view.module->SetPositionAndSize(p.top, p.left, p.width, p.height);
    }
  }
}

TSnapshotRequest TViewSet::Request() const {
  TSnapshotRequest request;
  request.Picture = Open(kMapView) != nullptr;
  request.BirdRows = Open(kBirdsInfoView) != nullptr;
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    const TMGraph* graph = Graph(info.kind);
    request.Archives[k] = graph != nullptr;
    if (graph != nullptr) {
      request.Held[k] = {graph->Data().Revision(), graph->Data().Generations()};
    }
  }
  return request;
}

void TViewSet::Show(TViewSnapshot& snapshot) {
  for (TView& view : views_) {
    if (view.module && view.show) view.show(*view.module, snapshot);
  }
}

void TViewSet::ShowGraphs(TViewSnapshot& snapshot) {
  for (TView& view : views_) {
    if (view.graph && view.module) view.show(*view.module, snapshot);
  }
}

void TViewSet::SetGraphTops(int32_t nestLimit) {
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    if (TMGraph* graph = Graph(info.kind)) graph->SetMaxY(GraphTop(info.top, nestLimit));
  }
}

bool TViewSet::Forget(const TModule* module) {
  if (module == nullptr) return false;
  for (std::size_t i = 0; i < views_.size(); ++i) {
    if (views_[i].module.data() == module) {
      views_[i].module = nullptr;
      return i == kMapView;
    }
  }
  return false;
}

TModule* TViewSet::Open(std::size_t index) const {
  return views_[index].module.data();
}

TMGraph* TViewSet::Graph(TArchiveKind kind) const {
  return static_cast<TMGraph*>(Open(firstGraph_ + static_cast<std::size_t>(kind)));
}

TMMap* TViewSet::Map() const {
  return static_cast<TMMap*>(Open(kMapView));
}

TMBirdsInfo* TViewSet::BirdsInfo() const {
  return static_cast<TMBirdsInfo*>(Open(kBirdsInfoView));
}

TMPatchInfo* TViewSet::PatchInfo() const {
  return static_cast<TMPatchInfo*>(Open(kPatchInfoView));
}

}  // namespace ornavel
