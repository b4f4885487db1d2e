/*
 * Drives each reader of the core with fuzzed bytes. Each entry point first writes the bytes to a
 * per-process scratch folder or passes them as record text. An Error from the first read is a
 * refusal and ends the case. Anything the readers accept must then save, reload and save again to
 * the same result. Several targets go on to use what was read: a script is generated on a small
 * fixed definition, preferences fly birds on a 3 x 3 map, and a generation runs one model step. A
 * broken promise is raised as TFinding, and Targets lists the entry points by name.
 */
#include "fuzz/FuzzReaders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/BirdScenarios.h"
#include "core/Birds.h"
#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "tests/support/MapScenarios.h"
#include "core/Model.h"
#include "core/Utilities.h"

namespace ornavel::fuzz {

namespace {

// Turns a failed check into a TFinding that carries the given message.
void Require(bool condition, const std::string& broken) {
  if (!condition) throw TFinding(broken);
}

// A folder of this process for the files the readers take, removed at exit. The name is never
// freed, so that the removal at exit can still read it.
const std::string& ScratchFolder() {
  // The lambda runs only once, so every call shares one folder and the atexit hook is registered
  // once.
  static const std::string* folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "ornavel-fuzz-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no scratch folder");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    // The trailing slash lets ScratchFile append a bare file name.
    return new std::string(name + "/");
  }();
  return *folder;
}

std::string ScratchFile(const char* name) {
  return ScratchFolder() + name;
}

std::string WriteScratch(const char* name, std::string_view bytes) {
  const std::string file = ScratchFile(name);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + file);
  // Empty input skips fwrite and still produces an empty file. The write result is checked only
  // after fclose, so the file is closed on both paths.
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + file);
  return file;
}

std::string ReadScratch(const char* name) {
  // Reads back at most 1 << 30 bytes.
  return ReadRegularFile(ScratchFile(name), 1 << 30);
}

// Reads a record kind from the text; what it reads, its writer must write, and what is written
// must read back into the same text. (A writer refuses only values a user gave.)
template <class Record, class Read, class Write>
void CheckRecordRoundTrip(const char* kind, const std::string& text, Read read, Write write) {
  Record first;
  try {
    read(first, text);
  } catch (const Error&) {
    // A refusal by the reader is allowed and is not a finding.
    return;
  }
  std::string written;
  try {
    written = write(first);
  } catch (const Error& e) {
    throw TFinding(std::string(kind) + " cannot write what it read: " + e.what());
  }
  Record second;
  try {
    read(second, written);
  } catch (const Error& e) {
    throw TFinding(std::string(kind) + " cannot read what it wrote: " + written + " (" + e.what() +
                   ")");
  }
  // The reference is the first written text, not the input, because the input may express the same
  // record in another form.
  Require(write(second) == written, std::string(kind) + " reads back different: " + written);
}

template <class Record>
void CheckBirdRecord(const char* kind, const std::string& text) {
  CheckRecordRoundTrip<Record>(
      kind, text, [](Record& r, const std::string& t) { r.ReadText(t); },
      [](const Record& r) { return r.WriteText(); });
}

template <class Record>
void CheckMapRecord(const char* kind, const std::string& text) {
  CheckRecordRoundTrip<Record>(
      kind, text, [](Record& r, const std::string& t) { r.ParseRecord(t); },
      [](const Record& r) { return r.FormatRecord(); });
}

// A list file that reads must be written, and read back into the same file.
template <class List>
void CheckListFile(std::string_view bytes) {
  List list;
  try {
    list.LoadFromFile(WriteScratch("list", bytes));
  } catch (const Error&) {
    return;
  }
  // Only the first load may refuse. Any error from saving or reloading what was read propagates
  // and ends the run.
  list.SaveToFile(ScratchFile("list-written"));
  List again;
  again.LoadFromFile(ScratchFile("list-written"));
  again.SaveToFile(ScratchFile("list-again"));
  // Compares two written files, not the fuzzed bytes, for the same reason the record check does.
  Require(ReadScratch("list-again") == ReadScratch("list-written"),
          "a list file reads back different");
}

// Landscape types every fuzzed script may name: a spot type with its own spot map, a rectangle
// cut at random from a fixed rectangle reaching outside the map, and a spot type that inherits.
std::unique_ptr<TMapParameters> ScriptDefinition() {
  test::DefinitionBuilder definition(8, 6);
  definition.Sign("a", TRGBColor(255, 0, 0)).Sign("b", std::nullopt, TSignCategory::Sub);
  for (const char* record :
       {"title=a; shape=spot; attitudeMin=1; attitudeMax=255; generateSpotMap=-1; "
        "propertiesPositive=[a];",
        "title=b; shape=rectangle; meanX=3; meanY=2; variance=2; left=-3; top=2; right=20; "
        "bottom=9; coordinatesSetted=-1; generateCoordinates=-1; conditionsNegative=[a]; "
        "propertiesPositive=[b];",
        "title=c; shape=spot; attitudeMin=100; attitudeMax=200; propertiesNegative=[a b];"}) {
    TLandscapeType type;
    // Fixed records; they must parse for any case to be generated.
    type.ParseRecord(record);
    definition.Landscape(type);
  }
  return definition.Build();
}

// Placements a generation of the tree would make, up to the limit.
int64_t Placements(const TScriptNode& root, int64_t limit) {
  // Counts placements iteratively, multiplying each child's count by its parent's. For example,
  // root → "3 a" → "4 b" gives 3 + 12 = 15. Negative counts count as zero. A subtree is not
  // expanded once one placement figure exceeds the limit, and the loop stops as soon as the total
  // does, so a huge script is rejected cheaply.
  int64_t total = 0;
  std::vector<std::pair<const TScriptNode*, int64_t>> pending{{&root, 1}};
  while (!pending.empty() && total <= limit) {
    const auto [node, times] = pending.back();
    pending.pop_back();
    for (const TScriptNode* child = node->FirstChild; child; child = child->NextSibling) {
      const int64_t placed = times * std::max<int64_t>(child->Count, 0);
      total += placed;
      if (placed > 0 && placed <= limit) pending.emplace_back(child, placed);
    }
  }
  return total;
}

void GenerateOnASmallMap(const TScriptNode& script) {
  // Scripts that would place more than 20000 items are skipped to keep each case fast.
  if (Placements(script, 20000) > 20000) return;
  std::unique_ptr<TMapParameters> parameters = ScriptDefinition();
  // A clone is installed, so the caller's root stays with the caller.
  parameters->SetScript(script.Clone());
  Tmap map(parameters.get());
  try {
    map.GenerateLandscape();
  } catch (const Error&) {
    return;  // a node names no landscape type
  }
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    for (int32_t y = 0; y < map.SizeY(); ++y) {
      // Every sign byte of every field is checked after generation.
      for (int32_t s = 0; s < map.NumberOfSigns(); ++s) {
        Require(map.SignAt({x, y}, s) <= 1, "generation left a sign byte other than 0 or 1");
      }
    }
  }
}

void CheckLoadedMap(const Tmap& map, const TMapParameters& parameters) {
  // A map that loads must still fit the size limits, and its definition must agree with its
  // dimensions and sign count.
  Require(MapSizeFits(map.SizeX(), map.SizeY(), map.NumberOfSigns()), "a map beyond the limits");
  Require(parameters.MapSizeX() == map.SizeX() && parameters.MapSizeY() == map.SizeY() &&
              parameters.NumberOfSigns() == map.NumberOfSigns(),
          "the definition does not follow the loaded map");
}

// The model the generation files are read into: a 20 x 15 map of five signs, as the golden
// recording has.
TModel& GenerationModel() {
  // Built once and reused. Generation calls Reset before each load, so inputs do not leak into one
  // another.
  static TModel* model = [] {
    auto* m = new TModel;
    test::DefinitionBuilder definition(20, 15);
    for (const char* sign : {"a", "b", "c", "d", "e"}) definition.Sign(sign);
    m->MapParameters().Assign(*definition.Build());
    m->CreateMap();
    // Field (1, 2) gets fitness 7 + 6 = 13 and carries sign 0, because (1 + 2 + 0) % 3 is 0.
    test::FillMap(
        *m->GetMap(), [](TPoint p) { return (p.x * 7 + p.y * 3) % 101; },
        [](TPoint p, int32_t s) { return (p.x + p.y + s) % 3 == 0; });
    m->PopulationParameters().General.ticks = 3;
    test::SetEveryStrategy(
        m->PopulationParameters(),
        {.youngMean = 1, .maxDist = 3, .age = 2, .maxSigns = 3, .mutation = 0.3});
    return m;
  }();
  return *model;
}

std::string AllBirdLines(TModel& model) {
  std::string lines;
  // Concatenates in kBirdKinds order, so two models with the same birds yield the same text.
  for (TBirdKind kind : kBirdKinds) lines += model.WriteBirds(kind);
  return lines;
}

void CheckNests(TModel& model) {
  // Rewind must come first so that Next starts from the first bird; Next returns nullptr after the
  // last.
  model.Birds().Rewind();
  while (TBird* bird = model.Birds().Next()) {
    // Each bird must be nested, and the map cell at its position must point back to that bird.
    Require(bird->Nested() && model.GetMap()->BirdAt(bird->GetPosition()) == bird,
            "a bird read from a generation file does not hold its nest");
  }
}

}  // namespace

void RecordText(std::string_view bytes) {
  // Each kind catches its own refusal, so every kind sees the same text whatever the others do.
  const std::string text(bytes);
  CheckMapRecord<TSignVisualization>("sign", text);
  CheckMapRecord<TLandscapeType>("landscape type", text);
  CheckMapRecord<TFitnessModificator>("fitness modificator", text);
  CheckMapRecord<TGeneralMapParameters>("general parameters", text);
  CheckBirdRecord<TGeneralParameters>("general bird parameters", text);
  CheckBirdRecord<TBirdParameters>("Hatchery parameters", text);
  CheckBirdRecord<TMemoryBirdParameters>("Imprint parameters", text);
  CheckBirdRecord<TEvoBirdParameters>("Evo parameters", text);
  CheckBirdRecord<TImprintProbBirdParameters>("ImprintProb parameters", text);
  CheckBirdRecord<TSaveParameters>("save parameters", text);
}

void Preferences(std::string_view bytes) {
  TPopulationParameters read;
  try {
    read.LoadFromFile(WriteScratch("p.mbpr", bytes));
  } catch (const Error&) {
    return;
  }
  read.SaveToFile(ScratchFile("written.mbpr"));
  TPopulationParameters again;
  again.LoadFromFile(ScratchFile("written.mbpr"));
  // The two in-memory texts are compared, not the files.
  Require(again.FileText() == read.FileText(), "preferences read back different");

  // Any values read drive the birds without harm: a huge maxSigns, a range or age of any size.
  static const std::unique_ptr<TMapParameters> definition =
      test::DefinitionBuilder(3, 3).Sign("a").Sign("b").Build();
  Tmap map(definition.get());
  // A single field with sign 0 and fitness 100 gives the birds something to choose.
  map.SetSignAt({1, 1}, 0, 1);
  map.SetFitnessAt({1, 1}, 100);
  // A fixed seed makes the flight repeatable for the same input.
  RandSeed = 1;
  for (TBirdKind kind : kBirdKinds) {
    std::unique_ptr<TBird> bird = CreateBird(kind, &map, read);
    // A kind that cannot place its first bird is skipped; the other kinds still run.
    if (!bird->PlaceInitially()) continue;
    std::unique_ptr<TBird> young = bird->CreateYoung();
    for (int32_t tick = 1; tick <= 4; ++tick) {
      // Over four ticks the young flies only while it does not want to nest.
      if (!young->WantsToNest(tick)) young->Fly(tick);
    }
    Require(map.IsInside(young->GetPosition()), "a young flew off the map");
  }
}

void Signs(std::string_view bytes) {
  CheckListFile<TSignVisualizationsList>(bytes);
}

void Landscapes(std::string_view bytes) {
  CheckListFile<TLandscapeTypesList>(bytes);
}

void Fitness(std::string_view bytes) {
  CheckListFile<TFitnessModificatorsList>(bytes);
}

void General(std::string_view bytes) {
  TGeneralMapParameters read;
  try {
    read.LoadFromFile(WriteScratch("g.mmcr", bytes));
  } catch (const Error&) {
    return;
  }
  // Checked before saving, so a read that exceeds the limits is reported as itself.
  Require(MapSizeFits(read.MapSizeX, read.MapSizeY, read.NumberOfSigns),
          "a general file asks for a map beyond the limits");
  read.SaveToFile(ScratchFile("written.mmcr"));
  TGeneralMapParameters again;
  again.LoadFromFile(ScratchFile("written.mmcr"));
  // Compared field by field: a name read may be one that only its relative form can be written.
  const auto fields = [](const TGeneralMapParameters& g) {
    return std::make_tuple(g.MapSizeX, g.MapSizeY, g.MaxNestCnt, g.NumberOfSigns, g.ScriptFileName,
                           g.SignsFileName, g.FitnessFileName, g.LandscapesFileName);
  };
  Require(fields(again) == fields(read), "a general file reads back different");
}

void Script(std::string_view bytes) {
  TScriptNode root;
  try {
    root.LoadFromFile(WriteScratch("s.mmcs", bytes));
  } catch (const Error&) {
    return;
  }
  root.SaveToFile(ScratchFile("written.mmcs"));
  TScriptNode again;
  again.LoadFromFile(ScratchFile("written.mmcs"));
  again.SaveToFile(ScratchFile("again.mmcs"));
  Require(ReadScratch("again.mmcs") == ReadScratch("written.mmcs"),
          "a script reads back different");
  // Generation runs only after the round trip has passed.
  GenerateOnASmallMap(root);
}

void MapFile(std::string_view bytes) {
  TMapParameters parameters;
  Tmap map(&parameters);
  try {
    map.LoadFromFile(WriteScratch("m.mmap", bytes));
  } catch (const Error&) {
    return;
  }
  CheckLoadedMap(map, parameters);
  TBitmap fitness;
  // Drawing exercises the map's data beyond plain loading; the bitmap is then discarded.
  map.DrawFitness(fitness, 2);
  map.SaveToFile(ScratchFile("written.mmap"));
  TMapParameters againParameters;
  Tmap again(&againParameters);
  again.LoadFromFile(ScratchFile("written.mmap"));
  again.SaveToFile(ScratchFile("again.mmap"));
  Require(ReadScratch("again.mmap") == ReadScratch("written.mmap"),
          "a map file reads back different");
}

void Generation(std::string_view bytes) {
  TModel& model = GenerationModel();
  model.Reset();
  try {
    model.LoadGeneration(WriteScratch("OV1", bytes));
  } catch (const Error&) {
    CheckNests(model);  // the birds read before the failing line stay, each on its nest
    return;
  }
  CheckNests(model);
  const std::string lines = AllBirdLines(model);
  model.Reset();
  // The text written from the first load must load into an empty model and be written back
  // unchanged.
  model.LoadGeneration(WriteScratch("OV2", lines));
  Require(AllBirdLines(model) == lines, "a generation file reads back different");
  // A step runs only when birds were read, with a fixed seed for repeatability.
  if (model.Birds().Count() > 0) {
    RandSeed = 1;
    model.Step();
  }
}

const std::vector<TTarget>& Targets() {
  // The names are the folders of the regression cases, matching TTarget::name.
  static const std::vector<TTarget> targets = {
      {"record_text", RecordText},
      {"preferences", Preferences},
      {"signs", Signs},
      {"landscapes", Landscapes},
      {"fitness", Fitness},
      {"general", General},
      {"script", Script},
      {"map", MapFile},
      {"generation", Generation},
  };
  return targets;
}

}  // namespace ornavel::fuzz
