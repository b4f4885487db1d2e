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
    if (c != ' ') characters << QString(QChar(c));
  }
  return QStringLiteral("%1 nesmí obsahovat mezeru, tabulátor ani znaky %2")
      .arg(subject, characters.join(' '));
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
