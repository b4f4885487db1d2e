// Rules every dialog applies to what is typed into it: texts that the record files can hold,
// and faults that name the control holding the text, so that the dialog can bring it forward.
#pragma once

#include <QString>
#include <string>

#include "core/Utilities.h"
#include "app/Messages.h"

namespace ornavel {

// Whether a record file gives the text back whole as a plain value: a blank, a tab, a line end
// and the characters ; = # [ ] end a value early. An empty text fits.
bool FitsRecord(const QString& text);
// "<subject> nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]".
QString RecordCharactersMessage(const QString& subject);

// A real number as a user typed it, for the number parser: a Czech decimal comma ("2,5") stands
// for the point that the files use. Any other text is passed on as typed, so that a refusal
// quotes it unchanged.
std::string TypedReal(const QString& text);

// A value of a dialog that cannot become part of its result. `field` is the object name of the
// control that holds it; `line` the faulty line of a multi-line control, or -1.
class TFieldFault : public TUserError {
 public:
  TFieldFault(const QString& message, QString field, int line = -1);
  // A value the core refused, told in the core's message.
  TFieldFault(const TUserMessage& message, QString field);
  const QString& Field() const { return field_; }
  int Line() const { return line_; }

 private:
  QString field_;
  int line_;
};

// The text as record text; raises TFieldFault (the subject's message, the field) when a record
// file could not hold it.
std::string RecordValue(const QString& text, const QString& subject, const QString& field);

}  // namespace ornavel
