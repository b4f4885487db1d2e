/*
 * Keeps a fixed table of the child windows: patch info, birds info, the map, then one graph per
 * archive kind. Each entry holds a factory, an optional show function that copies a snapshot into
 * the open window, and a graph flag. Create opens every closed view, and Request tells the
 * snapshot maker which parts the open views need. Show and ShowGraphs then hand the finished
 * snapshot to those views. Arrange measures the open views, passes the sizes to ArrangeViews and
 * places the windows by its result. An event filter on each view notes when the user drags one,
 * and Arrange clears that mark.
 */
#include "shell/ViewSet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QString>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <algorithm>

#include "app/ViewArrangement.h"
#include "views/Graph.h"
#include "views/MapView.h"
#include "views/StatisticsViews.h"

namespace ornavel {

namespace {

// Copies the bytes as UTF-8 with their exact length, so the view need not end in a null.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The indices of the fixed views in the table; the graphs follow them.
enum : std::size_t { kPatchInfoView, kBirdsInfoView, kMapView, kFixedViews };

// The designed sizes of the info views: the least they are given.
constexpr QSize kPatchInfoSize(306, 150);
// These are floors: Arrange enlarges each info view with expandedTo to fit its content, but never
// below these sizes.
constexpr QSize kBirdsInfoSize(306, 100);
// The patch view shows five lines; pressed for room, it keeps three.
constexpr int kPatchLines = 5;
// Arrange asks for five lines as the wanted height and gives three as the least the arrangement
// may squeeze the patch view to.
constexpr int kPatchMinLines = 3;
// The birds view's rows: the header and one for each of the four strategies.
constexpr int kBirdRows = 5;

TExtent ExtentOf(QSize size) {
  return {size.width(), size.height()};
}

// Adds the module's frame margins to a client size. With a zero client this gives the frame's own
// extent, which is how Arrange measures the map.
QSize FrameOf(const TModule& module, QSize client) {
  return client.grownBy(module.FrameMargins());
}

// Line count times line spacing, plus the document margin on both sides, the frame width twice and
// the top and bottom contents margins, then the window frame. For example, 5 lines at spacing 16
// give 80 before margins.
int PatchInfoHeight(const TMPatchInfo& view, int lines) {
  const QPlainTextEdit& memo = *view.Memo();
  const int text = lines * memo.fontMetrics().lineSpacing();
  const int margins = static_cast<int>(2 * memo.document()->documentMargin()) +
                      2 * memo.frameWidth() + memo.contentsMargins().top() +
                      memo.contentsMargins().bottom();
  return FrameOf(view, QSize(0, text + margins)).height();
}

// The table whole: the widest text of each column and every row of the strategies.
QSize BirdsInfoSize(const TMBirdsInfo& view) {
  // Each of the four columns is as wide as the widest of its sample texts, header or value, plus
  // padding of twice the focus-frame margin plus 12. The frame is counted twice on top.
  const QTableWidget& grid = *view.Grid();
  const QFontMetrics metrics = grid.fontMetrics();
  const int padding =
      2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 12;
  int width = 2 * grid.frameWidth();
  const std::initializer_list<const char*> columns[] = {{"Předurčené vtištění", "Filopatrie"},
                                                        {"Prům fit.", "100.0000"},
                                                        {"Vzniklí", "99999999"},
                                                        {"Zahnízdění", "99999999"}};
  for (const auto& texts : columns) {
    int column = 0;
    for (const char* text : texts) {
      column = std::max(column, metrics.horizontalAdvance(QString::fromUtf8(text)));
    }
    width += column + padding;
  }
  // A row is the vertical header's default section size or the font height plus 2, whichever is
  // larger. Five rows, the frame twice and 4 more make the height.
  const int rowHeight =
      std::max(grid.verticalHeader()->defaultSectionSize(), metrics.height() + 2);
  const int height = kBirdRows * rowHeight + 2 * grid.frameWidth() + 4;
  return FrameOf(view, QSize(width, height));
}

}  // namespace

// Notes a view moved or resized by the user: by a drag of its frame, which a press of the mouse
// on the frame begins.
class TViewSet::TMoveWatch final : public QObject {
 public:
  explicit TMoveWatch(TViewSet& set) : set_(set) {}

 protected:
  // Only a move or resize while the same view is pressed counts as the user's, so moves made
  // without a press leave the mark alone. It returns false, so every event still reaches the view.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        pressed_ = watched;
        break;
      case QEvent::MouseButtonRelease:
        pressed_ = nullptr;
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (pressed_ == watched) set_.userArranged_ = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TViewSet& set_;
  QObject* pressed_ = nullptr;
};

// The pushes must follow the index enum (patch info, birds info, map) for Open(kMapView) and the
// others to find their entries. The patch view has no show function, so snapshots never touch it.
TViewSet::TViewSet(QMdiArea* area, IMainForm& form)
    : area_(area), form_(form), watch_(std::make_unique<TMoveWatch>(*this)) {
  views_.push_back({[this] { return new TMPatchInfo(area_, form_); },
                    {},
                    false,
                    {}});
  views_.push_back({[this] { return new TMBirdsInfo(area_, form_); },
                    [](TModule& view, TViewSnapshot& snapshot) {
                      // A snapshot without bird rows leaves the table as it was.
                      if (snapshot.HasBirdRows) {
                        static_cast<TMBirdsInfo&>(view).ShowRows(snapshot.BirdRows);
                      }
                    },
                    false,
                    {}});
  views_.push_back({[this] { return new TMMap(area_, form_); },
                    [](TModule& view, TViewSnapshot& snapshot) {
                      // Without a picture the map keeps its previous image, generation and title.
                      if (!snapshot.HasPicture) return;
                      auto& map = static_cast<TMMap&>(view);
                      map.ShowPicture(snapshot.Picture);
                      map.SetGeneration(snapshot.Status.Generation);
                      map.SetTitle("Krajina a ptáci - Generace: " +
                                   QString::number(snapshot.Status.Generation));
                    },
                    false,
                    {}});
  firstGraph_ = views_.size();
  // Graph finds a graph at firstGraph_ plus the kind's value, so this needs kArchiveKinds listed
  // in the order of the kind values.
  for (const TArchiveKindInfo& info : kArchiveKinds) AddGraph(info);
}

TViewSet::~TViewSet() = default;

void TViewSet::AddGraph(const TArchiveKindInfo& info) {
  const auto k = static_cast<std::size_t>(info.kind);
  // Both functions keep info by reference, relying on it being an element of kArchiveKinds, as the
  // constructor passes.
  views_.push_back({[this, &info] {
                      auto* graph = new TMGraph(area_, form_);
                      graph->SetCaption(FromView(info.caption));
                      graph->SetAxisLabels(FromView(kGraphXLabel), FromView(info.yLabel));
                      graph->SetSortByTotal(info.preferences);
                      return graph;
                    },
                    [&info, k](TModule& view, TViewSnapshot& snapshot) {
                      // A graph whose archive the snapshot lacks keeps its series. Otherwise the Y
                      // top is set from the nest limit before the series is loaded and redrawn.
                      if (!snapshot.HasArchive[k]) return;
                      auto& graph = static_cast<TMGraph&>(view);
                      graph.SetMaxY(GraphTop(info.top, snapshot.NestLimit));
                      graph.LoadSeries(snapshot.Archives[k]);
                      graph.Redraw();
                    },
                    true,
                    {}});
}

// Whether the map view is new is decided before opening anything. Views already open are left
// alone, and only new ones get the move watch.
bool TViewSet::Create() {
  const bool newMap = Open(kMapView) == nullptr;
  for (TView& view : views_) {
    if (view.module) continue;
    view.module = view.create();
    Watch(*view.module);
  }
  return newMap;
}

void TViewSet::Watch(TModule& module) {
  module.installEventFilter(watch_.get());
}

// Closed views send no size and get no place. The map sends its frame extent, its patch count when
// not empty, and a zoom only when one was chosen.
void TViewSet::Arrange(std::optional<QSize> mapPatches, TModule* task, QSize taskSize) {
  TArrangementInput in;
  // The scroll bars a view beyond the edge brings go once the views are inside.
  in.area = ExtentOf(area_->contentsRect().size());
  if (const TMPatchInfo* patch = PatchInfo()) {
    in.patchInfo = ExtentOf(
        QSize(kPatchInfoSize.width(), PatchInfoHeight(*patch, kPatchLines)).expandedTo(
            kPatchInfoSize));
    in.patchInfoMinHeight = PatchInfoHeight(*patch, kPatchMinLines);
  }
  if (const TMBirdsInfo* birds = BirdsInfo()) {
    in.birdsInfo = ExtentOf(BirdsInfoSize(*birds).expandedTo(kBirdsInfoSize));
  }
  if (task != nullptr) in.task = ExtentOf(taskSize);
  TMMap* map = Map();
  if (map != nullptr) {
    in.mapView = true;
    in.frame = ExtentOf(FrameOf(*map, QSize(0, 0)));
    if (mapPatches && !mapPatches->isEmpty()) in.mapPatches = ExtentOf(*mapPatches);
    if (map->ZoomChosen()) in.fixedZoom = map->Zoom();
  }
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    if (Graph(info.kind) != nullptr) ++in.graphs;
  }

  const TArrangement places = ArrangeViews(in);
  const auto place = [](TModule* module, const std::optional<TBox>& box) {
    if (module != nullptr && box) {
      module->SetPositionAndSize(box->top, box->left, box->width, box->height);
    }
  };
  place(PatchInfo(), places.patchInfo);
  place(BirdsInfo(), places.birdsInfo);
  place(task, places.task);
  if (map != nullptr && places.map) {
    // The zoom is set only when patch sizes were given. The map is then only moved, keeping the
    // size its zoom gives it.
    if (in.mapPatches) map->ArrangeZoom(places.zoom);
    map->SetPosition(places.map->top, places.map->left);
  }
  // Boxes come in the order the graphs were counted, so row counts open graphs only. at() throws
  // if the arrangement gave fewer boxes than there are open graphs.
  std::size_t row = 0;
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    if (TMGraph* graph = Graph(info.kind)) place(graph, places.graphs.at(row++));
  }
  // After an arrangement the views sit where it put them, so the user's mark is cleared.
  userArranged_ = false;
}

TSnapshotRequest TViewSet::Request() const {
  TSnapshotRequest request;
  // A part is requested only for an open view. An open graph also passes its data's Held() value.
  request.Picture = Open(kMapView) != nullptr;
  request.BirdRows = Open(kBirdsInfoView) != nullptr;
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    const TMGraph* graph = Graph(info.kind);
    request.Archives[k] = graph != nullptr;
    if (graph != nullptr) request.Held[k] = graph->Data().Held();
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
    // Every graph entry has a show function, so the flag alone decides; the other views are
    // skipped.
    if (view.graph && view.module) view.show(*view.module, snapshot);
  }
}

// Rescales the open graphs to a new nest limit without waiting for a snapshot.
void TViewSet::SetGraphTops(int32_t nestLimit) {
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    if (TMGraph* graph = Graph(info.kind)) graph->SetMaxY(GraphTop(info.top, nestLimit));
  }
}

// Clears the entry of a closing view and returns true only for the map view. A null or unknown
// module changes nothing and gives false.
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

// Null for a closed view. The index is not checked and must be below the table's size.
TModule* TViewSet::Open(std::size_t index) const {
  return views_[index].module.data();
}

// Relies on the graph entries following firstGraph_ in kind order, as the constructor lays them
// out.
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
