// Controls the dialogs share: buttons and integer fields as every dialog makes them, the colour
// field, the lists and fields that take part in drag and drop, and bringing a faulty field
// forward.
//
// Drag and drop carries its own formats, so that a control can tell where a drag comes from: a
// sign name, a landscape title, or a line of a list or tree moved inside it (which carries the
// list's identity, so that no other list's line is taken for one of its own).
#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "ui/FieldRules.h"
#include "ui/FileKinds.h"
#include "core/Utilities.h"

class QDialog;
class QHBoxLayout;
class QMimeData;
class QPushButton;
class QSpinBox;

namespace ornavel {

class TMapParameters;

inline const QString kSignNameFormat = QStringLiteral("application/x-ornavel-sign-name");
inline const QString kLandscapeTitleFormat =
    QStringLiteral("application/x-ornavel-landscape-title");

// The frame every dialog shares: its object name and title, no help button, the small font.
void SetUpDialog(QDialog& dialog, const QString& name, const QString& title);

// A push button that never answers Enter on its own (no dialog closes by surprise).
QPushButton* NewButton(QWidget* parent, const QString& text, const QString& name);
// A row of such buttons, each given by its caption (UTF-8) and its object name.
QHBoxLayout* NewButtonRow(QWidget* parent,
                          std::initializer_list<std::pair<const char*, const char*>> buttons);
// Connects the dialog's "BtnOK" to accept and "BtnCancel" to reject.
void ConnectOkCancel(QDialog& dialog);
// The row "OK", "Storno" at its right end, connected as above.
QHBoxLayout* NewOkCancelRow(QDialog& dialog);
// Runs the handler when the dialog's button of that object name is clicked.
template <class Handler>
void OnClick(QWidget& dialog, const char* button, Handler handler) {
  QObject::connect(dialog.findChild<QAbstractButton*>(button), &QAbstractButton::clicked, &dialog,
                   std::move(handler));
}
// A spin edit over the whole 32-bit range, with "." numbers whatever the locale.
QSpinBox* NewIntegerField(QWidget* parent, const QString& name);

// A drawing surface with a popup menu, reachable without a mouse: it takes the focus by Tab and
// opens its menu on the context-menu key or Shift+F10; tools read it by `name`.
void OfferMenuFromKeyboard(QWidget& surface, const QString& name);

// The row of the list's selected line, or -1.
int SelectedRow(const QListWidget& list);
// Selects the line at the row and makes it current; a row outside the list selects nothing.
void SelectRow(QListWidget& list, int row);

// Fills the list with the definition's sign names, index 0 to NumberOfSigns - 1 ("no Name" for
// a missing sign).
void ShowSignNames(QListWidget& list, const TMapParameters& definition);

// The file dialogs of an editor's "Nahrát" and "Uložit": the action runs with the chosen name
// unless the dialog was cancelled; its error is shown in the error box.
void WithFileToOpen(const TFileType& type,
                    const std::function<void(const std::string&)>& action);
void WithFileToSave(const TFileType& type,
                    const std::function<void(const std::string&)>& action);

// A small disabled field whose background shows a colour.
class TColorSwatch final : public QFrame {
  Q_OBJECT

 public:
  explicit TColorSwatch(QWidget* parent);

  void SetColor(const TRGBColor& color);
  const TRGBColor& Color() const { return color_; }

 private:
  TRGBColor color_;
};

// Mime data of one text in one of the formats above.
QMimeData* TextMimeData(const QString& format, const QString& text);
// The text of that format, if the data carries it.
std::optional<QString> MimeText(const QMimeData* data, const QString& format);
// Mime data of a line moved inside `owner`, and the row it names when it comes from `owner`.
QMimeData* OwnLineMimeData(const QWidget* owner, int row);
std::optional<int> OwnLineRow(const QMimeData* data, const QWidget* owner);

// A list whose selected line can be dragged out as text of one format (sign names, titles).
class TDragSourceList final : public QListWidget {
  Q_OBJECT

 public:
  TDragSourceList(QString format, QWidget* parent);

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

 private:
  QString format_;
};

// A list whose lines are reordered by dragging one onto another; it may also take text of one
// more format (the draw order takes sign names). It changes no line itself: it tells its owner
// what was asked, and the owner changes its own list and shows it again.
class TLineList final : public QListWidget {
  Q_OBJECT

 public:
  // `textFormat`: the other format taken, or empty for none.
  TLineList(QWidget* parent, QString textFormat = QString());

 signals:
  // A line dragged onto another; both rows exist.
  void LineMoved(int from, int to);
  // Text dropped on the line `row`, or below the last line (row = count()).
  void TextDropped(const QString& text, int row);

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool Accepts(const QMimeData* data) const;

  QString textFormat_;
};

// A multi-line field of sign names, one per line, without word wrap. It takes drops of sign
// names only and appends each as a new last line; a name that a record file cannot hold is
// refused with a message.
class TNameLinesEdit final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TNameLinesEdit(QWidget* parent);

  // Appends the name as a new last line.
  void AppendName(const QString& name);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// Shows the fault in the error box and brings its control forward inside the dialog: its tab,
// the focus, and its text or faulty line selected.
void ShowFieldFault(QWidget& dialog, const TFieldFault& fault);
// Reads fields of the dialog; a refused field is shown as above and gives false.
bool ReadShowingFault(QWidget& dialog, const std::function<void()>& read);

}  // namespace ornavel
