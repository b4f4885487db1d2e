// The draw-order dialog ("Pořadí vykreslování"): the order in which the signs are painted on the
// landscape picture, the last one on top. The caller takes the order back with ApplyParameters
// after OK.
//
// Object names of the controls: LstDrawOrder (the order, reordered by dragging, takes sign names
// dropped from the other list), BtnAdd, BtnDelete, BtnClear; LstSigns (every sign name, a drag
// source); BtnOK, BtnCancel. Enter adds the selected sign name (so does a double click on it),
// Delete removes the selected line of the order.
#pragma once

#include <QDialog>
#include <QStringList>

#include "core/MapFeatures.h"

class QListWidget;

namespace ornavel {

class TDragSourceList;
class TLineList;

class TDrawOrder : public QDialog {
  Q_OBJECT

 public:
  explicit TDrawOrder(QWidget* parent = nullptr);

  // Every sign name of the source (a missing sign reads "no Name") and its draw order by name.
  void SetParameters(const TMapParameters& source);
  // The target's draw order becomes the lines, top to bottom, each as the index of the first
  // sign of that name.
  void ApplyParameters(TMapParameters& target) const;

  const QStringList& Lines() const { return lines_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  // Shows the lines with the one at `selectedRow` selected (none for -1).
  void ShowLines(int selectedRow);

  void AddClicked();
  void DeleteClicked();
  void ClearClicked();
  void LineMoved(int from, int to);
  void NameDropped(const QString& name, int row);

  QStringList lines_;
  TLineList* order_ = nullptr;
  TDragSourceList* signs_ = nullptr;
};

}  // namespace ornavel
