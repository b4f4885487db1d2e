/*
 * Tests the per-generation archive of named series, the cursor-based list of bird info rows, and
 * the CSV output. A TArchive holds one value per series per generation. It grows in both
 * directions on demand and keeps a colour per series. FormatArchiveCsv writes it as a header row
 * plus one row per generation.
 */
#include "core/BirdFeatures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ornavel {
namespace {

using ::testing::ElementsAre;

TEST(Archive, ColumnsAndSeriesGrowTogether) {
  TArchive archive;
  archive.AddGeneration();
  archive.AddGeneration();
  EXPECT_EQ(archive.GenerationCount(), 2);
  EXPECT_EQ(archive.SeriesCount(), 0);

  const TRGBColor red(255, 0, 0);
  archive.AddSeries("a", &red, 5);
  // A series added late gets 0 for earlier generations and its value only in the last one.
  EXPECT_THAT(archive.Values()[0], ElementsAre(0, 5));

  archive.AddGeneration();
  // SetValue on an existing series does not use the colour, so nullptr is passed here.
  archive.SetValue("a", nullptr, 7);
  EXPECT_THAT(archive.Values()[0], ElementsAre(0, 5, 7));
  EXPECT_EQ(archive.IndexOf("a"), 0);
  // Names match case-sensitively, and an unknown name gives -1.
  EXPECT_EQ(archive.IndexOf("A"), -1);
}

TEST(Archive, FirstSeriesOfAnEmptyArchiveMakesTheFirstColumn) {
  TArchive archive;
  const TRGBColor white;
  // SetValue on an empty archive adds the first generation as well as the series.
  archive.SetValue("Celkem", &white, 3);
  EXPECT_EQ(archive.GenerationCount(), 1);
  EXPECT_THAT(archive.Values()[0], ElementsAre(3));
}

TEST(Archive, SeriesKeepsItsFirstColourAndSharesPreferenceColours) {
  TArchive archive;
  TRGBColor strategy(1, 2, 3);
  const TRGBColor other(9, 9, 9);
  archive.SetValue("Evoluce", &strategy, 1);
  archive.SetValue("Evoluce", &other, 2);
  EXPECT_EQ(archive.Color(0), TRGBColor(1, 2, 3));
  // The archive reads the colour through the first pointer it was given, so that object must
  // outlive the archive.
  strategy = TRGBColor(4, 5, 6);  // a later change of the preference shows in the graph
  EXPECT_EQ(archive.Color(0), TRGBColor(4, 5, 6));
}

TEST(Archive, RandomSeriesColoursDrawGreenBlueRedBelow255) {
  // Reseeding replays the draws: green, blue, then red, each from Random(255).
  RandSeed = 77;
  const auto green = static_cast<uint8_t>(Random(255));
  const auto blue = static_cast<uint8_t>(Random(255));
  const auto red = static_cast<uint8_t>(Random(255));

  TArchive archive;
  RandSeed = 77;
  archive.AddSeries("s: ", nullptr, 1);
  EXPECT_EQ(archive.Color(0), TRGBColor(red, green, blue));

  // Many series check that no drawn component reaches 255.
  for (int i = 0; i < 2000; ++i) archive.AddSeries("s" + std::to_string(i), nullptr, 0);
  for (int32_t i = 0; i < archive.SeriesCount(); ++i) {
    const TRGBColor& c = archive.Color(i);
    ASSERT_TRUE(c.Red < 255 && c.Green < 255 && c.Blue < 255) << i;
  }
}

TEST(BirdInfoList, RowsAreReadWithACursor) {
  TBirdInfoList list;
  list.AddRow("Celkem", 3, 4, 50.5);
  list.AddRow("Evoluce", 1, 2, 40);
  list.Rewind();
  TBirdInfoRow row;
  ASSERT_TRUE(list.HasNext());
  list.Next(row);
  EXPECT_EQ(row.Name, "Celkem");
  EXPECT_EQ(row.Nested, 3);
  EXPECT_EQ(row.Born, 4);
  EXPECT_EQ(row.MeanFitness, 50.5);
  list.Next(row);
  // Next past the last row throws rather than leaving the row unchanged.
  EXPECT_FALSE(list.HasNext());
  try {
    list.Next(row);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "No next item.");
  }
  list.Clear();
  list.Rewind();
  EXPECT_FALSE(list.HasNext());
}

TEST(Csv, FieldsAreQuotedOnlyWhenNeeded) {
  EXPECT_EQ(CsvField("s:  grass"), "s:  grass");
  EXPECT_EQ(CsvField("Před.vtištění"), "Před.vtištění");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  // A field is quoted for a comma, a double quote or a newline, and inner quotes are doubled.
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
}

TEST(Csv, OneLinePerGenerationInTheRealFormat) {
  TArchive archive;
  const TRGBColor white;
  archive.SetValue("Celkem", &white, 80);
  archive.SetValue("s: a,b", &white, 1.0 / 3.0);
  archive.AddGeneration();
  archive.SetValue("Celkem", &white, 1.5e-7);
  EXPECT_EQ(FormatArchiveCsv(archive),
            "generation,Celkem,\"s: a,b\"\n"
            "0,80,0.333333333333333\n"
            "1,1.5E-7,0\n");
  // An empty archive yields only the header.
  EXPECT_EQ(FormatArchiveCsv(TArchive()), "generation\n");
}

}  // namespace
}  // namespace ornavel
