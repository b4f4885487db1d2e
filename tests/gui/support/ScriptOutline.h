// Script lines as one text, for comparing a whole tree in one assertion.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "dialogs/ScriptRules.h"

namespace ornavel::test {

// Nested text: "text(child, child), text".
inline QString Outline(const std::vector<TScriptLine>& lines) {
  QStringList parts;
  for (const TScriptLine& line : lines) {
    parts << (line.children.empty() ? line.text : line.text + "(" + Outline(line.children) + ")");
  }
  return parts.join(", ");
}

}  // namespace ornavel::test
