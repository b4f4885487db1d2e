// The standard boxes of the program: input, message, error, confirmation, file, folder and
// colour, and the showing of a modal dialog. Windows ask through Prompts(), so that a test can
// answer in place of a user.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "app/Messages.h"

class QDialog;

namespace ornavel {

class IPrompts {
 public:
  virtual ~IPrompts() = default;

  // The text typed, or defaultText when the box is cancelled.
  virtual QString InputBox(const QString& caption, const QString& prompt,
                           const QString& defaultText) = 0;
  // An information box with OK.
  virtual void Message(const QString& text) = 0;
  // The standard error box: the message with OK, and the error's original text, when there is
  // one, behind the box's details.
  virtual void ErrorBox(const QString& text, const QString& details = QString()) = 0;
  // A warning with OK and Cancel; true for OK.
  virtual bool Confirm(const QString& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool Ask(const QString& text) = 0;
  // A file to open, or empty when cancelled. The dialog starts in the folder `start`.
  virtual QString OpenFileName(const QString& filter, const QString& defaultSuffix,
                               const QString& start) = 0;
  // A file to save, asking before an existing file is overwritten; empty when cancelled. The
  // dialog starts at `start`: a folder, or a folder and the name it offers.
  virtual QString SaveFileName(const QString& filter, const QString& defaultSuffix,
                               const QString& start) = 0;
  // A folder, or empty when cancelled.
  virtual QString BrowseForFolder(const QString& title, const QString& initialFolder,
                                  bool allowNewFolder) = 0;
  // A colour, or none when cancelled.
  virtual std::optional<QColor> ChooseColor() = 0;
  // Shows the dialog modally and returns QDialog::Accepted or QDialog::Rejected.
  virtual int ShowModal(QDialog& dialog) = 0;
};

// The prompts in use: the real boxes unless SetPrompts replaced them.
IPrompts& Prompts();
// Puts other prompts in place (tests) and returns the previous ones.
std::unique_ptr<IPrompts> SetPrompts(std::unique_ptr<IPrompts> prompts);

// The Czech message a user reads for an error (see app/Messages.h).
QString ErrorText(const std::exception& error, const TMessageContext& context = {});
// The error box for an error: its Czech message, its original text in the details.
void ShowError(const std::exception& error, const TMessageContext& context = {});

// Runs an action of the user-interface thread; an error ends it and is shown in the error box,
// also one that is no standard exception.
template <class Action>
void ShowingErrors(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowError(error);
  } catch (...) {
    Prompts().ErrorBox(QStringLiteral("Neznámá chyba."));
  }
}

// An integer typed into a box: optional sign and decimal digits, surrounding blanks allowed;
// none when the text is no such number.
std::optional<int32_t> ReadInteger(const QString& text);

}  // namespace ornavel
