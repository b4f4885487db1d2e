// A classroom run at delay 0 with every view open: each generation is a step followed by the
// refresh of the five graphs, the map view and the birds view. The step and the refresh are
// timed apart within the same benchmark, so their costs compare directly, at the start of a
// run and after 2 000 and 10 000 generations: the refresh must not grow with the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "shell/MainForm.h"
#include "tests/support/BirdScenarios.h"
#include "tests/support/MapScenarios.h"

namespace ornavel {
namespace {

// A 200 × 200 map with a nest limit of 5 000 and every strategy, grown to the limit, then run
// for `generations` more generations (long graphs with many preference series).
std::unique_ptr<TMainForm> ClassroomWindow(int32_t generations) {
  auto form = std::make_unique<TMainForm>();
  form->resize(1280, 900);
  form->show();
  TModel& model = form->Model();
  model.MapParameters().Assign(*test::RichDefinition(200, 200));
  model.MapParameters().SetMaxNestCnt(5000);
  RandSeed = 42;
  model.CreateMap();
  model.GenerateLandscape();
  model.GenerateFitness();
  model.PopulationParameters().General.ticks = 40;
  test::SetEveryStrategy(model.PopulationParameters(),
                         {.youngMean = 3, .maxDist = 4, .age = 3, .maxSigns = 3, .mutation = 0.05});
  for (TBirdKind kind : kBirdKinds) model.AddBirds(kind, 1250);
  for (int32_t g = 0; g < 5 + generations && model.Birds().Count() > 0; ++g) model.Step();
  form->CreateViews();
  form->RefreshViews();
  QApplication::processEvents();
  // The graphs' copies of the series grow once after their first, whole load.
  model.Step();
  form->StepDone();
  QApplication::processEvents();
  return form;
}

// A long run takes minutes to reach: its window is made once and serves the repetitions (each
// goes on by its own iterations' generations) while it has gone on by at most a tenth of the
// generations it stands for, so the start of a run is made anew for each repetition. Emptied
// before the application ends.
std::map<int32_t, std::unique_ptr<TMainForm>>& Windows() {
  static std::map<int32_t, std::unique_ptr<TMainForm>> windows;
  return windows;
}

TMainForm& WindowAfter(int32_t generations) {
  std::unique_ptr<TMainForm>& form = Windows()[generations];
  if (form != nullptr && form->Model().GetGeneration() - (5 + generations) > generations / 10) {
    form.reset();
  }
  if (form == nullptr) form = ClassroomWindow(generations);
  return *form;
}

// The processor time of this thread: on a machine shared with other work, the time the
// program itself spent, which wall time would blur.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_GenerationWithViews(benchmark::State& state) {
  TMainForm& form = WindowAfter(static_cast<int32_t>(state.range(0)));
  TModel& model = form.Model();
  double stepSeconds = 0;
  double refreshSeconds = 0;
  double stepCpuSeconds = 0;
  double refreshCpuSeconds = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    double cpu = ThreadSeconds();
    model.Step();
    stepSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    stepCpuSeconds += ThreadSeconds() - cpu;
    clock.start();
    cpu = ThreadSeconds();
    form.StepDone();
    QApplication::processEvents();  // the paint events the refresh asked for
    refreshSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    refreshCpuSeconds += ThreadSeconds() - cpu;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["step_ms"] = stepSeconds / n * 1e3;
  state.counters["refresh_ms"] = refreshSeconds / n * 1e3;
  state.counters["step_cpu_ms"] = stepCpuSeconds / n * 1e3;
  state.counters["refresh_cpu_ms"] = refreshCpuSeconds / n * 1e3;
  state.counters["generations_per_s"] = n / (stepSeconds + refreshSeconds);
  state.counters["birds"] = model.Birds().Count();
  state.counters["generation"] = model.GetGeneration();
  state.counters["preference_series"] = model.GetEvoArchive().SeriesCount() +
                                        model.GetImprintArchive().SeriesCount() +
                                        model.GetImprintProbArchive().SeriesCount();
}
BENCHMARK(BM_GenerationWithViews)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
}  // namespace ornavel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  // By default the cases take turns over five repetitions, so that a machine that slows down
  // meanwhile slows them alike; arguments given override both.
  std::string repetitions = "--benchmark_repetitions=5";
  std::string turns = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, {repetitions.data(), turns.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ornavel::Windows().clear();
  benchmark::Shutdown();
  return 0;
}
