#include "ScriptedPrompts.h"

#include <QDialog>

namespace ornavel::test {

namespace {

template <class T>
bool Take(std::deque<T>& answers, T& answer) {
  if (answers.empty()) return false;
  answer = std::move(answers.front());
  answers.pop_front();
  return true;
}

}  // namespace

QString TScriptedPrompts::InputBox(const QString& caption, const QString& prompt,
                                   const QString& defaultText) {
  inputCaptions << caption + "|" + prompt + "|" + defaultText;
  std::optional<QString> answer;
  if (!Take(inputs, answer)) unanswered << "input: " + caption;
  return answer.value_or(defaultText);
}

bool TScriptedPrompts::Confirm(const QString& text) {
  confirmations << text;
  bool answer = false;
  if (!Take(confirms, answer)) unanswered << "confirm: " + text;
  return answer;
}

QString TScriptedPrompts::NextFile(const QString& kind, const QString& filter) {
  fileFilters << filter;
  QString answer;
  if (!Take(files, answer)) unanswered << kind + ": " + filter;
  return answer;
}

QString TScriptedPrompts::OpenFileName(const QString& filter, const QString&) {
  return NextFile("open", filter);
}

QString TScriptedPrompts::SaveFileName(const QString& filter, const QString&) {
  return NextFile("save", filter);
}

QString TScriptedPrompts::BrowseForFolder(const QString& title, const QString&, bool) {
  folderTitles << title;
  QString answer;
  if (!Take(folders, answer)) unanswered << "folder: " + title;
  return answer;
}

std::optional<QColor> TScriptedPrompts::ChooseColor() {
  std::optional<QColor> answer;
  if (!Take(colors, answer)) unanswered << "colour";
  return answer;
}

int TScriptedPrompts::ShowModal(QDialog& dialog) {
  std::function<int(QDialog&)> handler;
  if (!Take(dialogs, handler)) {
    unanswered << "dialog: " + dialog.windowTitle();
    return QDialog::Rejected;
  }
  return handler(dialog);
}

TPromptScope::TPromptScope() {
  auto prompts = std::make_unique<TScriptedPrompts>();
  prompts_ = prompts.get();
  previous_ = SetPrompts(std::move(prompts));
}

TPromptScope::~TPromptScope() { SetPrompts(std::move(previous_)); }

}  // namespace ornavel::test
