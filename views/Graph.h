// The graph view: a line graph of one statistics archive against the generation, with a legend
// of the latest values and a popup menu for the top of the Y axis and the number of shown series.
#pragma once

#include <QString>
#include <cstdint>

#include "app/GraphLayout.h"
#include "views/Module.h"

class QAction;
class QMenu;

namespace ornavel {

class TArchive;
class TGraphPaintBox;

class TMGraph : public TModule {
  Q_OBJECT

 public:
  // An empty graph: axes and tick labels only, every series shown, the Y axis automatic.
  TMGraph(QMdiArea* area, IMainForm& mainForm);

  void SetCaption(const QString& text);
  // The top of the Y axis; ignored while the user has fixed it, and replaced by the data
  // maximum at the next paint while automatic.
  void SetMaxY(int32_t value);
  void SetAxisLabels(const QString& x, const QString& y);
  // Whether the series are listed and drawn by their totals, largest first.
  void SetSortByTotal(bool flag);
  // Replaces the series by a copy of the archive's; repaints nothing.
  void LoadArchive(const TArchive& archive);
  // Takes the snapshot's series over, leaving the graph's previous storage in it; repaints
  // nothing.
  void LoadSeries(TSeriesSnapshot& series);
  // Paints the whole graph at once.
  void Redraw();

  // The series, geometry and settings behind the picture.
  const TGraphLayout& Data() const { return data_; }

 private:
  // What an answer typed into one of the two input boxes did.
  enum class TAnswer {
    Unchanged,  // nothing to do
    Changed,    // the graph must be repainted at once
    Refused,    // not a number: say so, nothing changed
  };

  // The popup menu's two items: ask, apply the answer, repaint when it changed something.
  void AskMaxY();
  void AskShownCount();
  TAnswer ApplyMaxYAnswer(const QString& answer);
  TAnswer ApplyShownCountAnswer(const QString& answer);
  void Conclude(TAnswer answer, const QString& refusal);

  TGraphPaintBox* PaintBox;
  QMenu* PopupMenu;
  QAction* MaxYItem;
  QAction* ShownCountItem;
  TGraphLayout data_;
};

}  // namespace ornavel
