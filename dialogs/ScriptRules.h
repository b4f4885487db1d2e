// Plain rules behind the script editor: the text of a script line, turning the lines back into
// a script, and the edits of the tree's lines (adding, moving, which drops are taken).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MapFeatures.h"
#include "app/Messages.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ornavel {

// A line of the script tree with its sub-lines.
struct TScriptLine {
  QString text;
  std::vector<TScriptLine> children;
};

// A line's text: the count, one blank, the landscape-type title ("2 les").
QString ScriptLineText(const TScriptNode& node);

// Count and title of a line's text: the text before the first blank is the count, everything
// after that blank the title (further blanks included); a text without a blank is a title with
// the count 1. Raises the number parser's error for a count that is not an integer.
struct TScriptEntry {
  int32_t count = 1;
  std::string title;
};
TScriptEntry ParseScriptLine(const QString& text);

// The lines of every child of the root, with their sub-lines; none without a root.
std::vector<TScriptLine> ScriptLines(const TScriptNode* root);

// A line that cannot become a script node: the rows leading to it from the top level.
class TScriptLineFault : public TUserError {
 public:
  TScriptLineFault(const TUserMessage& message, std::vector<int> path)
      : TUserError(message), path_(std::move(path)) {}
  const std::vector<int>& Path() const { return path_; }

 private:
  std::vector<int> path_;
};

// A root (empty name, count 0) holding a node for every line, in order, with the sub-lines as
// children. Raises TScriptLineFault for the first line whose count is not an integer.
std::unique_ptr<TScriptNode> BuildScript(const std::vector<TScriptLine>& lines);

// --- the tree's lines (items need no window on screen) ----------------------------------------

// The lines of a tree, and a tree showing lines (every line expanded).
std::vector<TScriptLine> TreeLines(const QTreeWidget& tree);
void ShowLines(QTreeWidget& tree, const std::vector<TScriptLine>& lines);
// The line at a path of rows, or nullptr.
QTreeWidgetItem* LineAt(const QTreeWidget& tree, const std::vector<int>& path);

// Adds a line as the first sub-line of `parent` (which is expanded), or as the last top-level
// line when there is no parent; the new line.
QTreeWidgetItem* AddLine(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text);
// Whether a line of the tree may be dropped on `target`: over empty space (nullptr) and over any
// line that is neither the line itself nor one of its sub-lines at any depth.
bool AcceptsLineDrop(const QTreeWidgetItem* line, const QTreeWidgetItem* target);
// Moves the line with its sub-lines to be the first sub-line of `target`, which is expanded and
// selected, or to the end of the top level without a target; the moved line is expanded.
// Nothing happens for a drop AcceptsLineDrop refuses.
void MoveLine(QTreeWidget& tree, QTreeWidgetItem* line, QTreeWidgetItem* target);

}  // namespace ornavel
