/*
 * Two small information windows on the module base: a table of bird kinds and a read-only text
 * about one patch. The table keeps row 0 as a caption row and finds every further row by the name
 * in its first cell, so a name already listed overwrites its row. ShowRows drops all rows below
 * the captions, refills them from the list and fits the window once at the end. Fitting only grows
 * the window.
 */
#include "views/StatisticsViews.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>

#include "core/BirdFeatures.h"
#include "views/StatisticsFormat.h"

namespace ornavel {

namespace {

constexpr int kColumns = 4;
constexpr int kRowHeight = 15;

// Paints the widget's text area in the given role of the window's palette.
void UseBackground(QWidget& widget, QPalette::ColorRole role) {
  QPalette palette = widget.palette();
  // The text area (Base) takes the colour of the given role, so it shows the button or window
  // colour.
  palette.setColor(QPalette::Base, palette.color(role));
  widget.setPalette(palette);
}

}  // namespace

// --- TMBirdsInfo

TMBirdsInfo::TMBirdsInfo(QMdiArea* area, IMainForm& mainForm)
    : TModule(area, mainForm), grid_(new QTableWidget(1, kColumns)) {
  setWindowTitle(QStringLiteral("Info - ptáci"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // A default section size below the minimum would be raised to it, so the minimum is cleared
  // first.
  grid_->verticalHeader()->setMinimumSectionSize(0);
  // The designed row height, taller only when the font needs it.
  grid_->verticalHeader()->setDefaultSectionSize(
      std::max(kRowHeight, fontMetrics().height() + 2));
  grid_->setShowGrid(false);
  grid_->setFrameShape(QFrame::NoFrame);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setAccessibleName(QStringLiteral("Info - ptáci"));
  UseBackground(*grid_, QPalette::Button);
  SetContent(grid_);
  const QStringList headers = {QString(), QStringLiteral("Prům fit."), QStringLiteral("Vzniklí"),
                               QStringLiteral("Zahnízdění")};
  // The captions are ordinary cells; their name cell is empty.
  for (int column = 0; column < kColumns; ++column) SetCell(0, column, headers[column]);
  FitContents();
}

void TMBirdsInfo::ShowRows(TBirdInfoList& list) {
  grid_->setRowCount(1);
  list.Rewind();
  TBirdInfoRow row;
  // While set, SetRow leaves the fitting to the single FitContents after the loop.
  filling_ = true;
  while (list.HasNext()) {
    list.Next(row);
    SetRow(QString::fromStdString(row.Name), row.Nested, row.MeanFitness, row.Born);
  }
  filling_ = false;
  FitContents();
}

void TMBirdsInfo::SetRow(const QString& name, int32_t nested, double meanFitness, int32_t born) {
  // A name already in the table rewrites that row; a new one is appended below the last row.
  int row = RowNamed(name);
  if (row < 0) {
    row = grid_->rowCount();
    grid_->setRowCount(row + 1);
  }
  SetCell(row, 0, name);
  // The columns follow the captions (fitness, born, nested), not the order of the parameters.
  SetCell(row, 1, FormatMeanFitness(meanFitness));
  SetCell(row, 2, QString::number(born));
  SetCell(row, 3, QString::number(nested));
  if (!filling_) FitContents();
}

QSize TMBirdsInfo::ContentSize() const {
  // Frame, column widths and row heights only: the headers are hidden and add nothing.
  int width = 2 * grid_->frameWidth();
  for (int column = 0; column < grid_->columnCount(); ++column) {
    width += grid_->columnWidth(column);
  }
  int height = 2 * grid_->frameWidth();
  for (int row = 0; row < grid_->rowCount(); ++row) height += grid_->rowHeight(row);
  return {width, height};
}

void TMBirdsInfo::FitContents() {
  grid_->resizeColumnsToContents();
  const QSize client = widget()->size();
  const QSize needed = ContentSize();
  // expandedTo keeps each side at least its present size: client 200 × 100 and needed 180 × 130
  // give 200 × 130.
  if (needed.width() > client.width() || needed.height() > client.height()) {
    SetClientSize(client.expandedTo(needed));
  }
}

int TMBirdsInfo::RowNamed(const QString& name) const {
  // Searches upward from the last row; a missing cell counts as an empty name.
  for (int row = grid_->rowCount() - 1; row >= 0; --row) {
    const QTableWidgetItem* cell = grid_->item(row, 0);
    if ((cell != nullptr ? cell->text() : QString()) == name) return row;
  }
  return -1;
}

void TMBirdsInfo::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* cell = grid_->item(row, column);
  // A cell gets its item on first write; later writes change only the text.
  if (cell == nullptr) {
    grid_->setItem(row, column, new QTableWidgetItem(text));
  } else {
    cell->setText(text);
  }
}

// --- TMPatchInfo

TMPatchInfo::TMPatchInfo(QMdiArea* area, IMainForm& mainForm)
    : TModule(area, mainForm), memo_(new QPlainTextEdit) {
  setWindowTitle(QStringLiteral("Info - pole"));
  memo_->setReadOnly(true);
  memo_->setAccessibleName(QStringLiteral("Info - pole"));
  // The lines do not wrap and there is no vertical bar; long values scroll sideways on the
  // horizontal bar.
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UseBackground(*memo_, QPalette::Window);
  SetContent(memo_);
}

void TMPatchInfo::ShowPatch(const QString& x, const QString& y, const QString& fitness,
                            const QString& mainSigns, const QString& subSigns,
                            const QString& bird) {
  memo_->setPlainText(QStringList{
      QStringLiteral("Pozice: X: ") + x + QStringLiteral(" Y: ") + y,
      QStringLiteral("Fitness: ") + fitness, QStringLiteral("Hl. kategorie: ") + mainSigns,
      QStringLiteral("Ved. kategorie: ") + subSigns, QStringLiteral("Pták: ") + bird}
                          .join(QLatin1Char('\n')));
}

}  // namespace ornavel
