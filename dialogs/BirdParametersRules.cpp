/*
 * Turns dialog input into decisions: the seed box's text, a folder picked for recordings, and a
 * strategy caption. The dialogs act on the result.
 */
#include "dialogs/BirdParametersRules.h"

#include <QDir>

#include "ui/FieldRules.h"
#include "ui/Prompts.h"

namespace ornavel {

std::optional<uint32_t> ParseRandSeed(const QString& answer) {
  const std::optional<int32_t> value = ReadInteger(answer);
  if (!value) return std::nullopt;
  // A negative answer keeps its 32 bits under the conversion, so "-1" becomes 4294967295.
  return static_cast<uint32_t>(*value);
}

bool HasRecordingEntries(const QString& folder) {
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return false;
  // Hidden and system entries count too, and the match is case-sensitive, so "ov1" does not count
  // as a recording.
  const QDir::Filters filters =
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::CaseSensitive;
  return !dir.entryList({QStringLiteral("OV*")}, filters).isEmpty();
}

TFolderChoice JudgeChosenFolder(const QString& folder) {
  if (folder.isEmpty()) return TFolderChoice::Cancelled;
  // A folder the file cannot hold is refused before it is searched: no other folder name would
  // make it usable.
  if (!FitsRecord(folder)) return TFolderChoice::BadCharacters;
  // Only a folder whose name fits the record is searched.
  if (HasRecordingEntries(folder)) return TFolderChoice::RecordingPresent;
  return TFolderChoice::Accepted;
}

std::optional<TBirdKind> StrategyFromName(const QString& name) {
  for (const TBirdKind kind : kBirdKinds) {
    const std::string_view text = StrategyName(kind);
    // The comparison is exact, with no trimming and no case folding.
    if (name == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) return kind;
  }
  return std::nullopt;
}

}  // namespace ornavel
