// A step that a stop request undoes: the model is left exactly as before the step, and the next
// step does what the undone one would have done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/MapScenarios.h"
#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

// Four strategies on a map with scattered signs and fitness, fewer nests than patches, a few
// generations into their run: ages, memories, probabilities and flights all differ.
std::unique_ptr<TModel> Scenario() {
  // Each call builds the same model from scratch, because the tests compare dumps of separately
  // built models and so need every call to produce an identical starting state.
  auto model = std::make_unique<TModel>();
  test::DefinitionBuilder definition(12, 12);
  for (int32_t s = 0; s < 5; ++s) definition.Sign("s" + std::to_string(s));
  definition.NestLimit(60);
  model->MapParameters().Assign(*definition.Build());
  model->CreateMap();
  // Fitness at a point is (37x + 11y) mod 101, so (1,2) gets 59; sign s is present where (7x + 3y
  // + 5s) mod 4 is below 2, so (0,0) holds sign 0 and sign 1 but not signs 2 or 3.
  test::FillMap(
      *model->GetMap(), [](TPoint p) { return double((p.x * 37 + p.y * 11) % 101); },
      [](TPoint p, int32_t sign) { return (p.x * 7 + p.y * 3 + sign * 5) % 4 < 2; });
  TPopulationParameters& p = model->PopulationParameters();
  p.General.ticks = 25;
  for (TBirdKind kind : kBirdKinds) {
    TBirdParameters& record = StrategyParameters(p, kind);
    record.youngMean = 3;
    record.age = 3;
    record.maxDist = 3;
  }
  p.Evo.maxSigns = p.Imprint.maxSigns = p.ImprintProb.maxSigns = 2;
  p.Evo.mutation = p.ImprintProb.mutation = 0.2;
  // The global generator is seeded before birds are placed, so placement and the three warm-up
  // steps draw the same numbers on every call.
  RandSeed = 77;
  for (TBirdKind kind : kBirdKinds) model->AddBirds(kind, 8);
  // Three steps before the test begins leave ages, memories and flights differing from their
  // initial values.
  for (int i = 0; i < 3; ++i) model->Step();
  return model;
}

// Everything a step may change, written out: the generator, the counters, every bird in list
// order with its whole state, which bird holds each patch, and the archives.
std::string Dump(TModel& model) {
  std::ostringstream out;
  // The seed is written first, so a stopped step that consumed random draws without restoring the
  // generator shows up as a difference even if every bird looks the same.
  out << "seed " << RandSeed << " generation " << model.GetGeneration() << " searching "
      << model.GetSearchingCount() << " nests " << model.GetNestCount() << " young "
      << model.EvoYoung() << ' ' << model.HatcheryYoung() << ' ' << model.ImprintYoung() << ' '
      << model.ImprintProbYoung() << " status '" << model.GetStatus() << "'\n";
  // Birds are numbered in list order so that map occupancy is written as list positions, not
  // addresses, which differ between two models.
  std::map<const TBird*, int> index;
  model.Birds().Rewind();
  while (TBird* bird = model.Birds().Next()) {
    index[bird] = static_cast<int>(index.size());
    out << StrategyWord(bird->Kind()) << " at " << bird->X() << ',' << bird->Y() << " age "
        << bird->Age() << " nested " << bird->Nested() << " leg " << bird->LegStart().x << ','
        << bird->LegStart().y << "->" << bird->Target().x << ',' << bird->Target().y << ' '
        << bird->LegStep() << '/' << bird->LegLength() << ' ' << bird->StepX() << ' '
        << bird->StepY();
    if (const TMemoryBird* memory = bird->AsMemoryBird()) {
      out << " memory " << memory->Capacity() << ':';
      for (int32_t i = 0; i < memory->MemoryCount(); ++i) out << ' ' << memory->MemoryAt(i);
    }
    if (bird->Kind() == TBirdKind::Hatchery) {
      const auto& hatchery = static_cast<const THatcheryBird&>(*bird);
      out << " hatch " << hatchery.Hatch().x << ',' << hatchery.Hatch().y << " waits "
          << hatchery.WaitTicks();
    }
    if (bird->Kind() == TBirdKind::ImprintProb) {
      out << " probabilities" << static_cast<const TImprintProbBird&>(*bird).ProbabilitiesText();
    }
    out << '\n';
  }
  const Tmap& map = *model.GetMap();
  out << "map nests " << map.NestCounts().nests << " occupied " << map.NestCounts().occupied;
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    for (int32_t y = 0; y < map.SizeY(); ++y) {
      if (const TBird* bird = map.BirdAt({x, y})) {
        // A bird that sits on the map but is absent from the list is written as -1.
        out << ' ' << x << ',' << y << '=' << (index.count(bird) > 0 ? index[bird] : -1);
      }
    }
  }
  out << '\n';
  for (const TArchive* archive :
       {&model.GetSizeArchive(), &model.GetFitnessArchive(), &model.GetEvoArchive(),
        &model.GetImprintArchive(), &model.GetImprintProbArchive()}) {
    out << FormatArchiveCsv(*archive);
    for (int32_t s = 0; s < archive->SeriesCount(); ++s) {
      // Series colours are written after each archive's CSV text, so a change to the colours
      // counts as a difference too.
      out << archive->Color(s).ToColorRef() << ' ';
    }
    out << '\n';
  }
  return out.str();
}

TEST(ModelStoppableStep, AStopUndoesTheStepAndTheNextStepIsTheUninterruptedOne) {
  int32_t polls = 0;
  auto counted = Scenario();
  // A first run that never stops counts how many times the step polls. Those counts set the stop
  // points below, and the run's result is the reference for an uninterrupted step.
  ASSERT_TRUE(counted->StoppableStep([&] {
    ++polls;
    return false;
  }));
  const std::string uninterrupted = Dump(*counted);
  auto plain = Scenario();
  plain->Step();
  EXPECT_EQ(Dump(*plain), uninterrupted) << "a stoppable step that is not stopped is a step";

  std::set<std::string> phases;
  // The stop points cover the first polls, the middle and the very last poll. With few polls some
  // of them coincide, which only repeats a case.
  for (const int32_t stopAt : {1, 2, 20, polls / 4, polls / 2, polls - 1, polls}) {
    auto model = Scenario();
    const std::string before = Dump(*model);
    int32_t asked = 0;
    EXPECT_FALSE(model->StoppableStep([&] {
      // The callback answers false until poll stopAt and true from then on. At the stop it records
      // the first word of the status to show which phase was interrupted.
      if (++asked < stopAt) return false;
      const std::string status = model->GetStatus();
      phases.insert(status.substr(0, status.find(' ')));
      return true;
    })) << "stopped at poll "
        << stopAt;
    // The dump includes the seed, so this also requires the generator to be put back.
    EXPECT_EQ(Dump(*model), before) << "stopped at poll " << stopAt << " of " << polls;
    model->Step();
    // After the undone step, a plain step must match the reference exactly, random draws included.
    EXPECT_EQ(Dump(*model), uninterrupted) << "stopped at poll " << stopAt << " of " << polls;
  }
  // The stop points must land in both phases of the step, told apart by the first word of the
  // status.
  EXPECT_EQ(phases, (std::set<std::string>{"rozmnožování", "krok"}));
}

TEST(ModelStoppableStep, AnEndlessGenerationEndsSoonAfterTheStop) {
  // One nest for all: the step would count two thousand million ticks with nothing to do.
  auto model = Scenario();
  model->MapParameters().SetMaxNestCnt(1);
  model->PopulationParameters().General.ticks = std::numeric_limits<int32_t>::max();
  const std::string before = Dump(*model);
  // The flag is atomic because the stopper thread writes it while the step's poll reads it on the
  // test thread.
  std::atomic<bool> stop = false;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
  });
  // FinishWithin gives the step 20 seconds to return after a stop raised at 300 ms. A step that
  // ran all its ticks would exceed that by far.
  test::FinishWithin(std::chrono::seconds(20),
                     [&] { EXPECT_FALSE(model->StoppableStep([&] { return stop.load(); })); });
  stopper.join();
  // Even after a long run of ticks, the stop leaves the model exactly as it was before the step.
  EXPECT_EQ(Dump(*model), before);
}

}  // namespace
}  // namespace ornavel
