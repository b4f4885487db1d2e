// The two text views of statistics: the table of bird groups and the facts of one patch. Both
// only display what the main window hands them.
#pragma once

#include <QString>
#include <cstdint>

#include "views/Module.h"

class QMdiArea;
class QPlainTextEdit;
class QTableWidget;

namespace ornavel {

class TBirdInfoList;

// "Info - ptáci": a header row ("", "Prům fit.", "Vzniklí", "Zahnízdění") and one row per
// entry of the model's bird statistics.
class TMBirdsInfo : public TModule {
  Q_OBJECT

 public:
  TMBirdsInfo(QMdiArea* area, IMainForm& mainForm);

  // Cuts the table to its header row, then writes every row of the list (rewound first).
  void ShowRows(TBirdInfoList& list);
  // Writes the row into the last row named so (the header row is named ""), or a new row.
  void SetRow(const QString& name, int32_t nested, double meanFitness, int32_t born);

  QTableWidget* Grid() const { return grid_; }
  // The client size that shows every row and column whole.
  QSize ContentSize() const;

 private:
  // Columns to their contents; the window grows (never shrinks) to show them all.
  void FitContents();
  int RowNamed(const QString& name) const;
  void SetCell(int row, int column, const QString& text);

  QTableWidget* grid_;
  bool filling_ = false;  // ShowRows fits the table once, after its last row
};

// "Info - pole": five read-only lines about the patch under the mouse.
class TMPatchInfo : public TModule {
  Q_OBJECT

 public:
  TMPatchInfo(QMdiArea* area, IMainForm& mainForm);

  // Replaces every line by the patch's position, fitness, main and subordinate signs and bird.
  void ShowPatch(const QString& x, const QString& y, const QString& fitness,
                 const QString& mainSigns, const QString& subSigns, const QString& bird);

  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QPlainTextEdit* memo_;
};

}  // namespace ornavel
