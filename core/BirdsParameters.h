// The bird preferences: search length, one record per strategy and the recording options, and
// the ".mbpr" file that holds them. Birds keep references to their strategy's record and read
// it whenever they use a value, so the records are never replaced, only changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Strategies.h"
#include "core/Utilities.h"

namespace ornavel {

class TGeneralParameters {
 public:
  int32_t ticks = 0;  // search ticks per generation
  TRGBColor color;    // colour of the "all birds" series

  void Assign(const TGeneralParameters& source) { *this = source; }
  std::string WriteText() const;
  // Reads ticks and color; the first other token ends the reading.
  void ReadText(const std::string& text);
};

// The Hatchery record and the base of the others.
class TBirdParameters {
 public:
  virtual ~TBirdParameters() = default;

  double youngMean = 0;  // mean young on a patch of fitness 100
  int32_t maxDist = 0;   // flight range per leg along each axis; ≤ 0 acts as 1
  int32_t age = 0;       // a bird is removed after breeding in the generation it reaches this age
  TRGBColor color;

  void Assign(const TBirdParameters& source);
  virtual std::string WriteText() const;
  // Reads youngMean, maxDist, age and color and passes over every other entry, so the longer
  // records of the other strategies are readable too.
  virtual void ReadText(const std::string& text);

 protected:
  void WriteBird(TRecordWriter& writer) const;
};

// The Imprint record.
class TMemoryBirdParameters : public TBirdParameters {
 public:
  int32_t maxSigns = 0;  // memory capacity of birds created from now on

  void Assign(const TMemoryBirdParameters& source);
  std::string WriteText() const override;
  // The base pass over the whole text, then a second pass for maxSigns only.
  void ReadText(const std::string& text) override;

 protected:
  void WriteMemory(TRecordWriter& writer) const;
};

// The layout the Evo and ImprintProb records share.
class TMutatingBirdParameters : public TMemoryBirdParameters {
 public:
  double mutation = 0;  // probability of each mutation event

  void Assign(const TMutatingBirdParameters& source);
  std::string WriteText() const override;
  // The two passes of the memory record, then a third pass for mutation only.
  void ReadText(const std::string& text) override;

 protected:
  TMutatingBirdParameters() = default;
};

class TEvoBirdParameters final : public TMutatingBirdParameters {};

class TImprintProbBirdParameters final : public TMutatingBirdParameters {};

class TSaveParameters {
 public:
  bool save = false;  // record every generation
  bool saveMap = false;
  bool saveEvoBirds = false;
  bool saveHatcheryBirds = false;
  bool saveImprintBirds = false;
  bool saveImprintProbBirds = false;
  int32_t savingFrequency = 0;
  std::string filename;
  std::string folder;  // where the generation files go

  void Assign(const TSaveParameters& source) { *this = source; }
  // Raises Error naming filename or folder when it would not read back (RecordValueProblem).
  std::string WriteText() const;
  void ReadText(const std::string& text);
};

// Why a preferences file cannot hold the folder as its recording folder; empty when it can.
std::string RecordingFolderProblem(std::string_view folder);

class TPopulationParameters {
 public:
  TPopulationParameters() = default;
  TPopulationParameters(const TPopulationParameters&) = delete;
  TPopulationParameters& operator=(const TPopulationParameters&) = delete;

  TGeneralParameters General;
  TEvoBirdParameters Evo;
  TBirdParameters Hatchery;
  TMemoryBirdParameters Imprint;
  TImprintProbBirdParameters ImprintProb;
  TSaveParameters Save;

  // The record birds of the kind read.
  TBirdParameters& Strategy(TBirdKind kind);
  const TBirdParameters& Strategy(TBirdKind kind) const;

  void Assign(const TPopulationParameters& source);
  // Reads the sections of a ".mbpr" file into the existing records; sections may be missing,
  // repeated or in any order. Raises "Error occured while loading parameters"; sections read
  // before a failure stay applied.
  void LoadFromFile(const std::string& fileName);
  // LoadFromFile for a file the user chose. The reader passes over the sections it does not
  // know, so any text file would load as preferences that change nothing: a file without a
  // single section of them raises "Error occured while loading parameters" too.
  void LoadChosenFile(const std::string& fileName);
  // Raises the system's error when the file cannot be created, otherwise
  // "Error occured while saving parameters"; the previous file survives a failed save.
  void SaveToFile(const std::string& fileName) const;
  // The twelve lines of the file.
  std::string FileText() const;

 private:
  // LoadFromFile's reading; how many sections of preferences it read.
  int32_t ReadSections(const std::string& fileName);
};

}  // namespace ornavel
