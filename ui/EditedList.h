// The private list of a map-definition editor together with the list control that shows it:
// the editing commands every such editor offers ("Úpravy"/"Upravit", "Přidat", "Smazat",
// reordering, loading), so that the control always shows exactly what the list holds.
#pragma once

#include <QListWidget>
#include <functional>
#include <memory>
#include <string>

#include "ui/Controls.h"
#include "ui/EditorRules.h"

namespace ornavel {

template <class List, class Item>
class TEditedList {
 public:
  // The text of an object's line.
  using LineText = std::function<std::string(const Item&)>;
  // Writes the editor's fields into an object; false (the fault shown) when a field is refused.
  using ReadFields = std::function<bool(Item&)>;

  TEditedList(QListWidget* view, LineText text)
      : view_(view), text_(std::move(text)), list_(std::make_unique<List>()) {}

  const List& Items() const { return *list_; }
  std::unique_ptr<List> Copy() const { return list_->Clone(); }
  // Takes the list (none becomes an empty one) and shows it with nothing selected.
  void Replace(std::unique_ptr<List> list) {
    list_ = list ? std::move(list) : std::make_unique<List>();
    Show();
  }

  // Shows the list again with the line at `selectedRow` selected (none for -1).
  void Show(int selectedRow = -1) {
    view_->clear();
    for (int32_t i = 0; i < list_->Count(); ++i) {
      view_->addItem(QString::fromStdString(text_(*list_->Items(i))));
    }
    SelectRow(*view_, selectedRow);
  }

  // The object of a row, or nullptr.
  Item* At(int row) const { return row >= 0 && row < list_->Count() ? list_->Items(row) : nullptr; }

  // The fields into the selected object, which stays selected.
  void Edit(const ReadFields& read) {
    const int row = SelectedRow(*view_);
    if (row < 0 || !read(*list_->Items(row))) return;
    Show(row);
  }
  // A new object from the fields, before the selected one or first; it is selected then.
  void Add(const ReadFields& read) {
    auto item = std::make_unique<Item>();
    if (!read(*item)) return;
    const int row = InsertRow(SelectedRow(*view_));
    list_->Insert(row, std::move(item));
    Show(row);
  }
  // Frees the selected object; nothing is selected then.
  void Delete() {
    const int row = SelectedRow(*view_);
    if (row < 0) return;
    list_->Extract(row);
    Show();
  }
  // The object at `from` to `to`, where it is selected.
  void Move(int from, int to) {
    if (MoveItem(*list_, from, to)) Show(to);
  }
  // Reads a file into the list. A file that fails part-way leaves the objects read before the
  // failure, and the control shows exactly those before the error is raised.
  void Load(const std::string& fileName) {
    try {
      list_->LoadFromFile(fileName);
    } catch (...) {
      Show();
      throw;
    }
    Show();
  }
  void Save(const std::string& fileName) const { list_->SaveToFile(fileName); }

 private:
  QListWidget* view_;
  LineText text_;
  std::unique_ptr<List> list_;
};

}  // namespace ornavel
