/*
 * Stands in for every box the program asks: each call first runs one pending whileOpen action,
 * then records what was shown and takes the next queued answer of its kind. A missing answer is
 * logged in unanswered and the call returns a fallback value. TPromptScope installs a fresh
 * instance and puts the previous one back.
 */
#include "tests/gui/support/ScriptedPrompts.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

namespace ornavel::test {

namespace {

template <class T>
bool Take(std::deque<T>& answers, T& answer) {
  // An empty queue leaves answer untouched, so each caller's initial value is its fallback.
  if (answers.empty()) return false;
  answer = std::move(answers.front());
  answers.pop_front();
  return true;
}

}  // namespace

void TScriptedPrompts::RunWhileOpen() {
  std::function<void()> action;
  if (!Take(whileOpen, action)) return;
  // A modal box runs its own event loop: what the user does meanwhile arrives through it, and
  // objects freed later (deleteLater) at that level go before the box returns.
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    action();
    // Posted from inside the action, the quit comes after anything the action posted, so those run
    // first.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
  });
  loop.exec();
}

QString TScriptedPrompts::InputBox(const QString& caption, const QString& prompt,
                                   const QString& defaultText) {
  RunWhileOpen();
  inputCaptions << caption + "|" + prompt + "|" + defaultText;
  std::optional<QString> answer;
  if (!Take(inputs, answer)) unanswered << "input: " + caption;
  // A queued nullopt and an empty queue both return the default text; only the empty queue is
  // recorded as unanswered.
  return answer.value_or(defaultText);
}

void TScriptedPrompts::Message(const QString& text) {
  RunWhileOpen();
  messages << text;
}

void TScriptedPrompts::ErrorBox(const QString& text, const QString& details) {
  RunWhileOpen();
  errors << text;
  errorDetails << details;
}

bool TScriptedPrompts::Confirm(const QString& text) {
  RunWhileOpen();
  confirmations << text;
  bool answer = false;
  if (!Take(confirms, answer)) unanswered << "confirm: " + text;
  return answer;
}

bool TScriptedPrompts::Ask(const QString& text) {
  RunWhileOpen();
  questions << text;
  bool answer = false;
  if (!Take(yesNo, answer)) unanswered << "question: " + text;
  return answer;
}

QString TScriptedPrompts::NextFile(const QString& kind, const QString& filter,
                                   const QString& start, std::deque<QString>& answers) {
  RunWhileOpen();
  fileFilters << filter;
  fileStarts << start;
  QString answer;
  if (!Take(answers, answer)) unanswered << kind + ": " + filter;
  return answer;
}

QString TScriptedPrompts::OpenFileName(const QString& filter, const QString&,
                                       const QString& start) {
  return NextFile("open", filter, start, files);
}

QString TScriptedPrompts::SaveFileName(const QString& filter, const QString&,
                                       const QString& start) {
  // Example: with saveFiles {"out"} and files {"in"}, the first save gets "out" and the next gets
  // "in".
  return NextFile("save", filter, start, saveFiles.empty() ? files : saveFiles);
}

QString TScriptedPrompts::BrowseForFolder(const QString& title, const QString&, bool) {
  RunWhileOpen();
  folderTitles << title;
  QString answer;
  if (!Take(folders, answer)) unanswered << "folder: " + title;
  return answer;
}

std::optional<QColor> TScriptedPrompts::ChooseColor() {
  RunWhileOpen();
  std::optional<QColor> answer;
  if (!Take(colors, answer)) unanswered << "colour";
  return answer;
}

int TScriptedPrompts::ShowModal(QDialog& dialog) {
  RunWhileOpen();
  std::function<int(QDialog&)> handler;
  // An unscripted dialog is never shown and reports Rejected.
  if (!Take(dialogs, handler)) {
    unanswered << "dialog: " + dialog.windowTitle();
    return QDialog::Rejected;
  }
  return handler(dialog);
}

TPromptScope::TPromptScope() {
  auto prompts = std::make_unique<TScriptedPrompts>();
  // The raw pointer is taken before ownership moves into SetPrompts.
  prompts_ = prompts.get();
  previous_ = SetPrompts(std::move(prompts));
}

// Puts the previous prompts back; the ones this scope installed are no longer current.
TPromptScope::~TPromptScope() { SetPrompts(std::move(previous_)); }

}  // namespace ornavel::test
