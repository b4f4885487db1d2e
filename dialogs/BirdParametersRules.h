// Plain rules behind the bird preferences and add-birds dialogs: colours, the answer of the seed
// box, the recording folder and the strategy names.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "ui/Appearance.h"
#include "core/Birds.h"
#include "core/Utilities.h"

namespace ornavel {

// The seed an answer of the "Set Randseed..." box gives: a 32-bit integer, blanks around it
// allowed, taken as the generator's 32 bits (so -1 gives 4294967295); none for any other text.
std::optional<uint32_t> ParseRandSeed(const QString& answer);

// What the message that refuses a recording folder a preferences file cannot hold calls it.
inline const QString kRecordingFolderSubject = QStringLiteral("Název adresáře pro ukládání");

// Whether the folder exists and holds a file or folder whose name begins with "OV" (letter case
// included, as the recorder writes it): a recorded simulation would be mixed with a new one.
bool HasRecordingEntries(const QString& folder);

enum class TFolderChoice { Cancelled, Accepted, BadCharacters, RecordingPresent };
// What becomes of a folder the folder browser gave (empty when it was cancelled); the folder
// field takes it only when it is Accepted.
TFolderChoice JudgeChosenFolder(const QString& folder);

// The strategy whose name in the user interface equals the text exactly, if any.
std::optional<TBirdKind> StrategyFromName(const QString& name);

}  // namespace ornavel
