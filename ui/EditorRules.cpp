/*
 * Implements the list and name-field rules apart from any widget: which row a new object takes,
 * how a multi-line field splits into sign names and joins back, and where a drop lands.
 */
#include "ui/EditorRules.h"

#include <QStringList>

namespace ornavel {

namespace {

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// The lines of a field's text; a line break at the very end opens no further line.
QStringList Lines(const QString& text) {
  QStringList lines = text.split('\n');
  // Example: "a\nb\n" splits into "a", "b", "", and the empty last part is dropped, leaving two
  // lines. An empty text leaves none.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

int InsertRow(int selectedRow) {
  return selectedRow >= 0 ? selectedRow : 0;
}

// --- sign-name fields -------------------------------------------------------------------------

std::vector<std::string> ReadNameLines(const QString& text, const QString& field) {
  std::vector<std::string> names;
  const QStringList lines = Lines(text);
  for (int i = 0; i < lines.size(); ++i) {
    // Empty lines are skipped but still counted by i, so the fault's line number matches the line
    // shown in the field.
    if (lines[i].isEmpty()) continue;
    if (!FitsRecord(lines[i]))
      throw TFieldFault(RecordCharactersMessage(kSignNameSubject), field, i);
    names.push_back(lines[i].toStdString());
  }
  return names;
}

QString NameLinesText(const std::vector<std::string>& names) {
  QStringList lines;
  for (const std::string& name : names) lines << FromStd(name);
  return lines.join('\n');
}

QString AppendNameLine(const QString& text, const QString& name) {
  // Example: "a" with "b" gives "a\nb", while "a\n" or "" take the name directly, with no extra
  // break.
  if (text.isEmpty() || text.endsWith('\n')) return text + name;
  return text + '\n' + name;
}

// --- drops ----------------------------------------------------------------------------------

int DropRow(int rowUnderPoint, int count) {
  return rowUnderPoint >= 0 && rowUnderPoint < count ? rowUnderPoint : count;
}

}  // namespace ornavel
