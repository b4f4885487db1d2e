// The script editor ("Skript"): the landscape script of a map definition as a tree of lines
// "count title", each placing a landscape type that many times inside the area of its parent
// line. The tree is the working state; the caller takes the script it gives back with
// ApplyParameters after OK, which the editor allows only when every line can be read.
//
// Object names of the controls: TreeScript (a drag source and target; lines are moved onto
// other lines, titles dropped from LstLandscapes), EdtLine, BtnEdit ("Upravit"), BtnAdd,
// BtnDeselect ("Odznačit"), BtnAddFromList ("Přidat ze seznamu"), BtnDelete; LstLandscapes (the
// landscape-type titles, a drag source); BtnSave, BtnLoad, BtnOK, BtnCancel.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "core/MapFeatures.h"

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ornavel {

class TFScript : public QDialog {
  Q_OBJECT

 public:
  explicit TFScript(QWidget* parent = nullptr);
  ~TFScript() override;

  // The titles of the source's landscape types and a copy of its script, shown as the tree.
  void SetParameters(const TMapParameters& source);
  // BuildScript, then the target takes a copy of the script. A line that cannot be read raises
  // its fault and leaves the target's script as it was.
  void ApplyParameters(TMapParameters& target);
  // Shows the private script as the tree.
  void ShowTree();
  // The private script made anew from the tree's lines; raises TScriptLineFault for a line whose
  // count is not an integer, leaving the former script.
  void BuildScript();
  // Reads a script file; only a file read whole replaces the private script and the tree.
  void LoadFromFile(const std::string& fileName);
  // BuildScript, then writes the script.
  void SaveToFile(const std::string& fileName);

  const TScriptNode* Script() const { return script_.get(); }

  // Closes with OK only when every line can be read; otherwise shows the fault, selects the
  // faulty line and stays open.
  void accept() override;

 private:
  void BuildControls();
  void ConnectCommands();
  QTreeWidgetItem* SelectedLine() const;
  // BuildScript; a faulty line is shown and selected. True when the script was built.
  bool BuildScriptShowingFault();

  void LineSelected(QTreeWidgetItem* line);
  void EditClicked();
  void AddClicked();
  void DeselectClicked();
  void AddFromListClicked();
  void DeleteClicked();
  void SaveClicked();

  std::unique_ptr<TScriptNode> script_;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* line_ = nullptr;
  QListWidget* titles_ = nullptr;
};

}  // namespace ornavel
