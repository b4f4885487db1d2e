/*
 * Checks typed text against what record files can hold and prepares typed real numbers for
 * parsing. Faults carry the control's object name, so a dialog can bring that control forward.
 */
#include "ui/FieldRules.h"

#include <QStringList>
#include <utility>

namespace ornavel {

bool FitsRecord(const QString& text) {
  return FitsRecordValue(text.toStdString());
}

QString RecordCharactersMessage(const QString& subject) {
  QStringList characters;
  for (const char c : kRecordBreakingCharacters) {
    // The blank is left out of the list because the message already names it in words.
    if (c != ' ') characters << QString(QChar(c));
  }
  return QStringLiteral("%1 nesmí obsahovat mezeru, tabulátor ani znaky %2")
      .arg(subject, characters.join(' '));
}

std::string TypedReal(const QString& text) {
  const std::string typed = text.toStdString();
  // Only a text with exactly one comma and no point is rewritten, so "1,000.5" and "1,2,3" pass
  // through unchanged.
  if (text.count(',') != 1 || text.contains('.')) return typed;
  std::string pointed = typed;
  pointed[pointed.find(',')] = '.';
  double value = 0;
  // Example: "2,5" becomes "2.5", while "a,b" fails to parse and stays "a,b".
  return TryStrToFloat(pointed, value) ? pointed : typed;
}

TFieldFault::TFieldFault(const QString& message, QString field, int line)
    : TUserError(message.toStdString()), field_(std::move(field)), line_(line) {}

TFieldFault::TFieldFault(const TUserMessage& message, QString field)
    : TUserError(message), field_(std::move(field)), line_(-1) {}

std::string RecordValue(const QString& text, const QString& subject, const QString& field) {
  if (!FitsRecord(text)) throw TFieldFault(RecordCharactersMessage(subject), field);
  return text.toStdString();
}

}  // namespace ornavel
