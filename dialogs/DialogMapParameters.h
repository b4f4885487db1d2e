// The dialogs that edit a whole map definition on a private copy, which the caller takes back
// with ApplyParameters after OK: the map-parameters dialog of an existing map ("Parametry
// mapy", only the nest limit and the signs), and the base it shares with the new-map dialog.
//
// Object names of the controls: SpnSizeX, SpnSizeY, SpnNestLimit, SpnSigns, BtnSigns ("Znaky…"),
// BtnOK, BtnCancel. In "Parametry mapy" only SpnNestLimit is enabled.
#pragma once

#include <QDialog>

#include "dialogs/MapDefinitionRules.h"
#include "core/MapFeatures.h"
#include "ui/EditOnCopy.h"

class QGridLayout;
class QSpinBox;

namespace ornavel {

class TMapDefinitionDialog : public QDialog {
  Q_OBJECT

 public:
  // Copies the source into the private definition and shows it.
  void SetParameters(const TMapParameters& source);
  // ReadValues, then copies the private definition into the target. A field that cannot be read
  // raises its TFieldFault and leaves the target unchanged.
  void ApplyParameters(TMapParameters& target);
  // Shows the private definition's values in the fields.
  virtual void ShowValues();
  // Reads the fields into the private definition (the nest limit clamped to the new size).
  virtual void ReadValues();

  const TMapParameters& Parameters() const { return parameters_; }

  // Closes with OK only when every field can be read; otherwise shows the fault, brings its
  // field forward and stays open.
  void accept() override;

 protected:
  explicit TMapDefinitionDialog(QWidget* parent);

  // The four integer fields with their labels in a new grid: the sizes, then the nest limit and
  // the number of signs, or these two the other way round.
  QGridLayout* BuildNumberFields(QWidget* parent, bool nestLimitLast);
  TGeneralFields Fields() const;
  // ReadValues; a fault is shown with its field brought forward. True when every value was read.
  bool ReadValuesShowingFault();

  // Opens an editor on the private definition, which takes the editor's result after OK.
  template <class Editor>
  void OpenEditor() {
    Editor editor(this);
    EditOnCopy(editor, parameters_);
  }

  TMapParameters parameters_;
  QSpinBox* sizeX_ = nullptr;
  QSpinBox* sizeY_ = nullptr;
  QSpinBox* nestLimit_ = nullptr;
  QSpinBox* signs_ = nullptr;
};

class TFMapParameters : public TMapDefinitionDialog {
  Q_OBJECT

 public:
  explicit TFMapParameters(QWidget* parent = nullptr);

 private:
  // The signs editor; afterwards, OK or not, the fields show the definition again.
  void SignsClicked();
};

}  // namespace ornavel
