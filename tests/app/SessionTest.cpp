/*
 * Drives a TSession over the meadow example: Prepare loads the map through a job run inline, then
 * the bird preferences and some Evo birds, and leaves the state idle. The tests check four things.
 * A stepping job must end in the same generation, seed and archives whether it runs inline or
 * through a stoppable host. Commands must give no job or false while the state is busy or the
 * worker runs. Preference files that fail or lack every known section must leave the preferences
 * unchanged.
 */
#include "app/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Messages.h"
#include "app/Seed.h"
#include "core/ArchiveKinds.h"
#include "core/BirdFeatures.h"
#include "core/BirdsParameters.h"
#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

// Paths are built by appending file names, so this ends with a slash.
const std::string kMeadow = ORNAVEL_SOURCE_DIR "/data/examples/meadow/";

// The meadow map loaded through the session, its birds' preferences, and Evo birds.
void Prepare(TSession& session, int32_t birds) {
  std::vector<THandover> handovers;
  RunInline(*session.LoadMap(kMeadow + "meadow.mmap"),
            [&](THandover key) { handovers.push_back(key); });
  // The inline run collects every handover the map job makes, which must be busy, changed and done
  // in that order.
  EXPECT_EQ(handovers, (std::vector{THandover::MapBusy, THandover::MapChanged,
                                    THandover::MapDone}));
  ASSERT_TRUE(session.LoadPreferences(kMeadow + "birds.mbpr"));
  ASSERT_TRUE(session.AddBirds(TBirdKind::Evo, birds));
  // Steps and the other commands are refused while the state is busy, so preparation leaves it
  // idle.
  session.ApplyState(TControlState::Idle);
}

// The job steps whichever way it runs: inline without a checkpoint, or stoppable as on the
// window's worker.
class TStoppableHost final : public TJobHost {
 public:
  void Handover(THandover) override {}
  void Sleep(int32_t) override {}
  bool StopRequested() const override { return stopped_; }
  void RequestStop() override { stopped_ = true; }
  bool Abandoned() const override { return false; }
  int32_t Delay() const override { return 0; }

 private:
  // Only RequestStop sets this. While it stays false, the job is expected to run all its steps, as
  // the comparison below relies on.
  bool stopped_ = false;
};

TEST(SessionTest, InlineStepsMatchStoppableSteps) {
  std::vector<std::string> outcomes;
  for (const bool inline_ : {true, false}) {
    TSession session;
    // The same seed before each preparation makes both runs draw the same numbers, so any
    // difference in outcome comes from how the job was run.
    SetSeed(3);
    Prepare(session, 20);
    const auto job = session.Steps(4);
    ASSERT_NE(job, nullptr);
    int32_t done = 0;
    if (inline_) {
      // Each StepDone handover is one generation, so four steps count four.
      RunInline(*job, [&](THandover key) { done += key == THandover::StepDone; });
      EXPECT_EQ(done, 4);
    } else {
      TStoppableHost host;
      job->Execute(host);
    }
    TModel& model = session.Model();
    // Joins the generation, the seed the generator has reached and the CSV of two archives; equal
    // strings mean both runs drew alike and recorded the same history.
    outcomes.push_back(std::to_string(model.GetGeneration()) + " " + std::to_string(Seed()) +
                       " " + FormatArchiveCsv(model.Archive(TArchiveKind::Size)) +
                       FormatArchiveCsv(model.Archive(TArchiveKind::Evo)));
  }
  EXPECT_EQ(outcomes[0], outcomes[1]);
  EXPECT_EQ(outcomes[0].substr(0, 2), "4 ");
}

TEST(SessionTest, CommandsFollowTheStateAndTheWorker) {
  TSession session;
  SetSeed(5);
  Prepare(session, 3);
  EXPECT_NE(session.Steps(1), nullptr);
  EXPECT_EQ(session.Steps(0), nullptr) << "no job for no steps";

  session.ApplyState(TControlState::SimulationBusy);
  EXPECT_EQ(session.Steps(1), nullptr);
  EXPECT_EQ(session.Replay("anywhere"), nullptr);
  EXPECT_FALSE(session.AddBirds(TBirdKind::Evo, 1));
  EXPECT_FALSE(session.Reset());
  // The refused AddBirds and Reset left the three prepared birds in place.
  EXPECT_EQ(session.Model().CountBirds(kAllBirds), 3);

  session.ApplyState(TControlState::Idle);
  // A running worker blocks map and preference loading even when the state is idle.
  session.SetWorkerRunning(true);
  EXPECT_EQ(session.LoadMap(kMeadow + "meadow.mmap"), nullptr);
  EXPECT_FALSE(session.LoadPreferences(kMeadow + "birds.mbpr"));
  session.SetWorkerRunning(false);
  // Once the worker stops, Reset works again and removes every bird.
  EXPECT_TRUE(session.Reset());
  EXPECT_EQ(session.Model().CountBirds(kAllBirds), 0);
}

TEST(SessionTest, APreferencesFileThatFailsHalfWayChangesNothing) {
  test::TempDir dir;
  TSession session;
  TPopulationParameters& preferences = session.Model().PopulationParameters();
  TPopulationParameters edited;
  edited.Assign(preferences);
  // Two fields differ from the current preferences, so a load that took effect would show in the
  // file text.
  edited.General.ticks = preferences.General.ticks + 7;
  edited.Evo.youngMean = 3.25;
  std::string text = edited.FileText();
  // The general section reads; a later one is cut off in the middle.
  text.resize(text.find("ImprintBirdParameters"));
  text += "ImprintBirdParameters\r\nyoungMean=1; color\r\n";
  test::WriteFile(dir.File("broken.mbpr"), text);
  const std::string before = preferences.FileText();
  // The general section would already have changed ticks; the unchanged file text shows nothing of
  // it was kept.
  EXPECT_ANY_THROW(session.LoadPreferences(dir.File("broken.mbpr")));
  EXPECT_EQ(preferences.FileText(), before);

  test::WriteFile(dir.File("whole.mbpr"), edited.FileText());
  EXPECT_TRUE(session.LoadPreferences(dir.File("whole.mbpr")));
  EXPECT_EQ(preferences.FileText(), edited.FileText());
}

// The reader passes over the sections it does not know: a file without one of the
// preferences' sections is no preferences file, and must not load as one that changes nothing.
TEST(SessionTest, AFileWithoutASectionOfPreferencesIsRefused) {
  test::TempDir dir;
  const struct {
    const char* name;
    const char* text;
    bool loads;
  } cases[] = {
      {"empty", "", false},
      {"junk", "no preferences\r\n\x01 = ; [\r\n", false},
      {"other letter case", "generalparameters\r\nticks=5; \r\n", false},
      {"one section", "SaveParameters\r\nsave=-1; \r\n", true},
  };
  // Section names match only in their own letter case, so the lowercase one is unknown, while a
  // single known section is enough to load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSession session;
    const std::string before = session.Model().PopulationParameters().FileText();
    const std::string file = dir.File(std::string(c.name) + ".mbpr");
    test::WriteFile(file, c.text);
    if (c.loads) {
      EXPECT_TRUE(session.LoadPreferences(file));
      continue;
    }
    try {
      session.LoadPreferences(file);
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& error) {
      // rfind from position 0 returns 0 only when the text begins with that phrase.
      EXPECT_EQ(UserMessage(error).text.rfind("Preference ptáků se nepodařilo načíst", 0), 0u);
    }
    EXPECT_EQ(session.Model().PopulationParameters().FileText(), before);
  }
}

TEST(SessionTest, AFailedAddingNamesTheNumberAskedForAndKeepsTheBirdsAdded) {
  TSession session;
  SetSeed(1);
  Prepare(session, 0);
  // Asking for five more birds than the map's nest limit makes adding fail partway.
  const int32_t nests = session.Model().MapParameters().MaxNestCnt();
  const std::optional<TUserMessage> failure =
      session.AddBirdsTold(TBirdKind::Evo, nests + 5);
  ASSERT_TRUE(failure.has_value());
  // The message names the number asked for, written by CzechNumber, not the number added.
  EXPECT_NE(failure->text.find(" z " + CzechNumber(nests + 5) + " ptáků"), std::string::npos)
      << failure->text;
  const int32_t added = session.Model().CountBirds(kAllBirds);
  EXPECT_GT(added, 0);
  EXPECT_LT(added, nests + 5);
  // Asking for zero birds gives no failure message.
  EXPECT_FALSE(session.AddBirdsTold(TBirdKind::Evo, 0).has_value());
}

}  // namespace
}  // namespace ornavel
