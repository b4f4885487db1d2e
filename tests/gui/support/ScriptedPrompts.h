// Answers the program's boxes in place of a user: each box takes the next answer of its kind,
// and everything shown is recorded. A box asked without an answer left is recorded in
// `unanswered` and cancelled, so a test sees it instead of hanging on a modal box.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "ui/Prompts.h"

namespace ornavel::test {

class TScriptedPrompts final : public IPrompts {
 public:
  // nullopt cancels the box.
  std::deque<std::optional<QString>> inputs;
  std::deque<bool> confirms;
  // Yes (true) or No for the questions.
  std::deque<bool> yesNo;
  // Open and save dialogs alike; an empty name cancels.
  std::deque<QString> files;
  // Save dialogs take their answers from here while it holds any, so that a test can keep the
  // files it lets the program read apart from those it lets it write.
  std::deque<QString> saveFiles;
  std::deque<QString> folders;
  std::deque<std::optional<QColor>> colors;
  // Each handler plays the user of one modal dialog and returns QDialog::Accepted or Rejected.
  std::deque<std::function<int(QDialog&)>> dialogs;
  // What a user does behind the next boxes while they are open (a screen reader reaches the
  // windows a modal box blocks), one action per box of any kind. Each runs inside an event loop
  // of the box's own, as a real box's, before the box is answered.
  std::deque<std::function<void()>> whileOpen;

  QStringList messages;
  QStringList errors;
  QStringList errorDetails;    // the details of each error box, empty where it has none
  QStringList confirmations;   // texts of the confirmation boxes
  QStringList questions;       // texts of the yes-or-no boxes
  QStringList fileStarts;      // where every file dialog started
  QStringList inputCaptions;   // "caption|prompt|default" of every input box
  QStringList fileFilters;     // filter of every file dialog
  QStringList folderTitles;
  QStringList unanswered;      // boxes asked without a scripted answer

  QString InputBox(const QString& caption, const QString& prompt,
                   const QString& defaultText) override;
  void Message(const QString& text) override;
  void ErrorBox(const QString& text, const QString& details) override;
  bool Confirm(const QString& text) override;
  bool Ask(const QString& text) override;
  QString OpenFileName(const QString& filter, const QString& defaultSuffix,
                       const QString& start) override;
  QString SaveFileName(const QString& filter, const QString& defaultSuffix,
                       const QString& start) override;
  QString BrowseForFolder(const QString& title, const QString& initialFolder,
                          bool allowNewFolder) override;
  std::optional<QColor> ChooseColor() override;
  int ShowModal(QDialog& dialog) override;

 private:
  QString NextFile(const QString& kind, const QString& filter, const QString& start,
                   std::deque<QString>& answers);
  void RunWhileOpen();
};

// The Czech sentence an error box shows for a text the core raised.
inline QString CoreMessage(const QString& coreText) {
  return QString::fromStdString(UserMessage(coreText.toStdString()).text);
}

// Installs scripted prompts for its lifetime and restores the previous ones after.
class TPromptScope {
 public:
  TPromptScope();
  ~TPromptScope();
  TPromptScope(const TPromptScope&) = delete;
  TPromptScope& operator=(const TPromptScope&) = delete;

  TScriptedPrompts* operator->() { return prompts_; }
  TScriptedPrompts& operator*() { return *prompts_; }

 private:
  TScriptedPrompts* prompts_;
  std::unique_ptr<IPrompts> previous_;
};

}  // namespace ornavel::test
