// The main window's views as one table: how each is made, where it stands, and what of a
// snapshot it shows. A graph is one row of the archive kinds' table.
#pragma once

#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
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
  // Every open view to its designed place; the map view only to its corner, its size follows
  // the map.
  void Arrange();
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
  struct TPlace {
    int top, left, width, height;
  };
  struct TView {
    std::function<TModule*()> create;
    TPlace place;
    std::function<void(TModule&, TViewSnapshot&)> show;
    bool graph = false;
    QPointer<TModule> module;
  };

  void AddGraph(const TArchiveKindInfo& info, int row);
  TModule* Open(std::size_t index) const;

  QMdiArea* area_;
  IMainForm& form_;
  std::vector<TView> views_;
  std::size_t firstGraph_ = 0;
  TViewSnapshot snapshot_;
};

}  // namespace ornavel
