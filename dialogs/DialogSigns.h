// The signs editor ("Vizualizace znaků"): name, category and colour of every sign of a map
// definition, and their order, which is the order of the sign indices. It edits a private copy
// of the sign visualizations, which the caller takes back with ApplyParameters after OK.
//
// Object names of the controls: LstSigns (the signs, drawn in their colours; lines reordered by
// dragging), LblIndex (the selected position), EdtName, CmbCategory ("Hlavní", "Vedlejší"),
// EdtColor (the colour field) with ChkHasColor and BtnColor, BtnEdit ("Úpravy"), BtnAdd,
// BtnDelete; below: BtnLoad, BtnSave, BtnOK, BtnCancel.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "ui/EditedList.h"
#include "dialogs/SignEditorRules.h"
#include "core/MapFeatures.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ornavel {

class TColorSwatch;
class TLineList;

class TFSigns : public QDialog {
  Q_OBJECT

 public:
  explicit TFSigns(QWidget* parent = nullptr);

  // Takes a copy of the source's sign visualizations and shows them.
  void SetParameters(const TMapParameters& source);
  // Gives the target a copy of the private list, which also resets its draw order to all main
  // signs.
  void ApplyParameters(TMapParameters& target) const;
  // Reads a signs file into the private list and shows what the list then holds, also after a
  // file that fails part-way (its error is raised after).
  void LoadFromFile(const std::string& fileName) { signs_.Load(fileName); }
  void SaveToFile(const std::string& fileName) const { signs_.Save(fileName); }

  const TSignVisualizationsList& SignVisualizations() const { return signs_.Items(); }

 private:
  void BuildControls();
  TSignFields Fields() const;
  void ShowFields(const TSignFields& fields);
  // The window background colour, which a sign without a colour shows.
  TRGBColor Background() const;

  void LineSelected(int row);
  void ColorClicked();

  TLineList* list_ = nullptr;
  TEditedList<TSignVisualizationsList, TSignVisualization> signs_;
  QLabel* index_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  TColorSwatch* color_ = nullptr;
  QCheckBox* hasColor_ = nullptr;
};

}  // namespace ornavel
