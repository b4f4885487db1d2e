/*
 * Builds the draw-order dialog from two group boxes side by side: the order list with Add, Delete
 * and Clear, and a drag-source list of every sign name. The order itself lives in lines_, a list
 * of sign names. Every command changes lines_ first and then rebuilds the visible list through
 * ShowLines, so the widget only mirrors it. SetParameters fills both lists from the map
 * parameters, and ApplyParameters writes lines_ back top to bottom.
 */
#include "dialogs/DialogDrawOrder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "ui/Controls.h"
#include "dialogs/SignEditorRules.h"

namespace ornavel {

namespace {

constexpr int kClientWidth = 422;
constexpr int kClientHeight = 445;

}  // namespace

TDrawOrder::TDrawOrder(QWidget* parent) : QDialog(parent) {
  SetUpDialog(*this, QStringLiteral("DrawOrder"), QStringLiteral("Pořadí vykreslování"));
  BuildControls();
  setFixedSize(kClientWidth, kClientHeight);
}

void TDrawOrder::BuildControls() {
  auto* orderGroup = new QGroupBox(QStringLiteral("Pořadí vykreslování"), this);
  order_ = new TLineList(orderGroup, kSignNameFormat);
  order_->setObjectName(QStringLiteral("LstDrawOrder"));
  order_->setAccessibleName(QStringLiteral("Pořadí vykreslování"));
  QHBoxLayout* orderButtons = NewButtonRow(
      orderGroup, {{"Přidat", "BtnAdd"}, {"Smazat", "BtnDelete"}, {"Vyčisit", "BtnClear"}});
  auto* orderLayout = new QVBoxLayout(orderGroup);
  orderLayout->addWidget(order_, 1);
  orderLayout->addLayout(orderButtons);

  auto* signsGroup = new QGroupBox(QStringLiteral("Seznam znaků"), this);
  signs_ = new TDragSourceList(kSignNameFormat, signsGroup);
  signs_->setObjectName(QStringLiteral("LstSigns"));
  signs_->setAccessibleName(QStringLiteral("Znaky"));
  auto* signsLayout = new QVBoxLayout(signsGroup);
  signsLayout->addWidget(signs_);

  auto* groups = new QHBoxLayout;
  groups->addWidget(orderGroup, 1);
  groups->addWidget(signsGroup, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups, 1);
  layout->addLayout(NewOkCancelRow(*this));

  // The buttons are found by the object names given to NewButtonRow above, so the two sets of
  // names must match.
  OnClick(*this, "BtnAdd", [this] { AddClicked(); });
  OnClick(*this, "BtnDelete", [this] { DeleteClicked(); });
  OnClick(*this, "BtnClear", [this] { ClearClicked(); });
  // A double click on a sign name does the same as Add.
  connect(signs_, &QListWidget::itemDoubleClicked, this, &TDrawOrder::AddClicked);
  // A drag inside the order list reorders lines_; a name dropped from the sign list is inserted
  // into it.
  connect(order_, &TLineList::LineMoved, this, &TDrawOrder::LineMoved);
  connect(order_, &TLineList::TextDropped, this, &TDrawOrder::NameDropped);
}

void TDrawOrder::SetParameters(const TMapParameters& source) {
  signs_->clear();
  for (int32_t i = 0; i < source.NumberOfSigns(); ++i) {
    signs_->addItem(QString::fromStdString(source.SignName(i)));
  }
  lines_.clear();
  for (int32_t i = 0; i < source.DrawOrderCount(); ++i) {
    lines_ << QString::fromStdString(source.DrawOrderSignName(i));
  }
  // Rebuilds the order list with no line selected.
  ShowLines(-1);
}

void TDrawOrder::ApplyParameters(TMapParameters& target) const {
  // The target's order is cleared first, so it ends up holding exactly lines_, duplicates
  // included.
  target.ClearDrawOrder();
  for (const QString& line : lines_) target.AddToDrawOrder(line.toStdString());
}

void TDrawOrder::ShowLines(int selectedRow) {
  order_->clear();
  order_->addItems(lines_);
  SelectRow(*order_, selectedRow);
}

// Enter and Return add the selected sign instead of reaching the default OK button, and Delete
// removes a line. Every other key goes to QDialog, so Escape still cancels.
void TDrawOrder::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      AddClicked();
      break;
    case Qt::Key_Delete:
      DeleteClicked();
      break;
    default:
      return QDialog::keyPressEvent(event);
  }
  event->accept();
}

void TDrawOrder::AddClicked() {
  QStringList names;
  for (int i = 0; i < signs_->count(); ++i) names << signs_->item(i)->text();
  // NameToAdd chooses from the sign names and the selected sign row; when it gives nothing, the
  // order is left as it is.
  const std::optional<QString> name = NameToAdd(names, SelectedRow(*signs_));
  if (!name) return;
  // AddDrawOrderLine places the name relative to the selected order row and returns the row to
  // select afterwards.
  ShowLines(AddDrawOrderLine(lines_, SelectedRow(*order_), *name));
}

void TDrawOrder::DeleteClicked() {
  const int selected = SelectedRow(*order_);
  // With no line selected, Delete does nothing.
  if (selected < 0) return;
  ShowLines(RemoveDrawOrderLine(lines_, selected));
}

void TDrawOrder::ClearClicked() {
  lines_.clear();
  ShowLines(-1);
}

void TDrawOrder::LineMoved(int from, int to) {
  // Rows outside lines_ are ignored; for example, with 3 lines a move to row 3 changes nothing.
  if (from < 0 || to < 0 || from >= lines_.size() || to >= lines_.size()) return;
  lines_.move(from, to);
  ShowLines(to);
}

void TDrawOrder::NameDropped(const QString& name, int row) {
  // The drop row is used as the insert position, and the dropped name is then selected.
  lines_.insert(row, name);
  ShowLines(row);
}

}  // namespace ornavel
