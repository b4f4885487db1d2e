// Plain rules every list editor shares, kept apart from the widgets that show them: moving and
// inserting the objects of an editor's list, the lines of sign-name fields, and where a dropped
// line goes.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ui/FieldRules.h"
#include "core/MapFeatures.h"

namespace ornavel {

// What the messages that refuse a name call it.
inline const QString kSignNameSubject = QStringLiteral("Název znaku");

// --- lists of an editor ---------------------------------------------------------------------

// The row a new object takes: before the selected one, or first when none is selected (-1).
int InsertRow(int selectedRow);

// Moves the object at row `from` to row `to` (taken out, then put in before the object now at
// `to`); false, changing nothing, unless both rows exist.
template <class T>
bool MoveItem(TOwnedList<T>& list, int from, int to) {
  if (from < 0 || to < 0 || from >= list.Count() || to >= list.Count()) return false;
  list.Insert(to, list.Extract(from));
  return true;
}

// --- sign-name fields -------------------------------------------------------------------------

// The names of a multi-line field, one per line. Empty lines hold no name and are passed over.
// Raises TFieldFault (field, line) for a line that a record file cannot hold.
std::vector<std::string> ReadNameLines(const QString& text, const QString& field);
// The names as the lines of a field.
QString NameLinesText(const std::vector<std::string>& names);
// The text with the name as a new last line.
QString AppendNameLine(const QString& text, const QString& name);

// --- drops ----------------------------------------------------------------------------------

// Where a dropped line goes: the line under the point, or the end below the last line.
int DropRow(int rowUnderPoint, int count);

}  // namespace ornavel
