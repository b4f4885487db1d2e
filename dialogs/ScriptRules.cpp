/*
 * Converts between the landscape script's node tree, plain nested text lines and the items of a
 * QTreeWidget, so the script editor can show a script, let the user edit its lines, and turn them
 * back into nodes. ScriptLines and ShowLines carry a script into the tree; TreeLines and
 * BuildScript carry the edited tree back. A line that cannot be parsed leaves as TScriptLineFault
 * with its row path, which LineAt resolves to the offending item. AddLine and MoveLine change the
 * tree in place, and MoveLine checks AcceptsLineDrop first.
 */
#include "dialogs/ScriptRules.h"

#include <QTreeWidget>
#include <utility>

namespace ornavel {

QString ScriptLineText(const TScriptNode& node) {
  // ParseScriptLine splits only at the first blank, so a title that holds blanks comes back whole.
  return QString::number(node.Count) + ' ' + QString::fromStdString(node.LTName);
}

TScriptEntry ParseScriptLine(const QString& text) {
  // For "12 big les" the count is 12 and the title is "big les"; for "les" the count is 1 and the
  // title is "les".
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return {1, text.toStdString()};
  return {StrToInt(text.left(blank).toStdString()), text.mid(blank + 1).toStdString()};
}

namespace {

// Walks the children depth-first in sibling order, so the lines keep the script's order at every
// level.
void AppendLines(const TScriptNode& node, std::vector<TScriptLine>& lines) {
  for (const TScriptNode* child = node.FirstChild; child != nullptr; child = child->NextSibling) {
    TScriptLine line{ScriptLineText(*child), {}};
    // The sub-lines are filled in before the line is moved into the vector, so the move carries
    // them along.
    AppendLines(*child, line.children);
    lines.push_back(std::move(line));
  }
}

// `path` holds the row indices from the top level down to the current line. It is pushed before
// the parse and popped only after the whole subtree is built, so a throw leaves it pointing at the
// failing line. For example, a failure in the second sub-line of the first line gives {0, 1}.
void AddNodes(const std::vector<TScriptLine>& lines, TScriptNode& parent, std::vector<int>& path) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    path.push_back(static_cast<int>(i));
    TScriptEntry entry;
    try {
      entry = ParseScriptLine(lines[i].text);
    } catch (const Error& error) {
      // Wraps the parser's error with the path, so the editor can find the item through LineAt.
      throw TScriptLineFault(UserMessage(error), path);
    }
    auto node = std::make_unique<TScriptNode>(std::move(entry.title), entry.count);
    AddNodes(lines[i].children, *node, path);
    // The node gets its children before it is attached, and siblings are attached in row order.
    parent.AddChild(std::move(node));
    path.pop_back();
  }
}

TScriptLine LineOf(const QTreeWidgetItem& item) {
  // Only column 0 is read; it holds the whole "count title" text.
  TScriptLine line{item.text(0), {}};
  for (int i = 0; i < item.childCount(); ++i) line.children.push_back(LineOf(*item.child(i)));
  return line;
}

QTreeWidgetItem* NewItem(const TScriptLine& line) {
  // The item is created without a parent. The addChild or addTopLevelItem call that receives it
  // takes ownership.
  auto* item = new QTreeWidgetItem(QStringList{line.text});
  for (const TScriptLine& child : line.children) item->addChild(NewItem(child));
  return item;
}

// Takes the item out of its parent or the top level; the caller owns it then.
QTreeWidgetItem* TakeOut(QTreeWidget& tree, QTreeWidgetItem* item) {
  if (QTreeWidgetItem* parent = item->parent())
    return parent->takeChild(parent->indexOfChild(item));
  return tree.takeTopLevelItem(tree.indexOfTopLevelItem(item));
}

}  // namespace

std::vector<TScriptLine> ScriptLines(const TScriptNode* root) {
  std::vector<TScriptLine> lines;
  // A null root gives an empty list instead of failing.
  if (root != nullptr) AppendLines(*root, lines);
  return lines;
}

std::unique_ptr<TScriptNode> BuildScript(const std::vector<TScriptLine>& lines) {
  auto root = std::make_unique<TScriptNode>();
  std::vector<int> path;
  AddNodes(lines, *root, path);
  return root;
}

std::vector<TScriptLine> TreeLines(const QTreeWidget& tree) {
  std::vector<TScriptLine> lines;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) lines.push_back(LineOf(*tree.topLevelItem(i)));
  return lines;
}

void ShowLines(QTreeWidget& tree, const std::vector<TScriptLine>& lines) {
  // clear() deletes every existing item, so any item pointer taken earlier is no longer valid.
  tree.clear();
  for (const TScriptLine& line : lines) tree.addTopLevelItem(NewItem(line));
  tree.expandAll();
}

QTreeWidgetItem* LineAt(const QTreeWidget& tree, const std::vector<int>& path) {
  QTreeWidgetItem* item = nullptr;
  for (const int row : path) {
    // The first row indexes the top level and every later row a child. Qt returns nullptr for a
    // row out of range, which ends the walk. An empty path yields nullptr.
    item = item == nullptr ? tree.topLevelItem(row) : item->child(row);
    if (item == nullptr) return nullptr;
  }
  return item;
}

QTreeWidgetItem* AddLine(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text) {
  auto* item = new QTreeWidgetItem(QStringList{text});
  if (parent == nullptr) {
    tree.addTopLevelItem(item);
  } else {
    // Row 0, so the newest sub-line is shown first.
    parent->insertChild(0, item);
    parent->setExpanded(true);
  }
  return item;
}

bool AcceptsLineDrop(const QTreeWidgetItem* line, const QTreeWidgetItem* target) {
  if (line == nullptr) return false;
  // Walks up from the target. Meeting the line means the target is the line itself or lies inside
  // its subtree, where the line cannot be moved.
  for (const QTreeWidgetItem* item = target; item != nullptr; item = item->parent()) {
    if (item == line) return false;
  }
  return true;
}

void MoveLine(QTreeWidget& tree, QTreeWidgetItem* line, QTreeWidgetItem* target) {
  // The check must come first: taking the line out before it would detach the very subtree that
  // holds the target.
  if (!AcceptsLineDrop(line, target)) return;
  QTreeWidgetItem* moved = TakeOut(tree, line);
  if (target == nullptr) {
    tree.addTopLevelItem(moved);
  } else {
    target->insertChild(0, moved);
    target->setExpanded(true);
    // Selects the new parent so the moved line stays in view under it.
    tree.setCurrentItem(target);
  }
  moved->setExpanded(true);
}

}  // namespace ornavel
