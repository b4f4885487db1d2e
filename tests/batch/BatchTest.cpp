#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BatchOptions.h"
#include "BirdFeatures.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(BatchOptions, OptionsInAnyOrderAndBothForms) {
  const TBatchOptions o = ParseBatchOptions(
      {"--steps", "15", "--add", "Evo=20", "--seed=-1", "--definition", "d.mmcr", "--add=Imprint=0",
       "--csv", "c", "--record", "r", "--save-map", "m.mmap", "--preferences", "p.mbpr",
       "--replay", "rp"});
  EXPECT_EQ(o.seed, 0xFFFFFFFFu);
  EXPECT_EQ(o.definition, "d.mmcr");
  EXPECT_EQ(o.saveMap, "m.mmap");
  EXPECT_EQ(o.preferences, "p.mbpr");
  EXPECT_THAT(o.birdsToAdd, ElementsAre(Pair("Evo", 20), Pair("Imprint", 0)));
  EXPECT_EQ(o.record, "r");
  EXPECT_EQ(o.steps, 15);
  EXPECT_EQ(o.replay, "rp");
  EXPECT_EQ(o.csv, "c");
  EXPECT_FALSE(o.help);
}

TEST(BatchOptions, SeedIsTakenModulo2To32) {
  EXPECT_EQ(ParseBatchOptions({"--seed", "4294967296"}).seed, 0u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "4294967297"}).seed, 1u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "-4294967295"}).seed, 1u);
  EXPECT_EQ(ParseBatchOptions({"--seed", "99999999999999999999"}).seed, 1661992959u);
  EXPECT_FALSE(ParseBatchOptions({}).seed.has_value());
}

TEST(BatchOptions, UsageErrorsNameTheOption) {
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
  };
  for (const auto& [arguments, named] : cases) {
    try {
      ParseBatchOptions(arguments);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(arguments);
    } catch (const TUsageError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(named));
    }
  }
}

}  // namespace
}  // namespace ornavel
