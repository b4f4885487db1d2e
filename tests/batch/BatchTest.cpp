/*
 * Tests the batch runner end to end. ParseBatchOptions turns an argument list into TBatchOptions,
 * or throws TUsageError naming the bad option. RunBatch then drives a TSession from a map,
 * preferences and bird counts, writing five CSV files per run, an optional summary line and
 * optional records. The runs use the example map and preferences with a fixed seed, so two runs
 * with equal settings must give identical folders. The summary and CSV tests cap file sizes or put
 * folders in the way, to check that a failed write leaves earlier files as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "core/BirdFeatures.h"
#include "core/BirdsParameters.h"
#include "core/Model.h"
#include "batch/RunSummary.h"
#include "tests/support/TestSupport.h"
#include "core/Utilities.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The fields of a CSV line without quoting, as the statistics write them.
std::vector<std::string> SplitCsv(const std::string& line) {
  // Starting with one empty field means an empty line gives one field, and "a,,b" gives three:
  // "a", "" and "b". Quoting is not handled.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(BatchOptions, OptionsInAnyOrderAndBothForms) {
  // Options come in both the separate form and the --name=value form. In "--add=Imprint=0" only
  // the first '=' ends the option name, so the value is "Imprint=0".
  const TBatchOptions o = ParseBatchOptions({"--steps",
                                             "15",
                                             "--add",
                                             "Evo=20",
                                             "--seed=-1",
                                             "--definition",
                                             "d.mmcr",
                                             "--add=Imprint=0",
                                             "--csv",
                                             "c",
                                             "--record",
                                             "r",
                                             "--save-map",
                                             "m.mmap",
                                             "--preferences",
                                             "p.mbpr",
                                             "--replay",
                                             "rp",
                                             "--set",
                                             "Evo.youngMean=2.5",
                                             "--set=general.ticks=100",
                                             "--summary",
                                             "s.csv"});
  // "-1" wraps to 2^32 - 1, by the same modulo rule the next test checks.
  EXPECT_EQ(o.seed, 0xFFFFFFFFu);
  EXPECT_EQ(o.definition, "d.mmcr");
  EXPECT_EQ(o.saveMap, "m.mmap");
  EXPECT_EQ(o.preferences, "p.mbpr");
  // Bird counts keep the order given, and a count of 0 is accepted.
  EXPECT_THAT(o.birdsToAdd, ElementsAre(Pair("Evo", 20), Pair("Imprint", 0)));
  EXPECT_EQ(o.record, "r");
  EXPECT_EQ(o.steps, 15);
  EXPECT_EQ(o.replay, "rp");
  EXPECT_EQ(o.csv, "c");
  EXPECT_EQ(o.summary, "s.csv");
  // Overrides keep command-line order, so the second --set is at index 1.
  ASSERT_EQ(o.overrides.size(), 2u);
  EXPECT_EQ(o.overrides[1].key, "general.ticks");
  EXPECT_EQ(o.overrides[1].value, "100");
  EXPECT_FALSE(o.help);
}

TEST(BatchOptions, SeedIsTakenModulo2To32) {
  // Worked values: 2^32 gives 0, 2^32 + 1 gives 1, and -(2^32 - 1) + 2^32 gives 1. Even a 20-digit
  // number too big for 64 bits is reduced rather than refused.
  EXPECT_EQ(ParseBatchOptions({"--seed", "4294967296"}).seed, 0u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "4294967297"}).seed, 1u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "-4294967295"}).seed, 1u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "99999999999999999999"}).seed, 1661992959u);
  // With no --seed the optional stays empty rather than holding a default.
  EXPECT_FALSE(ParseBatchOptions({}).seed.has_value());
}

TEST(BatchOptions, UsageErrorsNameTheOption) {
  // Each case pairs arguments that must be refused with text the message must contain. They cover
  // unknown options, stray words, bad or negative numbers, unknown bird kinds, clashing or
  // repeated options, keys of a field the kind lacks or of the Save section, and values not of the
  // field's type.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--speed", "3"}, "--speed"},
      {{"x"}, "'x'"},
      {{"--steps", "-1"}, "--steps"},
      {{"--steps", "ten"}, "--steps"},
      {{"--seed", ""}, "--seed"},
      {{"--seed", "1e3"}, "--seed"},
      {{"--add", "Owl=3"}, "--add"},
      {{"--add", "Evo"}, "--add"},
      {{"--add", "Evo=-2"}, "--add"},
      {{"--definition", "a", "--map", "b"}, "--definition and --map"},
      {{"--csv"}, "--csv"},
      {{"--record", "a", "--record", "b"}, "--record"},
      {{"--steps", "1", "--steps", "2"}, "--steps"},
      {{"--set", "Evo.youngMean"}, "--set"},
      {{"--set", "Evo.young=2"}, "'Evo.young'"},
      {{"--set", "Hatchery.maxSigns=2"}, "'Hatchery.maxSigns'"},
      {{"--set", "Save.folder=x"}, "'Save.folder'"},
      {{"--set", "youngMean=2"}, "'youngMean'"},
      {{"--set", "Evo.maxSigns=1.5"}, "Evo.maxSigns"},
      {{"--set", "Evo.youngMean=abc"}, "'abc'"},
      {{"--set", "Evo.youngMean="}, "Evo.youngMean"},
      // A value that would add another entry to the record text.
      {{"--set", "Evo.youngMean=2;maxDist=9"}, "'2;maxDist=9'"},
      {{"--set", "Evo.youngMean=2 maxDist=9"}, "'2 maxDist=9'"},
      {{"--set", "Evo.age=2", "--set", "Evo.age=3"}, "Evo.age given twice"},
      {{"--summary", "a", "--summary", "b"}, "--summary"},
  };
  // Only a TUsageError counts as a refusal; any other exception escapes the loop and fails the
  // test.
  for (const auto& [arguments, named] : cases) {
    try {
      ParseBatchOptions(arguments);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(arguments);
    } catch (const TUsageError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(named));
    }
  }
}

// The example's preferences with the overrides applied by hand, as a user would edit the file.
void WriteEditedPreferences(const std::string& fileName) {
  TPopulationParameters parameters;
  parameters.LoadFromFile(ORNAVEL_EXAMPLE_DIR "/birds.mbpr");
  // Each edited field matches one --set key in the test below, so the edited file and the
  // overrides describe the same parameters.
  parameters.General.ticks = 40;
  parameters.Evo.youngMean = 3.25;
  parameters.Imprint.maxSigns = 1;
  parameters.ImprintProb.mutation = 0.3;
  parameters.Hatchery.maxDist = 6;
  parameters.SaveToFile(fileName);
}

TBatchOptions ExampleRun(const std::string& preferences, const std::string& csv) {
  TBatchOptions options;
  // A fixed seed makes runs with equal settings produce identical files. It is also the first
  // field of each summary line.
  options.seed = 5;
  options.map = ORNAVEL_EXAMPLE_DIR "/meadow.mmap";
  options.preferences = preferences;
  // Fifteen birds of each of the four kinds, run for six steps.
  options.birdsToAdd = {{"Evo", 15}, {"Hatchery", 15}, {"Imprint", 15}, {"ImprintProb", 15}};
  options.steps = 6;
  options.csv = csv;
  return options;
}

TEST(BatchSet, ARunWithOverridesIsTheRunWithTheEditedFile) {
  test::TempDir dir;
  WriteEditedPreferences(dir.File("edited.mbpr"));
  TBatchOptions edited = ExampleRun(dir.File("edited.mbpr"), dir.File("edited"));
  TBatchOptions overridden = ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", dir.File("set"));
  // The --set arguments go through the real parser, and only the resulting overrides are used.
  overridden.overrides =
      ParseBatchOptions({"--set", "general.ticks=40", "--set", "Evo.youngMean=3.25", "--set",
                         "Imprint.maxSigns=1", "--set", "ImprintProb.mutation=0.3", "--set",
                         "Hatchery.maxDist=6"})
          .overrides;
  TSession first;
  RunBatch(edited, first);
  TSession second;
  RunBatch(overridden, second);
  const auto expected = test::ReadFolder(dir.File("edited"));
  // The folders are compared as name-to-content maps of the five CSV files.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(test::ReadFolder(dir.File("set")), expected);
  // And the overrides made a difference.
  TSession plain;
  RunBatch(ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", dir.File("plain")), plain);
  // Without this check, the equality above would also pass if overrides were ignored.
  EXPECT_NE(test::ReadFolder(dir.File("plain")).at("sizes.csv"), expected.at("sizes.csv"));
}

TEST(BatchSummary, OneLinePerRunWithTheLastGenerationOfTheCsv) {
  test::TempDir dir;
  const std::string summary = dir.File("summary.csv");
  // Two runs share one summary file, and each writes its CSV into a folder named after its
  // youngMean value.
  for (const char* value : {"2", "3.5"}) {
    TBatchOptions options = ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", dir.File(value));
    // Overrides are set directly as key and value, bypassing the parser.
    options.overrides = {{"Evo.youngMean", value}};
    options.summary = summary;
    TSession model;
    RunBatch(options, model);
  }
  const std::vector<std::string> lines = SplitLines(test::ReadFile(summary));
  // The header is written once, by the first run, then one line per run.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "seed,Evo.youngMean,generation,birds_all,fitness_all,birds_Evo,fitness_Evo,"
            "birds_Hatchery,fitness_Hatchery,birds_Imprint,fitness_Imprint,birds_ImprintProb,"
            "fitness_ImprintProb");
  // Each run's line holds the last lines of its sizes and fitness CSV, interleaved.
  for (const auto& [line, value] : {std::pair{lines[1], "2"}, std::pair{lines[2], "3.5"}}) {
    const auto lastRow = [&, value = value](const char* file) {
      const std::vector<std::string> rows =
          SplitLines(test::ReadFile(dir.File(value) + "/" + file));
      return SplitCsv(rows.back());
    };
    const std::vector<std::string> sizes = lastRow("sizes.csv");
    const std::vector<std::string> fitness = lastRow("fitness.csv");
    // The expected line is the seed, the override value and the generation, then each series' size
    // followed by its fitness. With sizes "5,80,20" and fitness "5,40.5,39" this gives
    // "5,2,5,80,40.5,20,39".
    std::string expected = std::string("5,") + value + "," + sizes[0];
    for (std::size_t i = 1; i < sizes.size(); ++i) expected += "," + sizes[i] + "," + fitness[i];
    EXPECT_EQ(line, expected);
  }
}

TEST(BatchSummary, AFileOfOtherColumnsOrNoFileIsRefusedAndKept) {
  test::TempDir dir;
  const std::string header = "seed,generation";
  test::WriteFile(dir.File("other.csv"), "seed,Evo.age,generation\n1,2,3\n");
  // The file's header has an extra column, so both the append and the check refuse it. The line
  // after shows that neither touched the file.
  EXPECT_THROW(AppendSummary(dir.File("other.csv"), header, "7,8"), Error);
  EXPECT_THROW(CheckSummary(dir.File("other.csv"), header), Error);
  EXPECT_EQ(test::ReadFile(dir.File("other.csv")), "seed,Evo.age,generation\n1,2,3\n");
  EXPECT_THROW(AppendSummary(dir.Path().string(), header, "7,8"), Error);
  // A missing file passes the check; the new-file case below shows that an append creates it with
  // the header.
  EXPECT_NO_THROW(CheckSummary(dir.File("missing.csv"), header));
  // A last line left open by an edit keeps its own line.
  test::WriteFile(dir.File("open.csv"), "seed,generation\r\n1,2");
  // The header's CRLF is kept as written; only the unterminated last line gets a plain "\n" before
  // the new line.
  AppendSummary(dir.File("open.csv"), header, "7,8");
  EXPECT_EQ(test::ReadFile(dir.File("open.csv")), "seed,generation\r\n1,2\n7,8\n");
}

// A full disk part-way through the append: the file is cut back, so that the next run's line
// does not continue a torn one.
TEST(BatchSummary, AnAppendThatFailsPartWayIsTakenBack) {
  test::TempDir dir;
  const std::string header = "seed,generation,birds_all";
  const std::pair<const char*, std::string> cases[] = {
      {"new", ""},
      {"shared", header + "\n1,5,200\n"},
      {"open", header + "\r\n1,5,200"},  // a last line left without its end
  };
  for (const auto& [name, before] : cases) {
    const std::string file = dir.File(std::string(name) + ".csv");
    if (!before.empty()) test::WriteFile(file, before);
    {
      // The limit lets the file grow by only four bytes, fewer than the eight of "2,5,180\n", so
      // the append fails mid-line. The limit ends with this block.
      const test::TFileSizeLimit full(before.size() + 4);  // room for a piece of the line
      EXPECT_THAT([&] { AppendSummary(file, header, "2,5,180"); },
                  ::testing::ThrowsMessage<Error>(::testing::HasSubstr(file)))
          << name;
    }
    EXPECT_EQ(test::ReadFile(file), before) << name;
    AppendSummary(file, header, "3,5,190");
    const std::string start = before.empty() ? header + "\n" : before;
    // A newline is added only when the earlier content ended without one, as in the open case.
    EXPECT_EQ(test::ReadFile(file), start + (start.back() == '\n' ? "" : "\n") + "3,5,190\n")
        << name;
  }
}

// The five files describe one run: whatever stops the writing, the files of the run before stay
// as they were, none of them replaced and no temporary file left.
TEST(BatchCsv, AFailedWriteLeavesThePreviousFilesWhole) {
  test::TempDir dir;
  const std::string csv = dir.File("csv");
  TBatchOptions first = ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", csv);
  // A two-step first run gives files that differ from the six-step run below, so any replaced file
  // would show.
  first.steps = 2;
  TSession earlier;
  RunBatch(first, earlier);
  const auto before = test::ReadFolder(csv);
  ASSERT_EQ(before.size(), 5u);
  // The second run writes no CSV itself. Its archives are written only by the direct calls below,
  // into the first run's folder.
  TBatchOptions second = ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", "");
  TSession later;
  RunBatch(second, later);
  const std::string sizes = FormatArchiveCsv(later.Model().GetSizeArchive());
  // The Evo file is larger than the size limit below, so the write must fail on a later file after
  // sizes.csv has fit.
  ASSERT_GT(FormatArchiveCsv(later.Model().GetEvoArchive()).size(), sizes.size());

  {
    // The disk fills up after sizes.csv.
    const test::TFileSizeLimit full(sizes.size());
    EXPECT_THROW(WriteArchiveCsvFiles(later.Model(), csv), Error);
  }
  EXPECT_EQ(test::ReadFolder(csv), before);

  // A folder in the place of the fourth file.
  const std::string blocker = csv + "/imprint.csv";
  // The fourth file is swapped for a non-empty folder, which a file cannot replace.
  std::filesystem::remove(blocker);
  std::filesystem::create_directories(blocker + "/inside");
  EXPECT_THAT([&] { WriteArchiveCsvFiles(later.Model(), csv); },
              ::testing::ThrowsMessage<Error>(::testing::HasSubstr(blocker)));
  std::filesystem::remove_all(blocker);
  // The other four files must still hold the first run's content.
  auto kept = before;
  kept.erase("imprint.csv");
  EXPECT_EQ(test::ReadFolder(csv), kept);

  // With the folder gone the write succeeds, and all five files now hold the second run.
  WriteArchiveCsvFiles(later.Model(), csv);
  EXPECT_EQ(test::ReadFolder(csv).at("sizes.csv"), sizes);
  EXPECT_EQ(test::ReadFolder(csv).size(), 5u);
}

// A replay of a folder that cannot be listed is no replay of nothing: the run fails and writes
// no CSV files.
TEST(BatchReplay, AFolderThatCannotBeListedFailsTheRun) {
  test::TempDir dir;
  TBatchOptions recording = ExampleRun(ORNAVEL_EXAMPLE_DIR "/birds.mbpr", "");
  recording.record = dir.File("rec");
  recording.steps = 2;
  TSession recorder;
  RunBatch(recording, recorder);

  // The same replay runs while the folder can be listed. (This also lets UndefinedBehavior-
  // Sanitizer learn the replay's types first: it needs a descriptor of its own to check a type it
  // has not seen, and reports a false fault without one.)
  TBatchOptions replay;
  replay.replay = dir.File("rec");
  replay.csv = dir.File("listed");
  TSession listed;
  RunBatch(replay, listed);
  EXPECT_TRUE(std::filesystem::exists(dir.File("listed/sizes.csv")));

  replay.csv = dir.File("csv");
  TSession model;
  // The helper runs the batch while no file descriptor can be opened, so listing rec fails; it
  // returns the error message.
  EXPECT_THAT(test::ErrorWithoutFreeDescriptors([&] { RunBatch(replay, model); }),
              ::testing::StartsWith("Cannot list folder \"" + dir.File("rec")));
  // The failure comes before any CSV output, so the csv folder is never created.
  EXPECT_FALSE(std::filesystem::exists(dir.File("csv")));
}

}  // namespace
}  // namespace ornavel
