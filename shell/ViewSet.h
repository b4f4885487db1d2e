// The main window's views as one table: how each is made, where it stands, and what of a
// snapshot it shows. A graph is one row of the archive kinds' table.
#pragma once

#include <QPointer>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Snapshots.h"
#include "core/ArchiveKinds.h"

class QMdiArea;

namespace ornavel {

class IMainForm;
class TMBirdsInfo;
class TMGraph;
class TMMap;
class TMPatchInfo;
class TModule;

class TViewSet {
 public:
  TViewSet(QMdiArea* area, IMainForm& form);
  ~TViewSet();
  TViewSet(const TViewSet&) = delete;
  TViewSet& operator=(const TViewSet&) = delete;

  // Opens every view that is not open, in the table's order. True when the map view is new.
  bool Create();
  // The open views share the area out (app/ViewArrangement), the task window, when given at
  // the frame size its controls need, with them: graphs in a column, the info views sized to
  // their contents and the map view at the largest whole zoom that fits, unless the user chose
  // a zoom. Forgets that the user moved views.
  void Arrange(std::optional<QSize> mapPatches, TModule* task, QSize taskSize);
  // Whether the user moved or resized a view (or the task window) since the last arrangement.
  bool UserArranged() const { return userArranged_; }
  // The task window's moves by the user count as well.
  void Watch(TModule& module);
  // The parts of a snapshot the open views show.
  TSnapshotRequest Request() const;
  // The snapshot kept between refreshes, so that taking one reuses the storage of the last.
  TViewSnapshot& Snapshot() { return snapshot_; }
  // Every open view shows its part of the snapshot; the graphs take their series over.
  void Show(TViewSnapshot& snapshot);
  // Only the graphs.
  void ShowGraphs(TViewSnapshot& snapshot);
  // The top of every open graph's Y axis before its data sets it.
  void SetGraphTops(int32_t nestLimit);
  // Forgets a view that closes; true when it was the map view.
  bool Forget(const TModule* module);

  TMGraph* Graph(TArchiveKind kind) const;
  TMMap* Map() const;
  TMBirdsInfo* BirdsInfo() const;
  TMPatchInfo* PatchInfo() const;

 private:
  struct TView {
    std::function<TModule*()> create;
    std::function<void(TModule&, TViewSnapshot&)> show;
    bool graph = false;
    QPointer<TModule> module;
  };

  class TMoveWatch;

  void AddGraph(const TArchiveKindInfo& info);
  TModule* Open(std::size_t index) const;

  QMdiArea* area_;
  IMainForm& form_;
  std::vector<TView> views_;
  std::size_t firstGraph_ = 0;
  TViewSnapshot snapshot_;
  std::unique_ptr<TMoveWatch> watch_;
  bool userArranged_ = false;
};

}  // namespace ornavel
