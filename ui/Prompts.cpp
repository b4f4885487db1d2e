/*
 * Implements the program's prompts with the toolkit's standard dialogs and keeps the one IPrompts
 * object in use, which Prompts() hands out and SetPrompts swaps. The desktop prompts parent each
 * box to the active window and title it with the application's display name. Both file boxes share
 * one dialog routine that differs only in its accept and file modes. The free functions below turn
 * an exception into the user's message through UserMessage and read typed integers through
 * TryStrToInt.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "core/Utilities.h"

namespace ornavel {

namespace {

// The window active when a box opens owns it; with no active window the box has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }

QString Title() { return QApplication::applicationDisplayName(); }

class TDesktopPrompts final : public IPrompts {
 public:
  QString InputBox(const QString& caption, const QString& prompt,
                   const QString& defaultText) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled box hands back defaultText rather than an empty string, so callers receive their
    // own offer unchanged.
    return ok ? text : defaultText;
  }

  void Message(const QString& text) override {
    QMessageBox::information(Owner(), Title(), text);
  }

  void ErrorBox(const QString& text, const QString& details) override {
    // A box built as an object rather than through the static helper, because only an instance can
    // carry detailed text; empty details leave the details area out.
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok, Owner());
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
  }

  bool Confirm(const QString& text) override {
    // Cancel is the default button, so pressing Enter on the warning does not confirm it.
    return QMessageBox::warning(Owner(), Title(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
  }

  bool Ask(const QString& text) override {
    // Unlike Confirm, Yes is the default button here.
    return QMessageBox::question(Owner(), Title(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
  }

  QString OpenFileName(const QString& filter, const QString& defaultSuffix,
                       const QString& start) override {
    return RunFileDialog(QFileDialog::AcceptOpen, filter, defaultSuffix, start);
  }

  QString SaveFileName(const QString& filter, const QString& defaultSuffix,
                       const QString& start) override {
    return RunFileDialog(QFileDialog::AcceptSave, filter, defaultSuffix, start);
  }

  QString BrowseForFolder(const QString& title, const QString& initialFolder,
                          bool /*allowNewFolder*/) override {
    // Qt's folder dialog always offers a new folder.
    return QFileDialog::getExistingDirectory(Owner(), title, initialFolder,
                                             QFileDialog::ShowDirsOnly);
  }

  std::optional<QColor> ChooseColor() override {
    // The dialog starts on white; an invalid colour is how a cancel comes back.
    const QColor color = QColorDialog::getColor(Qt::white, Owner());
    if (!color.isValid()) return std::nullopt;
    return color;
  }

  int ShowModal(QDialog& dialog) override { return dialog.exec(); }

 private:
  static QString RunFileDialog(QFileDialog::AcceptMode mode, const QString& filter,
                               const QString& defaultSuffix, const QString& start) {
    // An empty start opens the dialog in the process's current folder.
    QFileDialog dialog(Owner(), QString(), start.isEmpty() ? QDir::currentPath() : start, filter);
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file, while saving accepts any name; the dialog appends the
    // default suffix to a name typed without one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A rejected dialog or an empty selection yields an empty string, which callers read as a
    // cancel; otherwise only the first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
  }
};

// The function-local static is created on first use, so the desktop prompts exist before any
// caller needs them. Returning a reference to the pointer lets SetPrompts replace the object in
// place.
std::unique_ptr<IPrompts>& Current() {
  static std::unique_ptr<IPrompts> prompts = std::make_unique<TDesktopPrompts>();
  return prompts;
}

}  // namespace

IPrompts& Prompts() { return *Current(); }

std::unique_ptr<IPrompts> SetPrompts(std::unique_ptr<IPrompts> prompts) {
  // The old prompts are moved out before the new ones go in, and the caller then owns them, so a
  // test can restore them with a second SetPrompts.
  std::unique_ptr<IPrompts> previous = std::move(Current());
  Current() = std::move(prompts);
  return previous;
}

std::optional<int32_t> ReadInteger(const QString& text) {
  int32_t value = 0;
  // Surrounding blanks are trimmed before TryStrToInt parses the text, and its failure yields none
  // rather than zero, so "0" and "abc" stay distinct.
  if (!TryStrToInt(text.trimmed().toStdString(), value)) return std::nullopt;
  return value;
}

QString ErrorText(const std::exception& error, const TMessageContext& context) {
  return QString::fromStdString(UserMessage(error, context).text);
}

void ShowError(const std::exception& error, const TMessageContext& context) {
  // A single UserMessage call supplies both the user's text and the details shown behind the box.
  const TUserMessage message = UserMessage(error, context);
  Prompts().ErrorBox(QString::fromStdString(message.text), QString::fromStdString(message.details));
}

}  // namespace ornavel
