/*
 * Builds the dialog pieces that every window makes the same way, and the controls that take part
 * in drag and drop. Buttons, rows and integer fields get object names that later code looks up:
 * ConnectOkCancel and OnClick find "BtnOK" and "BtnCancel" by name, and ShowFieldFault finds the
 * control that a TFieldFault names. A line dragged inside a TLineList carries the list's address
 * and the dragged row, so OwnLineRow accepts only rows from that same list. Other drags carry a
 * single text in a named format. TLineList changes none of its lines: it reports moves and drops
 * through signals. TNameLinesEdit appends a dropped name itself.
 */
#include "ui/Controls.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <limits>
#include <utility>

#include "ui/Appearance.h"
#include "ui/EditorRules.h"
#include "core/MapFeatures.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

// Format of a line moved inside its own list; its text is "<owner token> <row>".
const QString kOwnLineFormat = QStringLiteral("application/x-ornavel-line");

// The widget's address as a decimal number, which tells one list's line drags from another's
// within the process. Example: a widget at 0x1000 gives "4096".
QString OwnerToken(const QWidget* owner) {
  return QString::number(reinterpret_cast<quintptr>(owner));
}

}  // namespace

void SetUpDialog(QDialog& dialog, const QString& name, const QString& title) {
  dialog.setObjectName(name);
  dialog.setWindowTitle(title);
  // Clears the context-help hint, so the title bar shows no help button.
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setFont(SmallFont());
}

QPushButton* NewButton(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Without this, a push button that has the focus becomes the dialog's default, and Enter would
  // click it.
  button->setAutoDefault(false);
  return button;
}

QHBoxLayout* NewButtonRow(QWidget* parent,
                          std::initializer_list<std::pair<const char*, const char*>> buttons) {
  auto* row = new QHBoxLayout;
  for (const auto& [text, name] : buttons) {
    // Captions are decoded as UTF-8, so Czech text such as "Storno" survives; object names are
    // decoded as Latin-1.
    row->addWidget(NewButton(parent, QString::fromUtf8(text), QString::fromLatin1(name)));
  }
  return row;
}

void ConnectOkCancel(QDialog& dialog) {
  // OnClick looks the buttons up by object name while connecting, so both must already be children
  // of the dialog. The dialog is the connection's context, so the connection goes away with the
  // dialog.
  OnClick(dialog, "BtnOK", [&dialog] { dialog.accept(); });
  OnClick(dialog, "BtnCancel", [&dialog] { dialog.reject(); });
}

QHBoxLayout* NewOkCancelRow(QDialog& dialog) {
  QHBoxLayout* row = NewButtonRow(&dialog, {{"OK", "BtnOK"}, {"Storno", "BtnCancel"}});
  // The stretch placed first pushes both buttons to the right end of the row.
  row->insertStretch(0, 1);
  // Connecting works here because NewButtonRow has just made both buttons children of the dialog.
  ConnectOkCancel(dialog);
  return row;
}

QSpinBox* NewIntegerField(QWidget* parent, const QString& name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  // The C locale keeps the digits and group separators independent of the user's locale.
  spin->setLocale(QLocale::c());
  // Both bounds of int32_t, so any 32-bit value can be shown and typed.
  spin->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  // The whole range would make it as wide as "-2147483648"; the dialogs size it themselves.
  spin->setMinimumWidth(50);
  return spin;
}

int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  // With single selection, the first selected item is the only one; row() maps it back to its
  // index.
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

void SelectRow(QListWidget& list, int row) {
  // A row outside 0..count-1, including the -1 that SelectedRow gives, clears both the selection
  // and the current item, so nothing stays highlighted.
  if (row < 0 || row >= list.count()) {
    list.clearSelection();
    list.setCurrentRow(-1);
    return;
  }
  // ClearAndSelect drops any earlier selection before it selects the row.
  list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ShowSignNames(QListWidget& list, const TMapParameters& definition) {
  // Cleared first, so that row i shows sign i for i in 0..NumberOfSigns-1.
  list.clear();
  for (int32_t i = 0; i < definition.NumberOfSigns(); ++i) {
    list.addItem(QString::fromStdString(definition.SignName(i)));
  }
}

void WithFileToOpen(const TFileType& type,
                    const std::function<void(const std::string&)>& action) {
  const QString fileName = AskFileToOpen(type);
  // An empty name is taken as a cancelled dialog, and the action is skipped.
  if (!fileName.isEmpty()) ShowingErrors([&] { action(fileName.toStdString()); });
}

void WithFileToSave(const TFileType& type,
                    const std::function<void(const std::string&)>& action) {
  const QString fileName = AskFileToSave(type);
  // The chosen name reaches the action as std::string through toStdString, which gives UTF-8.
  if (!fileName.isEmpty()) ShowingErrors([&] { action(fileName.toStdString()); });
}

// --- colour field -----------------------------------------------------------------------------

TColorSwatch::TColorSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
  // Disabled, so the swatch takes neither focus nor input and only shows the colour.
  setEnabled(false);
  // Paints the default colour_, so the palette matches the stored value from the start.
  SetColor(color_);
}

void TColorSwatch::SetColor(const TRGBColor& color) {
  color_ = color;
  QPalette colors = palette();
  // Every group, so that the disabled field still shows the colour.
  colors.setColor(QPalette::All, QPalette::Window, ToQColor(color));
  setPalette(colors);
}

// --- mime data --------------------------------------------------------------------------------

QMimeData* TextMimeData(const QString& format, const QString& text) {
  auto* data = new QMimeData;
  // The text is stored as UTF-8 bytes, and MimeText decodes it the same way.
  data->setData(format, text.toUtf8());
  return data;
}

std::optional<QString> MimeText(const QMimeData* data, const QString& format) {
  // Null data, or data without the format, gives no value. This differs from an empty text, which
  // gives an empty string.
  if (data == nullptr || !data->hasFormat(format)) return std::nullopt;
  return QString::fromUtf8(data->data(format));
}

QMimeData* OwnLineMimeData(const QWidget* owner, int row) {
  // Example: row 3 of the list with token "4096" gives "4096 3".
  return TextMimeData(kOwnLineFormat, OwnerToken(owner) + ' ' + QString::number(row));
}

std::optional<int> OwnLineRow(const QMimeData* data, const QWidget* owner) {
  const std::optional<QString> text = MimeText(data, kOwnLineFormat);
  if (!text) return std::nullopt;
  const QStringList parts = text->split(' ');
  bool ok = false;
  // When there is no second part, value(1) gives an empty string and toInt fails; nothing indexes
  // out of range.
  const int row = parts.value(1).toInt(&ok);
  // Requires exactly two parts, this owner's token and a valid integer, so a line from another
  // list and malformed text are both refused. The row itself is not range-checked here.
  if (parts.size() != 2 || parts[0] != OwnerToken(owner) || !ok) return std::nullopt;
  return row;
}

// --- drag source ------------------------------------------------------------------------------

TDragSourceList::TDragSourceList(QString format, QWidget* parent)
    : QListWidget(parent), format_(std::move(format)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // DragOnly means the list starts drags but never takes drops.
  setDragDropMode(QAbstractItemView::DragOnly);
  // A copy action, so the dragged line stays in the source list.
  setDefaultDropAction(Qt::CopyAction);
}

QStringList TDragSourceList::mimeTypes() const {
  return {format_};
}

QMimeData* TDragSourceList::mimeData(const QList<QListWidgetItem*>& items) const {
  // No item gives no drag data. Only the first item is carried, as its displayed text.
  if (items.isEmpty()) return nullptr;
  return TextMimeData(format_, items.front()->text());
}

// --- reordered list ---------------------------------------------------------------------------

TLineList::TLineList(QWidget* parent, QString textFormat)
    : QListWidget(parent), textFormat_(std::move(textFormat)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::DragDrop);
  // A drop copies: the view must not remove the dragged line itself, the owner moves it.
  setDefaultDropAction(Qt::CopyAction);
  setDropIndicatorShown(true);
}

QStringList TLineList::mimeTypes() const {
  // Only the own-line format is offered; the extra text format is accepted on drops but never
  // produced.
  return {kOwnLineFormat};
}

QMimeData* TLineList::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  // The row is carried rather than the text, so the owner can move its own object.
  return OwnLineMimeData(this, row(items.front()));
}

bool TLineList::Accepts(const QMimeData* data) const {
  // Accepts a line of this very list, or text of the extra format when one was given. An empty
  // textFormat_ turns the second case off.
  return OwnLineRow(data, this).has_value() ||
         (!textFormat_.isEmpty() && MimeText(data, textFormat_).has_value());
}

void TLineList::dragEnterEvent(QDragEnterEvent* event) {
  // Refusing on both enter and move shows the no-drop cursor over this list for foreign data.
  if (!Accepts(event->mimeData())) return event->ignore();
  // Forced to copy, so the view's default handling never deletes the source item as a move would.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TLineList::dragMoveEvent(QDragMoveEvent* event) {
  if (!Accepts(event->mimeData())) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TLineList::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!Accepts(data)) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // indexAt gives row -1 when the point lies below the last line or in empty space.
  const int target = indexAt(event->position().toPoint()).row();
  if (const std::optional<int> from = OwnLineRow(data, this)) {
    // A move needs both rows to be valid, so a drop on empty space (target -1) is accepted but
    // does nothing. Example: dragging row 0 onto row 2 emits LineMoved(0, 2).
    if (*from >= 0 && *from < count() && target >= 0) emit LineMoved(*from, target);
    return;
  }
  // This line is reached only when Accepts succeeded through the text format, so the dereference
  // always holds a value. DropRow maps -1 to count(): a drop below three lines gives row 3.
  emit TextDropped(*MimeText(data, textFormat_), DropRow(target, count()));
}

// --- sign-name lines --------------------------------------------------------------------------

TNameLinesEdit::TNameLinesEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // Without wrapping, each name stays on exactly one visual line, which matches reading one name
  // per line.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TNameLinesEdit::AppendName(const QString& name) {
  // The whole text is rebuilt through AppendNameLine, which adds a line break only when the text
  // does not already end with one.
  setPlainText(AppendNameLine(toPlainText(), name));
}

void TNameLinesEdit::dragEnterEvent(QDragEnterEvent* event) {
  // Only sign-name drags are accepted; plain-text drags from elsewhere are refused.
  if (!MimeText(event->mimeData(), kSignNameFormat)) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TNameLinesEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!MimeText(event->mimeData(), kSignNameFormat)) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TNameLinesEdit::dropEvent(QDropEvent* event) {
  const std::optional<QString> name = MimeText(event->mimeData(), kSignNameFormat);
  if (!name) return event->ignore();
  // The drop is accepted before the name is checked, so a refused name still ends the drag as
  // handled and only the message tells the user.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Example: a name that holds a blank or ';' fails FitsRecord and is not appended.
  if (!FitsRecord(*name)) {
    Prompts().Message(RecordCharactersMessage(kSignNameSubject));
    return;
  }
  AppendName(*name);
}

// --- faults -----------------------------------------------------------------------------------

namespace {

void SelectLine(QPlainTextEdit& edit, int line) {
  // Text blocks are counted from 0, and with no wrapping each block is one line of the field.
  const QTextBlock block = edit.document()->findBlockByNumber(line);
  // A line number beyond the text selects nothing.
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // The anchor stays at the block's start while the position moves to its end, so the whole line
  // is selected.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

}  // namespace

bool ReadShowingFault(QWidget& dialog, const std::function<void()>& read) {
  try {
    // Only TFieldFault is caught; any other exception passes to the caller unchanged.
    read();
    return true;
  } catch (const TFieldFault& fault) {
    ShowFieldFault(dialog, fault);
    return false;
  }
}

void ShowFieldFault(QWidget& dialog, const TFieldFault& fault) {
  ShowError(fault);
  // The fault names its control by object name. When no child has that name, only the error
  // message is shown.
  auto* field = dialog.findChild<QWidget*>(fault.Field());
  if (field == nullptr) return;
  // Each tab widget of the dialog switches to the page that holds the field. Nested tabs open
  // level by level in this way, so the field becomes visible.
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
    }
  }
  field->setFocus(Qt::OtherFocusReason);
  // A line edit or spin box gets its whole text selected. A multi-line field gets only its faulty
  // line, and only when the fault names one (Line() >= 0).
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(field); lines && fault.Line() >= 0) {
    SelectLine(*lines, fault.Line());
  }
}

namespace {

// Turns the keys that ask for a context menu into the event a right click gives, at the middle
// of the surface.
class TKeyboardMenu final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses are inspected; every other event passes on as usual.
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The context-menu key, or Shift+F10 with no other modifier held.
    const bool asks = key->key() == Qt::Key_Menu ||
                      (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    auto* surface = qobject_cast<QWidget*>(watched);
    // Returning false passes the key on to the widget unchanged.
    if (!asks || surface == nullptr) return false;
    const QPoint middle = surface->rect().center();
    // Carries the keyboard reason and the local and global positions of the surface's centre, as a
    // right click there would.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle, surface->mapToGlobal(middle));
    // Delivered synchronously to the surface itself, so the surface's own context-menu handling
    // builds the menu.
    QCoreApplication::sendEvent(surface, &menu);
    // Returning true swallows the key, so it has no other effect.
    return true;
  }
};

}  // namespace

void OfferMenuFromKeyboard(QWidget& surface, const QString& name) {
  // StrongFocus lets Tab and clicks give the surface the focus; without the focus, key events
  // never reach the filter.
  surface.setFocusPolicy(Qt::StrongFocus);
  surface.setAccessibleName(name);
  // The filter is a child of the surface, so it is deleted with it.
  surface.installEventFilter(new TKeyboardMenu(&surface));
}

}  // namespace ornavel
