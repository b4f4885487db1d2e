// Reaching a dialog's controls by their object names, and showing an editor on a definition the
// way its callers do.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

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

}  // namespace ornavel::test
