/*
 * Exercises TModel through its public calls: the generation step, adding and counting birds, the
 * statistics archives and info rows, reading and writing generation lines, recording into and
 * replaying from a folder, cancellation, and map replacement under living birds. Each test builds
 * a fresh model with MakeModel. MakeModel assigns a map definition, creates and fills the map,
 * then sets every strategy's parameters, so AddBirds and Step can run at once. Tests whose outcome
 * follows from random placement set the global RandSeed first. File tests work inside a
 * test::TempDir and compare error texts exactly through ErrorOf.
 */
#include "core/Model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <thread>

#include "tests/support/BirdScenarios.h"
#include "tests/support/MapScenarios.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A model on a sizeX × sizeY map with signs "s0", "s1", …, the given nest limit and every
// patch of the given fitness; every strategy lives for `age` generations and has youngMean
// young on a patch of fitness 100.
std::unique_ptr<TModel> MakeModel(int32_t sizeX, int32_t sizeY, int32_t signs, int32_t nestLimit,
                                  double fitness = 100, int32_t age = 10, double youngMean = 0) {
  auto model = std::make_unique<TModel>();
  test::DefinitionBuilder definition(sizeX, sizeY);
  for (int32_t s = 0; s < signs; ++s) definition.Sign("s" + std::to_string(s), TRGBColor(0, 0, 0));
  definition.NestLimit(nestLimit);
  // The definition is assigned before CreateMap so the created map takes its size, signs and nest
  // limit; FillMap then gives every patch the same fitness.
  model->MapParameters().Assign(*definition.Build());
  model->CreateMap();
  test::FillMap(*model->GetMap(), [fitness](TPoint) { return fitness; });

  // Ten ticks per generation; tests that need none or very many ticks overwrite General.ticks
  // afterwards.
  model->PopulationParameters().General.ticks = 10;
  // The same maxDist 2 and memory capacity 3 go to every strategy; a test that needs another
  // capacity changes one strategy's maxSigns later, as LongMemoriesReadAsShortOnes does.
  test::SetEveryStrategy(model->PopulationParameters(),
                         {.youngMean = youngMean, .maxDist = 2, .age = age, .maxSigns = 3});
  return model;
}

// Tests index the result, so the list is rewound first and read in the order it yields, which the
// checks below take to be the order the birds were added or nested.
std::vector<TBird*> Population(TModel& model) {
  std::vector<TBird*> birds;
  model.Birds().Rewind();
  while (TBird* bird = model.Birds().Next()) birds.push_back(bird);
  return birds;
}

using test::ErrorOf;

// --- the generation step ----------------------------------------------------------------------

TEST(ModelStep, SurvivorsChooseBeforeTheYoung) {
  // One nest for a founder that survives and has many young: the founder stands on its free old
  // nest at the first tick and takes it before any young is asked.
  RandSeed = 3;
  // 6×6 map, no signs, nest limit 1, fitness 100, age 5 and young mean 6: the founder outlives the
  // step and its young compete with it for the single nest.
  auto model = MakeModel(6, 6, 0, 1, 100, 5, 6);
  model->AddBirds(TBirdKind::Evo, 1);
  TBird* founder = Population(*model)[0];
  model->Step();
  EXPECT_GT(model->EvoYoung(), 0);
  // Only the founder is left, so none of the young found a free nest after it took the only one.
  EXPECT_THAT(Population(*model), ElementsAre(founder));
  EXPECT_TRUE(founder->Nested());
  EXPECT_EQ(model->GetGeneration(), 1);
  // After a finished step no bird is still searching, one nest is counted, and the status is
  // empty.
  EXPECT_EQ(model->GetSearchingCount(), 0);
  EXPECT_EQ(model->GetNestCount(), 1);
  EXPECT_EQ(model->GetStatus(), "");
}

// With age 1 every founder is past its life after one step, yet HatcheryYoung is positive:
// founders breed before removal, and the population then holds only nested young.
TEST(ModelStep, OldBirdsBreedBeforeTheyAreRemoved) {
  RandSeed = 5;
  auto model = MakeModel(8, 8, 0, 64, 100, 1, 3);
  model->AddBirds(TBirdKind::Hatchery, 2);
  const std::vector<TBird*> founders = Population(*model);
  model->Step();
  EXPECT_GT(model->HatcheryYoung(), 0);
  for (TBird* bird : Population(*model)) {
    EXPECT_EQ(std::count(founders.begin(), founders.end(), bird), 0) << "a founder survived";
    EXPECT_TRUE(bird->Nested());
  }
}

// A zero nest limit and zero ticks each leave no chance to nest, so the step ends with no bird, no
// nest, and 0 in the size archive's first series for the new generation.
TEST(ModelStep, NoNestLimitOrNoTicksKillsEveryBird) {
  for (const bool noTicks : {false, true}) {
    RandSeed = 1;
    auto model = MakeModel(5, 5, 0, 25, 100, 10, 0);
    model->AddBirds(TBirdKind::Evo, 3);
    if (noTicks) {
      model->PopulationParameters().General.ticks = 0;
    } else {
      // The limit changes after the map was created, and the step still honours it.
      model->MapParameters().SetMaxNestCnt(0);
    }
    model->Step();
    EXPECT_EQ(model->Birds().Count(), 0) << (noTicks ? "ticks 0" : "nest limit 0");
    EXPECT_EQ(model->GetMap()->NestCount(), 0);
    EXPECT_EQ(model->GetSizeArchive().Values()[0].back(), 0);
  }
}

// Four founders with young mean 8 produce more young than the 12 nests, so the count is exactly
// 12. Two archive columns come from AddBirds and from the step.
TEST(ModelStep, NestedBirdsFormThePopulationInNestingOrder) {
  // Young without memory nest on the first free patch they stand on; more young than nests:
  // exactly the limit survives, each on its own nest.
  RandSeed = 9;
  auto model = MakeModel(10, 10, 2, 12, 100, 1, 8);
  model->AddBirds(TBirdKind::Evo, 4);
  model->Step();
  EXPECT_EQ(model->Birds().Count(), 12);
  for (TBird* bird : Population(*model)) {
    EXPECT_EQ(model->GetMap()->BirdAt(bird->GetPosition()), bird);
  }
  EXPECT_EQ(model->GetSizeArchive().GenerationCount(), 2);
}

// --- population -------------------------------------------------------------------------------

TEST(ModelPopulation, AddingBirdsToAFullMapStopsWithTheCount) {
  // 2×2 map with a nest limit of 3: the fourth bird cannot nest, the error reports how many were
  // added, and those three birds stay.
  auto model = MakeModel(2, 2, 0, 3);
  EXPECT_EQ(ErrorOf([&] { model->AddBirds(TBirdKind::Imprint, 5); }),
            "Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).). Added 3 Birds.");
  EXPECT_EQ(model->Birds().Count(), 3);
  EXPECT_EQ(model->GetSizeArchive().GenerationCount(), 0) << "no archive update after an error";

  // Without CreateMap there is no map, so the first bird already fails and the count is 0.
  TModel withoutMap;
  EXPECT_EQ(ErrorOf([&] { withoutMap.AddBirds(TBirdKind::Evo, 1); }),
            "Error While Adding Birds (Can Not Add Bird (No Map.).). Added 0 Birds.");
}

// CountBirds matches the exact kind, so ImprintProb birds are not counted as Imprint, while
// kAllBirds sums all five. Adding zero birds is accepted.
TEST(ModelPopulation, StrategiesAreCountedByTheirExactClass) {
  auto model = MakeModel(6, 6, 1, 36);
  model->AddBirds(TBirdKind::Imprint, 2);
  model->AddBirds(TBirdKind::ImprintProb, 3);
  model->AddBirds(TBirdKind::Evo, 0);
  EXPECT_EQ(model->CountBirds(TBirdKind::Imprint), 2);
  EXPECT_EQ(model->CountBirds(TBirdKind::ImprintProb), 3);
  EXPECT_EQ(model->CountBirds(TBirdKind::Evo), 0);
  EXPECT_EQ(model->CountBirds(kAllBirds), 5);

  // CountYoung over the model's own list yields the same per-kind numbers as CountBirds.
  model->CountYoung(model->Birds());
  EXPECT_EQ(model->ImprintYoung(), 2);
  EXPECT_EQ(model->ImprintProbYoung(), 3);
  EXPECT_EQ(model->EvoYoung(), 0);
}

// GetRandomBird uses the seed even with no bird: it moves RandSeed from 0 to 1 and returns
// nullptr.
TEST(ModelPopulation, RandomBirdDrawsAlsoFromAnEmptyPopulation) {
  auto model = MakeModel(3, 3, 0, 9);
  RandSeed = 0;
  EXPECT_EQ(model->GetRandomBird(), nullptr);
  EXPECT_EQ(RandSeed, 1u);
  model->AddBirds(TBirdKind::Evo, 3);
  const std::vector<TBird*> birds = Population(*model);
  RandSeed = 0;  // Random(3) from seed 0 is 0
  EXPECT_EQ(model->GetRandomBird(), birds[0]);
}

// --- statistics -------------------------------------------------------------------------------

TEST(ModelStatistics, FirstUpdateOfEmptyArchives) {
  // On an empty model UpdateArchives creates the five total and per-strategy series in the size
  // and fitness archives. The per-memory Evo archive gets a series only once birds exist.
  auto model = MakeModel(4, 4, 2, 16, 40);
  model->UpdateArchives();
  EXPECT_THAT(model->GetSizeArchive().Names(),
              ElementsAre("Celkem", "Evoluce", "Filopatrie", "Vtištění", "Před.vtištění"));
  EXPECT_EQ(model->GetSizeArchive().GenerationCount(), 1);
  EXPECT_EQ(model->GetFitnessArchive().SeriesCount(), 5);
  EXPECT_EQ(model->GetEvoArchive().SeriesCount(), 0);
  // The address check shows the archive refers to the parameters' own Evo colour object rather
  // than holding a copy.
  EXPECT_EQ(&model->GetSizeArchive().Color(1), &model->PopulationParameters().Evo.color);

  // Two Evo birds without memory form one group named "s: " holding 2. Fitness series 1 holds the
  // patch fitness 40.
  model->AddBirds(TBirdKind::Evo, 2);
  EXPECT_THAT(model->GetEvoArchive().Names(), ElementsAre("s: "));
  EXPECT_THAT(model->GetEvoArchive().Values()[0], ElementsAre(2));
  EXPECT_THAT(model->GetFitnessArchive().Values()[1], ElementsAre(40));
}

TEST(ModelStatistics, EqualMemoriesLearnedInDifferentOrdersFormOneGroup) {
  auto model = MakeModel(4, 4, 3, 16);
  // Text fields are strategy, x, y, fitness and memory as sign numbers. "2 0" and "0 2" hold the
  // same signs, so both birds fall in the group named " s0 s2". The Imprint bird with the same
  // memory is counted in its own archive.
  model->AddBirdFromText("Evo, 0, 0, 100,  2 0");
  model->AddBirdFromText("Evo, 1, 0, 100,  0 2");
  model->AddBirdFromText("Evo, 2, 0, 100,  1");
  model->AddBirdFromText("Imprint, 3, 0, 100,  2 0");
  model->UpdateArchives();
  EXPECT_THAT(model->GetEvoArchive().Names(), ElementsAre("s:  s0 s2", "s:  s1"));
  EXPECT_THAT(model->GetEvoArchive().Values()[0], ElementsAre(2));
  EXPECT_THAT(model->GetImprintArchive().Names(), ElementsAre("s:  s0 s2"));
  EXPECT_EQ(model->GetImprintProbArchive().SeriesCount(), 0);
}

// No row exists before any bird. With three Hatchery birds there is the total row, then one row
// for the only strategy present.
TEST(ModelStatistics, BirdInfoRowsForPresentStrategiesOnly) {
  auto model = MakeModel(4, 4, 0, 16, 30);
  EXPECT_EQ(model->GetBirdInfo().Count(), 0);
  model->AddBirds(TBirdKind::Hatchery, 3);
  TBirdInfoList& info = model->GetBirdInfo();
  info.Rewind();
  TBirdInfoRow row;
  info.Next(row);
  EXPECT_EQ(row.Name, "Celkem");
  EXPECT_EQ(row.Nested, 3);
  EXPECT_EQ(row.MeanFitness, 30);
  info.Next(row);
  EXPECT_EQ(row.Name, "Filopatrie");
  EXPECT_EQ(row.Nested, 3);
  EXPECT_FALSE(info.HasNext());
}

TEST(ModelStatistics, MeanFitnessPerStrategy) {
  // Patch fitness 10, 20 and 60 in one row. The line's fitness field is 0, so the means come from
  // the patches: Evo (10+20)/2 = 15, Hatchery 60, a kind without birds 0, and all (10+20+60)/3 =
  // 30.
  auto model = MakeModel(3, 1, 0, 3);
  model->GetMap()->SetFitnessAt({0, 0}, 10);
  model->GetMap()->SetFitnessAt({1, 0}, 20);
  model->GetMap()->SetFitnessAt({2, 0}, 60);
  model->AddBirdFromText("Evo, 0, 0, 0, ");
  model->AddBirdFromText("Evo, 1, 0, 0, ");
  model->AddBirdFromText("Hatchery, 2, 0, 0");
  EXPECT_EQ(model->MeanFitness(TBirdKind::Evo), 15);
  EXPECT_EQ(model->MeanFitness(TBirdKind::Hatchery), 60);
  EXPECT_EQ(model->MeanFitness(TBirdKind::Imprint), 0);
  EXPECT_EQ(model->MeanFitness(kAllBirds), 30);
}

TEST(ModelStatistics, StatusFallsThroughToTheMapDuringMapWork) {
  // While the model status is "mapa", GetStatus reports the map's own text; any other status is
  // reported as set. A free patch and a point outside the map give the same empty-patch text.
  auto model = MakeModel(2, 2, 0, 4);
  model->GetMap()->SetStatusText("Generování krajiny");
  model->SetStatus("mapa");
  EXPECT_EQ(model->GetStatus(), "Generování krajiny");
  model->SetStatus("rozmnožování");
  EXPECT_EQ(model->GetStatus(), "rozmnožování");
  EXPECT_EQ(model->GetBirdInfoAt({0, 0}), "Na poli se nenachází pták.");
  EXPECT_EQ(model->GetBirdInfoAt({5, 5}), "Na poli se nenachází pták.");
}

// --- generation files -------------------------------------------------------------------------

TEST(ModelFiles, GenerationLinesRoundTripWithEmptyMemories) {
  // An Evo line with an empty memory is written back exactly as read. For ImprintProb the omitted
  // sign 1 is written as 1:0, so every sign index appears. Each line ends with CRLF.
  auto model = MakeModel(5, 5, 3, 25, 64);
  model->AddBirdFromText("Evo, 1, 2, 64, ");
  model->AddBirdFromText("ImprintProb, 3, 4, 64,  , 0:0.5 2:1");
  EXPECT_EQ(model->WriteBirds(TBirdKind::Evo), "Evo, 1, 2, 64, \r\n");
  EXPECT_EQ(model->WriteBirds(TBirdKind::ImprintProb),
            "ImprintProb, 3, 4, 64, ,  0:0.5 1:0 2:1\r\n");
}

TEST(ModelFiles, LineReaderRules) {
  auto model = MakeModel(5, 5, 3, 25, 50);
  // The first two lines fail on their fields with bare messages. The others wrap the cause in "Can
  // Not Add Bird": a point off the 5×5 map, an empty probability field, a non-numeric sign.
  const std::pair<const char*, const char*> failures[] = {
      {"Evo, 1", "List index out of bounds (2)"},
      {"Evo, x, 1", "'x' is not a valid integer value"},
      {"Evo, 9, 9, 0", "Can Not Add Bird (Bod mimo mapu)."},
      {"ImprintProb, 2, 2, 0, , 1", "Can Not Add Bird ('' is not a valid floating point value)."},
      {"Imprint, 3, 3, 0, a", "Can Not Add Bird ('a' is not a valid integer value)."},
  };
  for (const auto& [line, message] : failures) {
    EXPECT_EQ(ErrorOf([&, line = line] { model->AddBirdFromText(line); }), message) << line;
  }
  // No failed line left a bird, not even those whose position was valid.
  EXPECT_EQ(model->Birds().Count(), 0);
  EXPECT_EQ(model->GetMap()->BirdAt({2, 2}), nullptr) << "a failed line leaves no nest";

  model->AddBirdFromText("Owl, 1, 1, 0");  // an unknown strategy is skipped
  // A line without fitness or memory fields is still accepted: four lines, three birds after the
  // unknown one is skipped.
  model->AddBirdFromText("Evo, 1, 1");
  model->AddBirdFromText("Hatchery, 4, 4, 0,  1 2, 0:1");  // extra fields ignored
  model->AddBirdFromText("Imprint,0,0,0,  1 1 2 0 5");     // known and overflowing ignored
  ASSERT_EQ(model->Birds().Count(), 3);
  const std::vector<TBird*> birds = Population(*model);
  // birds[1] is the Hatchery bird, whose memory text is its hatch point taken from its position.
  EXPECT_EQ(birds[1]->MemoryText(), "Hatch = [4, 4]");
  // Of the signs 1 1 2 0 5 with capacity 3, only 0, 1 and 2 remain.
  EXPECT_EQ(birds[2]->AsMemoryBird()->MemoryNumbers(), " 0 1 2");
}

// A memory as long as a line may be is read as a short one is: distinct signs in the order of
// their first mention, up to the capacity; a bad piece fails the line even beyond the room.
TEST(ModelFiles, LongMemoriesReadAsShortOnes) {
  // One patch per capacity tried plus one for the failing line, all in row 0.
  auto model = MakeModel(5, 1, 3, 5, 64);
  std::mt19937 random(7);
  std::string field;
  std::vector<int32_t> distinct;
  std::set<int32_t> seen;
  // 100 000 random signs from -100 to 69 899 with many repeats; distinct keeps the first mentions
  // in order as the expected memory.
  for (int i = 0; i < 100000; ++i) {
    const auto sign = static_cast<int32_t>(random() % 70000) - 100;
    field += " " + std::to_string(sign);
    if (seen.insert(sign).second) distinct.push_back(sign);
  }
  const std::pair<int32_t, std::size_t> capacities[] = {
      {std::numeric_limits<int32_t>::max(), distinct.size()}, {20, 20}, {3, 3}};
  int32_t x = 0;
  for (const auto& [capacity, count] : capacities) {
    model->PopulationParameters().Imprint.maxSigns = capacity;
    model->AddBirdFromText("Imprint, " + std::to_string(x) + ", 0, 64, " + field);
    // Each bird sits on its own patch x, 0, and x advances for the next capacity.
    const TMemoryBird& bird = *model->GetMap()->BirdAt({x++, 0})->AsMemoryBird();
    std::vector<int32_t> memory;
    for (int32_t i = 0; i < bird.MemoryCount(); ++i) memory.push_back(bird.MemoryAt(i));
    EXPECT_EQ(memory, std::vector<int32_t>(distinct.begin(), distinct.begin() + count)) << capacity;
  }
  EXPECT_EQ(ErrorOf([&] { model->AddBirdFromText("Imprint, 4, 0, 64, " + field + " 1 x"); }),
            "Can Not Add Bird ('x' is not a valid integer value).");
}

TEST(ModelFiles, LoadStopsAtABirdOnATakenPatch) {
  test::TempDir dir;
  // The second line puts a Hatchery bird on the Evo bird's patch 1,1, so loading stops there and
  // the third line is never read.
  test::WriteFile(dir.File("OV1"), "Evo, 1, 1, 0, \r\nHatchery, 1, 1, 0\r\nEvo, 2, 2, 0, \r\n");
  auto model = MakeModel(4, 4, 0, 16);
  EXPECT_EQ(ErrorOf([&] { model->LoadGeneration(dir.File("OV1")); }),
            "Can Not Add Bird (Can Not Nest Bird.).");
  EXPECT_EQ(model->Birds().Count(), 1);
  // The counter still becomes 1, and the one bird is in the existing column.
  EXPECT_EQ(model->GetGeneration(), 1);
  EXPECT_EQ(model->GetSizeArchive().GenerationCount(), 1) << "no new column after a failure";
  EXPECT_EQ(model->GetSizeArchive().Values()[0].back(), 1);
}

TEST(ModelFiles, AnyBytesInAGenerationFileGiveAnErrorOrBirds) {
  // Random bytes and mutated copies of a real file: every load either reads birds or raises the
  // reader's error; the population then holds only nested birds on their own patches.
  test::TempDir dir;
  auto model = MakeModel(6, 6, 3, 36, 50);
  const std::string valid =
      "Evo, 1, 2, 50,  0 2\r\nHatchery, 3, 3, 50\r\nImprint, 0, 0, 50,  1\r\n"
      "ImprintProb, 5, 5, 50, ,  0:0.5 1:0 2:1\r\n";
  std::mt19937 random(2024);
  const std::string alphabet = "EvoHatchryImpPb0123456789-.:, \r\n\t";
  for (int i = 0; i < 1500; ++i) {
    std::string bytes = valid;
    // Every third round is up to 79 random bytes. The others change 1 to 4 bytes of the valid
    // text: even rounds use the reader's own alphabet, so more lines half-parse; odd rounds use
    // any byte.
    if (i % 3 == 0) {
      bytes.assign(random() % 80, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
    } else {
      for (int m = 0; m < 1 + i % 4; ++m) {
        const std::size_t at = random() % bytes.size();
        bytes[at] = i % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
      }
    }
    test::WriteFile(dir.File("OV1"), bytes);
    // Only the reader's Error is swallowed; any other exception fails the test.
    try {
      model->LoadGeneration(dir.File("OV1"));
    } catch (const Error&) {
    }
    for (TBird* bird : Population(*model)) {
      ASSERT_EQ(model->GetMap()->BirdAt(bird->GetPosition()), bird) << bytes;
    }
  }
}

TEST(ModelFiles, SaveGenerationWritesMapPreferencesOnceAndEveryGeneration) {
  test::TempDir dir;
  RandSeed = 2;
  // Saving on, two Evo and two Hatchery birds: each step writes OV with its generation number, and
  // the missing folders a/b are created.
  auto model = MakeModel(6, 6, 2, 36, 100, 2, 1);
  model->AddBirds(TBirdKind::Evo, 2);
  model->AddBirds(TBirdKind::Hatchery, 2);
  model->PopulationParameters().Save.save = true;
  model->PopulationParameters().Save.folder = (dir.Path() / "a" / "b").string();
  model->Step();
  model->PopulationParameters().Save.folder += "/";  // a trailing separator changes nothing
  model->Step();
  const std::string folder = (dir.Path() / "a" / "b").string() + "/";
  for (const char* name : {"map.mmap", "bpr.mbpr", "OV1", "OV2"}) {
    EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
  }
  // After map.mmap is renamed away, the third step does not write it again, so the map goes out
  // only when none is present.
  std::filesystem::rename(folder + "map.mmap", folder + "kept.mmap");
  model->Step();
  EXPECT_FALSE(std::filesystem::exists(folder + "map.mmap")) << "any map file is kept";
  // OV3 holds exactly the Evo lines followed by the Hatchery lines.
  EXPECT_EQ(test::ReadFile(folder + "OV3"),
            model->WriteBirds(TBirdKind::Evo) + model->WriteBirds(TBirdKind::Hatchery));
}

// The text of a generation goes to the disk in pieces: a population whose text takes several of
// them still writes every line once, the kinds in their order.
TEST(ModelFiles, ALargeGenerationFileHoldsEveryLineOnce) {
  test::TempDir dir;
  RandSeed = 5;
  // 2 500 birds of each kind on a 120×120 map; the size check makes sure the text exceeds 3 << 16
  // = 196 608 bytes.
  auto model = MakeModel(120, 120, 3, 14400, 64);
  for (TBirdKind kind : kBirdKinds) model->AddBirds(kind, 2500);
  model->PopulationParameters().Save.folder = dir.Path().string();
  // With no step taken the file is OV0, and SaveGeneration writes it although Save.save is off.
  model->SaveGeneration();
  std::string expected;
  for (TBirdKind kind : kBirdKinds) expected += model->WriteBirds(kind);
  ASSERT_GT(expected.size(), std::size_t{3} << 16);
  EXPECT_EQ(test::ReadFile(dir.File("OV0")), expected);
}

TEST(ModelFiles, FailedSaveLeavesTheStatisticsAtTheReachedGeneration) {
  test::TempDir dir;
  // The save folder lies under a regular file, so it cannot be created. The step throws after the
  // generation ran: counter 1, a second archive column matching the population, empty status.
  test::WriteFile(dir.File("blocker"), "");
  RandSeed = 4;
  auto model = MakeModel(6, 6, 1, 36, 100, 3, 1);
  model->AddBirds(TBirdKind::Imprint, 3);
  model->PopulationParameters().Save.save = true;
  model->PopulationParameters().Save.folder = dir.File("blocker") + "/rec";
  EXPECT_THROW(model->Step(), Error);
  EXPECT_EQ(model->GetGeneration(), 1);
  EXPECT_EQ(model->GetSizeArchive().GenerationCount(), 2);
  EXPECT_EQ(model->GetSizeArchive().Values()[0].back(), model->Birds().Count());
  EXPECT_EQ(model->GetStatus(), "");
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so the comparison does not depend on the order the directory yields.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModelRecording, ARunGoesOnInItsFolderButNeverMixesWithAnother) {
  test::TempDir dir;
  const std::string folder = dir.File("run");
  // A recording model with the given seed, four Evo birds and the shared run folder.
  const auto recorder = [&](uint32_t seed) {
    RandSeed = seed;
    auto model = MakeModel(6, 6, 1, 36, 100, 3, 1);
    model->AddBirds(TBirdKind::Evo, 4);
    model->PopulationParameters().Save.save = true;
    model->PopulationParameters().Save.folder = folder;
    return model;
  };
  auto first = recorder(1);
  first->Step();
  first->Step();
  // Paused and resumed, also under another spelling of the folder: the same run goes on.
  first->PopulationParameters().Save.folder = dir.File("./run/");
  first->Step();
  // Three steps give OV1 to OV3, with the map and parameter files written once.
  EXPECT_THAT(FolderEntries(folder), ElementsAre("OV1", "OV2", "OV3", "bpr.mbpr", "map.mmap"));

  const std::string refusal = "The folder \"" + folder +
                              "\" already holds a recorded simulation (OV1); record into a new or "
                              "empty folder";
  const std::string before = test::ReadFile(folder + "/OV3");
  auto second = recorder(2);
  const int32_t birds = second->Birds().Count();
  // A model that did not write OV1 refuses both Step and SaveGeneration, and its generation and
  // population stay unchanged.
  EXPECT_EQ(ErrorOf([&] { second->Step(); }), refusal);
  EXPECT_EQ(ErrorOf([&] { second->SaveGeneration(); }), refusal);
  EXPECT_EQ(second->GetGeneration(), 0) << "the step changed nothing";
  EXPECT_EQ(second->Birds().Count(), birds);
  // After a reset the model runs anew: its earlier files are another run's now.
  first->Reset();
  first->PopulationParameters().Save.folder = folder;
  first->AddBirds(TBirdKind::Evo, 4);
  EXPECT_EQ(ErrorOf([&] { first->Step(); }), refusal);
  EXPECT_THAT(FolderEntries(folder), ElementsAre("OV1", "OV2", "OV3", "bpr.mbpr", "map.mmap"));
  // The refused step wrote nothing: the listing and the content of OV3 are as before.
  EXPECT_EQ(test::ReadFile(folder + "/OV3"), before);

  // Names the replay does not read as generation files do not stand in the way.
  const std::string other = dir.File("other");
  std::filesystem::create_directory(other);
  for (const char* name : {"OVERVIEW.txt", "OV", "notes"}) test::WriteFile(other + "/" + name, "");
  second->PopulationParameters().Save.folder = other;
  EXPECT_NO_THROW(second->Step());
  // The second model records here from its own first generation.
  EXPECT_TRUE(std::filesystem::exists(other + "/OV1"));
}

// A folder that cannot be listed is never taken for an empty one: neither a replay nor the
// check of a recording folder passes over another run's files they cannot see.
TEST(ModelRecording, AFolderThatCannotBeListedIsAnError) {
  test::TempDir dir;
  const std::string folder = dir.File("run");
  RandSeed = 1;
  auto recorded = MakeModel(6, 6, 1, 36, 100, 3, 1);
  recorded->AddBirds(TBirdKind::Evo, 4);
  recorded->PopulationParameters().Save.save = true;
  recorded->PopulationParameters().Save.folder = folder;
  recorded->Step();
  // Snapshot of the recorded files, to show afterwards that no action wrote anything.
  const auto files = test::ReadFolder(folder);

  auto other = MakeModel(6, 6, 1, 36, 100, 3, 1);
  other->AddBirds(TBirdKind::Evo, 4);
  // Same folder and save settings, but a model that did not record them.
  other->PopulationParameters().Save = recorded->PopulationParameters().Save;
  TModel replaying;
  bool finished = false;
  TSimulationLoadCallbacks callbacks;
  callbacks.finished = [&] { finished = true; };
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"replay", [&] { LoadSimulation(replaying, folder, callbacks); }},
      {"check", [&] { other->CheckRecordingFolder(folder); }},
      {"save", [&] { other->SaveGeneration(); }},
  };
  for (const auto& [name, action] : actions) {
    EXPECT_THAT(test::ErrorWithoutFreeDescriptors(action),
                ::testing::StartsWith("Cannot list folder \"" + folder))
        << name;
  }
  // The failed replay never reported finished or loaded a generation, and the folder is unchanged.
  EXPECT_FALSE(finished);
  EXPECT_EQ(replaying.GetGeneration(), 0);
  EXPECT_EQ(test::ReadFolder(folder), files);
}

TEST(ModelCancellation, AStepOrAGenerationEndsSoonAfterTheRequest) {
  // A step whose nest limit is reached at once still counts two thousand million ticks.
  RandSeed = 6;
  // One nest on a 4×4 map with young mean 5, and int32 max ticks per step.
  auto stepping = MakeModel(4, 4, 1, 1, 100, 10, 5);
  stepping->AddBirds(TBirdKind::Evo, 1);
  stepping->PopulationParameters().General.ticks = std::numeric_limits<int32_t>::max();
  // A script whose counts multiply into more placements than could ever be made.
  const int32_t many = std::numeric_limits<int32_t>::max();
  auto generating = std::make_unique<TModel>();
  // A 64×64 map with one sign and a spot landscape whose script nests int32 max placements inside
  // int32 max placements.
  generating->MapParameters().Assign(
      *test::DefinitionBuilder(64, 64)
           .Sign("a")
           .Landscape(test::MakeLandscapeType("spots", TLandscapeShape::Spot, {"a"}))
           .Script({{"spots", many, {{"spots", many, {}}}}})
           .Build());
  generating->MapParameters().LandscapeType(0)->GenerateSpotMap = true;
  generating->CreateMap();

  const std::pair<TModel*, std::function<void()>> works[] = {
      {stepping.get(), [&] { stepping->Step(); }},
      {generating.get(), [&] { generating->GenerateLandscape(); }},
  };
  // For each work a second thread cancels after 200 ms. The work must throw TCancelled within 30
  // seconds, and the thread is joined before the next pair.
  for (const auto& [model, work] : works) {
    std::thread canceller([model = model] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      model->Cancel();
    });
    test::FinishWithin(std::chrono::seconds(30),
                       [&work = work] { EXPECT_THROW(work(), TCancelled); });
    canceller.join();
  }
  // Once cancelled, the model refuses all long work.
  EXPECT_THROW(generating->GenerateFitness(), TCancelled);
}

TEST(ModelMap, ASmallerMapUnderLivingBirdsKeepsTheNextStepOnTheGrid) {
  test::TempDir dir;
  // A 4×3 map saved to file, to load under birds spread over a 12×12 map.
  MakeModel(4, 3, 1, 12)->SaveMap(dir.File("small.mmap"));
  for (const bool load : {true, false}) {
    RandSeed = 8;
    auto model = MakeModel(12, 12, 1, 144, 100, 10, 1);
    model->AddBirds(TBirdKind::Hatchery, 20);
    model->AddBirds(TBirdKind::Evo, 20);
    model->Step();  // every bird has flown: legs and natal patches spread over the big grid
    int32_t inside = 0;
    // Counts birds within x < 4 and y < 3; exactly these must survive the switch to the small map,
    // whether it is loaded or created.
    for (TBird* bird : Population(*model)) inside += bird->X() < 4 && bird->Y() < 3;
    if (load) {
      model->LoadMap(dir.File("small.mmap"));
    } else {
      model->MapParameters().SetMapSizeX(4);
      model->MapParameters().SetMapSizeY(3);
      model->CreateMap();
    }
    const char* how = load ? "loaded" : "created";
    EXPECT_EQ(model->Birds().Count(), inside) << how;
    for (TBird* bird : Population(*model)) {
      EXPECT_EQ(model->GetMap()->BirdAt(bird->GetPosition()), bird) << how;
      if (bird->Kind() == TBirdKind::Hatchery) {
        // A surviving Hatchery bird's hatch point must also lie within the new map, not only its
        // position.
        EXPECT_TRUE(model->GetMap()->IsInside(static_cast<THatcheryBird*>(bird)->Hatch())) << how;
      }
    }
    // Later steps must not throw; the loop stops early once no bird is left.
    for (int i = 0; i < 5 && model->Birds().Count() > 0; ++i) EXPECT_NO_THROW(model->Step()) << how;
  }
}

TEST(ModelFiles, ReplayInTheOrderOfTheNumbers) {
  test::TempDir dir;
  auto recorded = MakeModel(4, 4, 1, 16);
  recorded->SaveMap(dir.File("map.mmap"));
  recorded->PopulationParameters().General.ticks = 33;
  recorded->PopulationParameters().SaveToFile(dir.File("bpr.mbpr"));
  // n Evo lines at x = 0 to n-1 in row 0, fitness 0, empty memory.
  const auto lines = [](int birds) {
    std::string text;
    for (int i = 0; i < birds; ++i) text += "Evo, " + std::to_string(i) + ", 0, 0, \r\n";
    return text;
  };
  // Files are written out of order. OV007 reads as 7 and sorts between 2 and 10. OV and OVx carry
  // no number and are skipped, so the sizes read are 1, 2, 3 and 4+1 = 5.
  test::WriteFile(dir.File("OV2"), lines(2));
  test::WriteFile(dir.File("OV10"), lines(4) + "Evo, 0, 1, 0, \r\n");
  test::WriteFile(dir.File("OV1"), lines(1));
  test::WriteFile(dir.File("OV007"), lines(3));
  test::WriteFile(dir.File("OV"), lines(4));
  test::WriteFile(dir.File("OVx"), lines(4));

  TModel model;
  std::vector<int32_t> sizes;
  std::vector<std::string> events;
  TSimulationLoadCallbacks callbacks;
  callbacks.started = [&] { events.push_back("started"); };
  callbacks.mapLoaded = [&] { events.push_back("map"); };
  callbacks.generationLoaded = [&] { sizes.push_back(model.Birds().Count()); };
  // wait answers true each time, and all four numbered files are loaded.
  callbacks.wait = [] { return true; };
  callbacks.finished = [&] { events.push_back("finished"); };
  LoadSimulation(model, dir.Path().string(), callbacks);

  EXPECT_THAT(sizes, ElementsAre(1, 2, 3, 5));
  EXPECT_THAT(events, ElementsAre("started", "map", "finished"));
  // Four files give generation 4, and the ticks come from the saved bpr.mbpr, not from a default.
  EXPECT_EQ(model.GetGeneration(), 4);
  EXPECT_EQ(model.PopulationParameters().General.ticks, 33);
  // Each file is written into the last column, then into a new one: 1, 2, 3, 5, 5.
  EXPECT_THAT(model.GetSizeArchive().Values()[0], ElementsAre(1, 2, 3, 5, 5));

  TModel untouched;
  // A missing folder loads nothing: the model still has no map.
  LoadSimulation(untouched, dir.File("missing"), callbacks);
  EXPECT_EQ(untouched.GetMap(), nullptr);
}

}  // namespace
}  // namespace ornavel
