/*
 * Turns each preferences record into key-value text and back, and joins the records into a file of
 * named sections. Each WriteText chains calls on a TRecordWriter, and the derived bird records
 * extend the base text through the protected WriteBird and WriteMemory helpers, so keys keep one
 * order. Each ReadText gives ReadRecordKeys a callback that sets the field its key names; a
 * derived record first runs its parent's reading and then a further pass for its own key.
 * TPopulationParameters picks a bird record by kind through Strategy, and its loader matches
 * section names to records.
 */
#include "core/BirdsParameters.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace ornavel {

namespace {

const char kParseError[] = "Error while parsing parameters";
const char kLoadError[] = "Error occured while loading parameters";
const char kSaveError[] = "Error occured while saving parameters";

// Takes the reader's colour as the 32-bit colour reference that WriteText stores through
// ToColorRef.
void ReadColor(TRecordReader& reader, TRGBColor& color) {
  color.SetColorRef(static_cast<uint32_t>(reader.ColorRef()));
}

}  // namespace

// --- TGeneralParameters ---------------------------------------------------------------------

std::string TGeneralParameters::WriteText() const {
  return TRecordWriter().Integer("ticks", ticks).Integer("color", color.ToColorRef()).Text();
}

void TGeneralParameters::ReadText(const std::string& text) {
  // Unlike the bird records, whose callbacks always return true, this callback returns false for
  // an unknown key, and that is what stops the reading.
  ReadRecordKeys(text, kParseError, [this](TRecordReader& r) {
    if (r.Is("ticks")) {
      ticks = r.Integer();
    } else if (r.Is("color")) {
      ReadColor(r, color);
    } else {
      return false;
    }
    return true;
  });
}

// --- TBirdParameters ------------------------------------------------------------------------

void TBirdParameters::Assign(const TBirdParameters& source) {
  youngMean = source.youngMean;
  maxDist = source.maxDist;
  age = source.age;
  color = source.color;
}

// The common start of every bird record's text. Derived writers append their keys after these
// four, so a base reader finds the same keys in any strategy's text.
void TBirdParameters::WriteBird(TRecordWriter& writer) const {
  writer.Real("youngMean", youngMean)
      .Integer("maxDist", maxDist)
      .Integer("age", age)
      .Integer("color", color.ToColorRef());
}

std::string TBirdParameters::WriteText() const {
  TRecordWriter writer;
  WriteBird(writer);
  return writer.Text();
}

void TBirdParameters::ReadText(const std::string& text) {
  ReadRecordKeys(text, kParseError, [this](TRecordReader& r) {
    if (r.Is("youngMean")) {
      youngMean = r.Real();
    } else if (r.Is("maxDist")) {
      maxDist = r.Integer();
    } else if (r.Is("age")) {
      age = r.Integer();
    } else if (r.Is("color")) {
      ReadColor(r, color);
    }
    return true;
  });
}

// --- TMemoryBirdParameters ------------------------------------------------------------------

void TMemoryBirdParameters::Assign(const TMemoryBirdParameters& source) {
  // Base fields first, then this record's own.
  TBirdParameters::Assign(source);
  maxSigns = source.maxSigns;
}

void TMemoryBirdParameters::WriteMemory(TRecordWriter& writer) const {
  WriteBird(writer);
  writer.Integer("maxSigns", maxSigns);
}

std::string TMemoryBirdParameters::WriteText() const {
  TRecordWriter writer;
  WriteMemory(writer);
  return writer.Text();
}

void TMemoryBirdParameters::ReadText(const std::string& text) {
  // This is a qualified call, so the base reading runs without dispatching back into this
  // override. The second pass then picks up the maxSigns that the first pass skipped.
  TBirdParameters::ReadText(text);
  ReadRecordKeys(text, kParseError, [this](TRecordReader& r) {
    if (r.Is("maxSigns")) maxSigns = r.Integer();
    return true;
  });
}

// --- TMutatingBirdParameters ----------------------------------------------------------------

void TMutatingBirdParameters::Assign(const TMutatingBirdParameters& source) {
  TMemoryBirdParameters::Assign(source);
  mutation = source.mutation;
}

std::string TMutatingBirdParameters::WriteText() const {
  // The key order is youngMean, maxDist, age, color, maxSigns, then mutation last.
  TRecordWriter writer;
  WriteMemory(writer);
  writer.Real("mutation", mutation);
  return writer.Text();
}

void TMutatingBirdParameters::ReadText(const std::string& text) {
  // Runs the base pass and the memory pass; with this third pass, the text is walked three times.
  TMemoryBirdParameters::ReadText(text);
  ReadRecordKeys(text, kParseError, [this](TRecordReader& r) {
    if (r.Is("mutation")) mutation = r.Real();
    return true;
  });
}

// --- TSaveParameters ------------------------------------------------------------------------

namespace {

// Every key of the save record, in WriteText's order. The same list goes to Name, String and
// RecordValueProblem together with the filename and folder values.
constexpr std::array<std::string_view, 9> kSaveKeys = {"save",
                                                       "saveMap",
                                                       "saveEvoBirds",
                                                       "saveHatcheryBirds",
                                                       "saveImprintBirds",
                                                       "saveImprintProbBirds",
                                                       "savingFrequency",
                                                       "filename",
                                                       "folder"};

}  // namespace

std::string RecordingFolderProblem(std::string_view folder) {
  // Checks the folder against the same key list that WriteText's Name call for folder receives.
  return RecordValueProblem(folder, kSaveKeys);
}

std::string TSaveParameters::WriteText() const {
  return TRecordWriter()
      .Boolean("save", save)
      .Boolean("saveMap", saveMap)
      .Boolean("saveEvoBirds", saveEvoBirds)
      .Boolean("saveHatcheryBirds", saveHatcheryBirds)
      .Boolean("saveImprintBirds", saveImprintBirds)
      .Boolean("saveImprintProbBirds", saveImprintProbBirds)
      .Integer("savingFrequency", savingFrequency)
      .Name("filename", filename, kSaveKeys)
      .Name("folder", folder, kSaveKeys)
      .Text();
}

void TSaveParameters::ReadText(const std::string& text) {
  ReadRecordKeys(text, kParseError, [this](TRecordReader& r) {
    // Rebuilt for every key. It points into this object, so the loop can set whichever flag the
    // key names.
    const std::pair<const char*, bool*> flags[] = {
        {"save", &save},
        {"saveMap", &saveMap},
        {"saveEvoBirds", &saveEvoBirds},
        {"saveHatcheryBirds", &saveHatcheryBirds},
        {"saveImprintBirds", &saveImprintBirds},
        {"saveImprintProbBirds", &saveImprintProbBirds},
    };
    // A matched flag returns at once; the other keys are tried only when no flag matched.
    for (const auto& [key, flag] : flags) {
      if (r.Is(key)) {
        *flag = r.Boolean();
        return true;
      }
    }
    if (r.Is("savingFrequency")) {
      savingFrequency = r.Integer();
    } else if (r.Is("filename")) {
      filename = r.String(kSaveKeys);
    } else if (r.Is("folder")) {
      folder = r.String(kSaveKeys);
    }
    // Unknown keys are passed over rather than ending the reading.
    return true;
  });
}

// --- TPopulationParameters ------------------------------------------------------------------

const TBirdParameters& TPopulationParameters::Strategy(TBirdKind kind) const {
  switch (kind) {
    case TBirdKind::Evo:
      return Evo;
    case TBirdKind::Hatchery:
      return Hatchery;
    case TBirdKind::Imprint:
      return Imprint;
    case TBirdKind::ImprintProb:
      return ImprintProb;
  }
  // Reached only for a kind value outside the four enumerators; such a value reads the Hatchery
  // record.
  return Hatchery;
}

TBirdParameters& TPopulationParameters::Strategy(TBirdKind kind) {
  // The const overload does the choosing. Casting its result back is sound because *this is not
  // const here.
  return const_cast<TBirdParameters&>(std::as_const(*this).Strategy(kind));
}

void TPopulationParameters::Assign(const TPopulationParameters& source) {
  // Guards against self-assignment. Each Assign below copies into the existing members, so their
  // addresses do not change.
  if (&source == this) return;
  General.Assign(source.General);
  Evo.Assign(source.Evo);
  Hatchery.Assign(source.Hatchery);
  Imprint.Assign(source.Imprint);
  ImprintProb.Assign(source.ImprintProb);
  Save.Assign(source.Save);
}

std::string TPopulationParameters::FileText() const {
  std::vector<std::pair<std::string, std::string>> records;
  records.emplace_back("GeneralParameters", General.WriteText());
  // One section per strategy, in kBirdKinds order, between the general and save sections. Its name
  // comes from StrategyTexts, the same lookup ReadSections matches against.
  for (TBirdKind kind : kBirdKinds) {
    records.emplace_back(StrategyTexts(kind).section, Strategy(kind).WriteText());
  }
  records.emplace_back("SaveParameters", Save.WriteText());
  return FormatRecordPairs(records);
}

void TPopulationParameters::LoadFromFile(const std::string& fileName) {
  // The count of sections read is dropped, so a file without any of them loads without error and
  // changes nothing.
  ReadSections(fileName);
}

void TPopulationParameters::LoadChosenFile(const std::string& fileName) {
  if (ReadSections(fileName) == 0) throw Error(kLoadError);
}

int32_t TPopulationParameters::ReadSections(const std::string& fileName) {
  int32_t read = 0;
  try {
    // Each name is tested against every section in turn. A repeated section is read and counted
    // again, and its later values win; an unknown name counts nothing.
    ForEachRecordPair(fileName, [&](const std::string& name, const std::string& record) {
      if (name == "GeneralParameters") {
        General.ReadText(record);
        ++read;
      }
      for (TBirdKind kind : kBirdKinds) {
        if (name == StrategyTexts(kind).section) {
          Strategy(kind).ReadText(record);
          ++read;
        }
      }
      if (name == "SaveParameters") {
        Save.ReadText(record);
        ++read;
      }
    });
  } catch (const Error&) {
    throw Error(kLoadError);
  }
  return read;
}

void TPopulationParameters::SaveToFile(const std::string& fileName) const {
  // Created outside the try, so that its own error is not replaced by the save text.
  TSafeFile file(fileName);  // a file that cannot be created gives the system's error
  try {
    // FileText runs inside the try, so an Error raised by a record's WriteText, such as Save's
    // Name check on filename or folder, also becomes the save error.
    file.Write(FileText());
    // Commit comes only after the whole text has been written.
    file.Commit();
  } catch (const Error&) {
    throw Error(kSaveError);
  }
}

}  // namespace ornavel
