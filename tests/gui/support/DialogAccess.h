// Reaching a window's controls and menu items by their object names, showing an editor on a
// definition the way its callers do, and the file commands every list editor shares.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/MapFeatures.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel::test {

// The child of that object name; the test stops when there is none.
template <class T>
T* Child(QObject& root, const QString& name) {
  T* child = root.findChild<T*>(name);
  if (child == nullptr) qFatal("no control %s", qPrintable(name));
  return child;
}

inline void Click(QObject& root, const QString& button) {
  Child<QAbstractButton>(root, button)->click();
}

// The first action below the window whose text or object name this is, or nullptr.
inline QAction* MenuItem(QObject& window, const QString& textOrName) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == textOrName || action->objectName() == textOrName) return action;
  }
  return nullptr;
}

// The texts of the named buttons, in the order named.
inline QStringList ButtonTexts(QObject& root, std::initializer_list<const char*> names) {
  QStringList texts;
  for (const char* name : names) texts << Child<QAbstractButton>(root, name)->text();
  return texts;
}

// The texts of the labels that show one, in the order they were made.
inline QStringList LabelTexts(QObject& root) {
  QStringList texts;
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

// The titles of the group boxes, in the order they were made.
inline QStringList GroupTitles(QObject& root) {
  QStringList titles;
  for (const QGroupBox* group : root.findChildren<QGroupBox*>()) titles << group->title();
  return titles;
}

// The texts of a list's lines.
inline QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// Selects the line as a click does.
inline void SelectLine(QListWidget& list, int row) {
  list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// The editor on the definition as a caller shows it: SetParameters, the user's part (which
// ends by pressing OK or Storno, or leaves the dialog open), and ApplyParameters after OK.
// The dialog's result.
template <class Editor, class Definition>
int RunEditor(Definition& definition, const std::function<void(Editor&)>& user) {
  Editor editor;
  editor.SetParameters(definition);
  editor.show();
  if (!QTest::qWaitForWindowExposed(&editor)) qFatal("the editor is not shown");
  user(editor);
  if (editor.result() == QDialog::Accepted) editor.ApplyParameters(definition);
  return editor.result();
}

// "Uložit" and "Nahrát" of a list editor on the definition: a save that fails keeps the previous
// file, the list saved (its text in `savedText`), a line deleted and the file loaded back shows
// every line again; a file that fails after one object named "a" (the text `broken`) shows "err"
// and exactly that object, on screen and in the private list (`names` reads the private list).
// Every file dialog has the filter.
template <class Editor>
void CheckListFiles(const TMapParameters& definition, const QString& list,
                    const std::string& broken, const QString& filter,
                    const std::function<QStringList(const Editor&)>& names,
                    std::string& savedText) {
  TPromptScope prompts;
  TempDir dir;
  const QString saved = QString::fromStdString(dir.File("saved"));
  WriteFile(dir.File("broken"), broken);
  prompts->files = {saved, saved, saved, QString::fromStdString(dir.File("broken"))};
  Editor dialog;
  dialog.SetParameters(definition);
  QListWidget& lines = *Child<QListWidget>(dialog, list);
  const QStringList before = Lines(lines);
  // A save that fails keeps the previous file (here the disk fills up during the save).
  WriteFile(saved.toStdString(), "old");
  {
    const TFileSizeLimit full(1);
    Click(dialog, "BtnSave");
  }
  QCOMPARE(prompts->errors.size(), 1);
  QCOMPARE(ReadFile(saved.toStdString()), std::string("old"));
  prompts->errors.clear();
  prompts->errorDetails.clear();
  Click(dialog, "BtnSave");
  savedText = ReadFile(saved.toStdString());
  SelectLine(lines, 0);
  Click(dialog, "BtnDelete");
  Click(dialog, "BtnLoad");
  QCOMPARE(Lines(lines), before);
  Click(dialog, "BtnLoad");
  QCOMPARE(prompts->errors, QStringList{CoreMessage("err")});
  QCOMPARE(prompts->errorDetails, QStringList{"err"});
  QCOMPARE(Lines(lines), QStringList{"a"});
  QCOMPARE(names(dialog), QStringList{"a"});
  QCOMPARE(prompts->fileFilters, QStringList({filter, filter, filter, filter}));
}

}  // namespace ornavel::test
