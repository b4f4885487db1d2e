// The fitness editor ("Fitness"): the fitness modificators of a map definition, each a name,
// the signs a patch must have and must lack, and the points it adds. It edits a private copy of
// the list, which the caller takes back with ApplyParameters after OK.
//
// Object names of the controls: LstModificators (reordered by dragging) with BtnLoad and BtnSave
// below; EdtName, MemPositive, MemNegative (sign names, one per line; they take names dragged
// from LstSigns), SpnModificator, BtnEdit ("Úpravy"), BtnAdd, BtnDelete; LstSigns (the sign
// names, a drag source); BtnOK, BtnCancel.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "ui/EditedList.h"
#include "dialogs/SignEditorRules.h"
#include "core/MapFeatures.h"

class QLineEdit;
class QSpinBox;

namespace ornavel {

class TDragSourceList;
class TLineList;
class TNameLinesEdit;

class TFFitness : public QDialog {
  Q_OBJECT

 public:
  explicit TFFitness(QWidget* parent = nullptr);

  // The source's sign names (a missing sign reads "no Name") and a copy of its modificators.
  void SetParameters(const TMapParameters& source);
  // Gives the target a copy of the private list.
  void ApplyParameters(TMapParameters& target) const;
  // Reads a modificators file into the private list and shows what the list then holds, also
  // after a file that fails part-way (its error is raised after).
  void LoadFromFile(const std::string& fileName) { modificators_.Load(fileName); }
  void SaveToFile(const std::string& fileName) const { modificators_.Save(fileName); }

  const TFitnessModificatorsList& FitnessModificators() const { return modificators_.Items(); }

 private:
  void BuildControls();
  QWidget* BuildFields();
  TFitnessFields Fields() const;

  void LineSelected(int row);

  TLineList* list_ = nullptr;
  TEditedList<TFitnessModificatorsList, TFitnessModificator> modificators_;
  QLineEdit* name_ = nullptr;
  TNameLinesEdit* positive_ = nullptr;
  TNameLinesEdit* negative_ = nullptr;
  QSpinBox* value_ = nullptr;
  TDragSourceList* signs_ = nullptr;
};

}  // namespace ornavel
