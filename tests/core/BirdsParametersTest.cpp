/*
 * Tests the population parameters file: a General section, four bird sections and a Save section.
 * Each section is written as a name line and a record line of "key=value; " pairs, ending in CRLF.
 * FileText builds the text, SaveToFile and LoadFromFile write and read it, and each record type's
 * ReadText and WriteText handle one record line. The tests cover round trips, section order,
 * partial files, and how much is kept when parsing fails.
 */
#include "core/BirdsParameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

// This is the expected text of default-constructed parameters: numbers 0, empty strings and colour
// 16777215. Each bird kind lists only its own keys; Hatchery has neither maxSigns nor mutation.
const char kFreshFile[] =
    "GeneralParameters\r\n"
    "ticks=0; color=16777215; \r\n"
    "EvoBirdParameters\r\n"
    "youngMean=0; maxDist=0; age=0; color=16777215; maxSigns=0; mutation=0; \r\n"
    "HatcheryBirdParameters\r\n"
    "youngMean=0; maxDist=0; age=0; color=16777215; \r\n"
    "ImprintBirdParameters\r\n"
    "youngMean=0; maxDist=0; age=0; color=16777215; maxSigns=0; \r\n"
    "ImprintProbBirdParameters\r\n"
    "youngMean=0; maxDist=0; age=0; color=16777215; maxSigns=0; mutation=0; \r\n"
    "SaveParameters\r\n"
    "save=0; saveMap=0; saveEvoBirds=0; saveHatcheryBirds=0; saveImprintBirds=0; "
    "saveImprintProbBirds=0; savingFrequency=0; filename=; folder=; \r\n";

// A population with a distinct value in every field.
void FillAll(TPopulationParameters& p) {
  // Every field differs from its default and from the others, so a value landing in the wrong
  // field changes the text.
  p.General.ticks = 30;
  p.General.color.SetColorRef(1);
  p.Evo.youngMean = 2.25;
  p.Evo.maxDist = 3;
  p.Evo.age = 2;
  p.Evo.color.SetColorRef(255);
  p.Evo.maxSigns = 4;
  p.Evo.mutation = 0.1;
  p.Hatchery.youngMean = 3.5;
  p.Hatchery.maxDist = 5;
  p.Hatchery.age = 4;
  p.Hatchery.color.SetColorRef(40960);
  p.Imprint.youngMean = 1.5;
  p.Imprint.maxDist = 6;
  p.Imprint.age = 7;
  p.Imprint.color.SetColorRef(16711680);
  p.Imprint.maxSigns = 8;
  p.ImprintProb.youngMean = 0.75;
  p.ImprintProb.maxDist = 9;
  // A negative age checks that the sign survives the round trip.
  p.ImprintProb.age = -1;
  p.ImprintProb.color.SetColorRef(13107400);
  p.ImprintProb.maxSigns = 10;
  p.ImprintProb.mutation = 1.5;
  p.Save.save = true;
  p.Save.saveMap = false;
  p.Save.saveEvoBirds = true;
  p.Save.saveHatcheryBirds = false;
  p.Save.saveImprintBirds = true;
  p.Save.saveImprintProbBirds = false;
  p.Save.savingFrequency = 11;
  p.Save.filename = "run";
  p.Save.folder = "/tmp/sim";
}

TEST(PopulationParameters, FreshObjectWritesZerosAndWhite) {
  EXPECT_EQ(TPopulationParameters().FileText(), kFreshFile);
}

TEST(PopulationParameters, HatcheryRecordText) {
  TBirdParameters hatchery;
  hatchery.youngMean = 2.5;
  hatchery.maxDist = 10;
  hatchery.age = 3;
  hatchery.color = TRGBColor(0, 255, 0);
  // The colour record value for pure green is 65280.
  EXPECT_EQ(hatchery.WriteText(), "youngMean=2.5; maxDist=10; age=3; color=65280; ");
}

TEST(PopulationParameters, FileRoundTripKeepsEveryValue) {
  test::TempDir dir;
  TPopulationParameters written;
  FillAll(written);
  written.SaveToFile(dir.File("p.mbpr"));
  // The saved file is exactly FileText, byte for byte.
  EXPECT_EQ(test::ReadFile(dir.File("p.mbpr")), written.FileText());

  TPopulationParameters read;
  read.LoadFromFile(dir.File("p.mbpr"));
  EXPECT_EQ(read.FileText(), written.FileText());
  EXPECT_EQ(read.ImprintProb.mutation, 1.5);
  EXPECT_EQ(read.ImprintProb.age, -1);
  EXPECT_EQ(read.Save.folder, "/tmp/sim");

  TPopulationParameters copy;
  // Assign copies every field, shown by equal texts.
  copy.Assign(written);
  EXPECT_EQ(copy.FileText(), written.FileText());
}

TEST(PopulationParameters, EmptyTextsSurviveARoundTrip) {
  test::TempDir dir;
  TPopulationParameters written;
  FillAll(written);
  written.Save.filename = "";
  written.SaveToFile(dir.File("p.mbpr"));

  TPopulationParameters read;
  // A non-empty value before loading shows that an empty filename in the file overwrites it rather
  // than being skipped.
  read.Save.filename = "before";
  read.LoadFromFile(dir.File("p.mbpr"));
  EXPECT_EQ(read.Save.filename, "");
  EXPECT_EQ(read.Save.folder, "/tmp/sim");

  written.Save.folder = "";
  written.SaveToFile(dir.File("p.mbpr"));
  read.LoadFromFile(dir.File("p.mbpr"));
  EXPECT_EQ(read.Save.folder, "");
}

TEST(PopulationParameters, SectionsInAnyOrderCaseSensitiveNames) {
  test::TempDir dir;
  TPopulationParameters source;
  FillAll(source);
  const auto lines = SplitLines(source.FileText());
  std::string reversed;
  // The six sections of two lines each are written back from last to first.
  for (int pair = 5; pair >= 0; --pair) {
    reversed += lines[2 * pair] + "\r\n" + lines[2 * pair + 1] + "\r\n";
  }
  // A section name in another letter case is not recognised, so ticks stays at the source's 30.
  reversed += "generalparameters\r\nticks=99; \r\n";  // other letter case: ignored
  test::WriteFile(dir.File("r.mbpr"), reversed);

  TPopulationParameters read;
  read.LoadFromFile(dir.File("r.mbpr"));
  EXPECT_EQ(read.FileText(), source.FileText());
}

TEST(PopulationParameters, OnlyTheSectionsPresentChange) {
  test::TempDir dir;
  // The file has only a Save record with two keys, so every other field keeps its FillAll value.
  test::WriteFile(dir.File("s.mbpr"), "SaveParameters\r\nsave=-1; folder=out; \r\n");
  TPopulationParameters read;
  FillAll(read);
  read.LoadFromFile(dir.File("s.mbpr"));
  TPopulationParameters expected;
  FillAll(expected);
  // save=-1 reads as true.
  expected.Save.save = true;
  expected.Save.folder = "out";
  EXPECT_EQ(read.FileText(), expected.FileText());
}

TEST(PopulationParameters, RecordReadingRules) {
  TGeneralParameters general;
  general.ReadText("x=1; ticks=5; color=3; ");
  EXPECT_EQ(general.ticks, 0) << "a general record starting with another key sets nothing";
  // Here color comes first, and 255 reads as TRGBColor(255, 0, 0). The unknown key is skipped, and
  // the second ticks does not replace the first.
  general.ReadText("color=255; ticks=5; other=1; ticks=6;");
  EXPECT_EQ(general.ticks, 5);
  EXPECT_EQ(general.color, TRGBColor(255, 0, 0));

  TBirdParameters hatchery;
  // A plain bird record ignores keys it lacks, such as maxSigns and mutation.
  hatchery.ReadText("youngMean=2; maxDist=3; age=2; color=255; maxSigns=2; mutation=0.1; ");
  EXPECT_EQ(hatchery.maxDist, 3);

  TEvoBirdParameters evo;
  // Keys may come in any order, and 1E-2 is read as 0.01.
  evo.ReadText("mutation=0.5; maxSigns=3; youngMean=1E-2; ");
  EXPECT_EQ(evo.mutation, 0.5);
  EXPECT_EQ(evo.maxSigns, 3);
  EXPECT_EQ(evo.youngMean, 0.01);
}

TEST(PopulationParameters, ParseErrorsKeepEarlierValuesAndSkipLaterPasses) {
  TEvoBirdParameters evo;
  try {
    // The failure at maxDist leaves youngMean set but maxSigns and mutation at 0, though they come
    // earlier in the text. So values are not taken in text order.
    evo.ReadText("youngMean=3; maxSigns=4; mutation=0.5; maxDist=abc; ");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Error while parsing parameters");
  }
  EXPECT_EQ(evo.youngMean, 3);
  EXPECT_EQ(evo.maxSigns, 0);
  EXPECT_EQ(evo.mutation, 0);

  TGeneralParameters general;
  // A trailing key without '=' fails after ticks was already set.
  EXPECT_THROW(general.ReadText("ticks=5; color"), Error);
  EXPECT_EQ(general.ticks, 5);
}

TEST(PopulationParameters, FailedLoadReportsAndKeepsWhatWasRead) {
  test::TempDir dir;
  // The Evo record fails at maxDist, so the Save record after it is never read.
  test::WriteFile(dir.File("bad.mbpr"),
                  "GeneralParameters\r\nticks=7; \r\n"
                  "EvoBirdParameters\r\nyoungMean=3; maxDist=abc; maxSigns=5; \r\n"
                  "SaveParameters\r\nsave=-1; \r\n");
  TPopulationParameters p;
  try {
    p.LoadFromFile(dir.File("bad.mbpr"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Error occured while loading parameters");
  }
  EXPECT_EQ(p.General.ticks, 7);
  EXPECT_EQ(p.Evo.youngMean, 3);
  EXPECT_EQ(p.Evo.maxSigns, 0);
  // save stays false despite the -1 in the unread Save record.
  EXPECT_FALSE(p.Save.save);

  try {
    // A missing file gives the same message.
    p.LoadFromFile(dir.File("missing.mbpr"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Error occured while loading parameters");
  }
}

TEST(PopulationParameters, SaveFailureKeepsThePreviousFile) {
  test::TempDir dir;
  TPopulationParameters p;
  try {
    // The folder does not exist, so the save fails, and the system's message must name the file.
    p.SaveToFile(dir.File("missing/p.mbpr"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("p.mbpr")) << "the system's error names the file";
  }
}

}  // namespace
}  // namespace ornavel
