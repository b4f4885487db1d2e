// The browser edition's door into the simulation: plain C functions that the page's Web Worker
// calls, one per command, on one session that lives as long as the worker. The session, its
// control states, jobs, snapshots, graph layouts and messages are the window program's own.
//
// Texts go out as UTF-8 (JSON for anything with structure) in a buffer that stays valid until
// the next call; the worker copies them at once. Every command answers 0 when it was done, 1
// when it failed or was refused (ov_error() then tells why in Czech, with the original text as
// details) and 2 when the present control state does not offer it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/ControlStates.h"
#include "app/GraphLayout.h"
#include "app/GraphTexts.h"
#include "app/Jobs.h"
#include "app/Messages.h"
#include "app/Pace.h"
#include "app/Seed.h"
#include "app/Session.h"
#include "app/Snapshots.h"
#include "app/StatisticsText.h"
#include "core/ArchiveKinds.h"
#include "core/BirdFeatures.h"
#include "core/Birds.h"
#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "core/Model.h"
#include "core/Utilities.h"

// The page's graph font, measured by the worker's canvas: the texts stand where the window
// would put them in that font.
EM_JS(int32_t, ov_text_advance, (const char* text), {
  return Math.ceil(ornavelGraphFont().measureText(UTF8ToString(text)).width);
});
EM_JS(int32_t, ov_text_height, (), {
  const m = ornavelGraphFont().measureText('0');
  return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || 13;
});
EM_JS(int32_t, ov_text_ascent, (), {
  return Math.ceil(ornavelGraphFont().measureText('0').fontBoundingBoxAscent) || 10;
});

namespace ornavel {
namespace {

constexpr std::size_t kGraphCount = kArchiveKinds.size();

struct TWeb {
  TWeb() {
    for (const TArchiveKindInfo& info : kArchiveKinds) {
      TGraphLayout& graph = graphs[static_cast<std::size_t>(info.kind)];
      graph.SetAxisLabels(std::string(kGraphXLabel), std::string(info.yLabel));
      graph.SetSortByTotal(info.preferences);
    }
  }

  TSession session;
  // A run (or a number of steps) is under way: the worker steps one generation per call and
  // reads the page's messages in between, so the run is this front end's job.
  bool running = false;
  TViewSnapshot snapshot;
  std::array<TGraphLayout, kGraphCount> graphs;
  std::array<bool, kGraphCount> graphShown{};
  std::array<int32_t, kGraphCount> graphWidth{};
  std::string text;              // the last text handed out
  std::string errorJson;         // the last refusal or failure
  std::vector<uint8_t> picture;  // RGBA
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
};

TWeb& Web() {
  static TWeb web;
  return web;
}

TSession& Session() {
  return Web().session;
}

TModel& Model() {
  return Session().Model();
}

const char* HandOut(std::string text) {
  Web().text = std::move(text);
  return Web().text.c_str();
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += fmt::format("\\u{:04x}", byte);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* JsonBool(bool value) {
  return value ? "true" : "false";
}

// --- jobs ---------------------------------------------------------------------------------------

// The control states follow a job's hand-overs as in the window. A run's generations end in the
// idle state only when the run ends, so Idle is left to ov_run_end.
void FollowHandover(THandover key) {
  switch (key) {
    case THandover::SimulationBusy:
      return Session().ApplyState(TControlState::SimulationBusy);
    case THandover::MapBusy:
      return Session().ApplyState(TControlState::MapBusy);
    case THandover::MapDone:
      return Session().ApplyState(TControlState::MapDone);
    default:
      return;
  }
}

// Runs a job to its end at once; a map job that failed half-way ends as in the window.
void RunJob(TJob& job) {
  Session().SetWorkerRunning(true);
  try {
    RunInline(job, FollowHandover);
  } catch (...) {
    Session().SetWorkerRunning(false);
    if (job.MapWork()) Session().ApplyState(TControlState::MapDone);
    Session().ApplyState(TControlState::Idle);
    throw;
  }
  Session().SetWorkerRunning(false);
}

// --- Czech messages -----------------------------------------------------------------------------

int Refuse(const std::string& message, const std::string& details = {}) {
  Web().errorJson =
      "{\"message\":" + JsonString(message) + ",\"details\":" + JsonString(details) + "}";
  return 1;
}

int Refuse(const TUserMessage& message) {
  return Refuse(message.text, message.details);
}

// Runs a command: 0 when done, 1 with the error kept when it failed.
template <class Action>
int Guarded(Action&& action) {
  try {
    action();
    return 0;
  } catch (const std::exception& error) {
    return Refuse(UserMessage(error));
  }
}

// --- views --------------------------------------------------------------------------------------

std::string ColorText(const TRGBColor& color) {
  return fmt::format("#{:02x}{:02x}{:02x}", color.Red, color.Green, color.Blue);
}

std::string PixelJson(TPixel pixel) {
  return fmt::format("[{},{}]", pixel.x, pixel.y);
}

template <std::size_t N>
std::string TicksJson(const std::array<TTick, N>& ticks) {
  std::string json;
  for (const TTick& tick : ticks) {
    json += fmt::format("{}[{},{}]", json.empty() ? "" : ",", tick.Value, tick.Position);
  }
  return "[" + json + "]";
}

std::string PlacedJson(const TPlacedText& text) {
  return fmt::format("{{\"text\":{},\"at\":{}}}", JsonString(text.Text), PixelJson(text.At));
}

std::string PlacedJson(const std::vector<TPlacedText>& texts) {
  std::string json;
  for (const TPlacedText& text : texts) json += (json.empty() ? "" : ",") + PlacedJson(text);
  return "[" + json + "]";
}

const TTextMetrics& GraphFont() {
  static const TTextMetrics font{ov_text_height(), ov_text_ascent(), [](const std::string& text) {
                                   return ov_text_advance(text.c_str());
                                 }};
  return font;
}

// What the page draws of a graph: the axes, ticks and texts, the legend and the lines in the
// order they are listed (each with its legend text, also when the legend has no room for it),
// every place in pixels of the canvas.
std::string GraphJson(TGraphLayout& graph, int32_t width) {
  graph.PrepareForPaint();
  const TTextMetrics& font = GraphFont();
  const TLegendPlacement legend = PlaceLegend(graph, width, font);
  std::string legendLines;
  for (const TLegendLine& line : legend.Lines) {
    const std::string swatch =
        line.Series < 0
            ? std::string("null")
            : fmt::format("{{\"color\":\"{}\",\"at\":{}}}",
                          ColorText(graph.Colors()[static_cast<std::size_t>(line.Series)]),
                          PixelJson(line.Swatch));
    legendLines += fmt::format("{}{{\"text\":{},\"at\":{},\"swatch\":{}}}",
                               legendLines.empty() ? "" : ",", JsonString(line.Text.Text),
                               PixelJson(line.Text.At), swatch);
  }
  std::string lines;
  std::vector<TPixel> vertices;
  for (int32_t k = 0; k < graph.ShownSeries(); ++k) {
    const int32_t series = graph.Order()[static_cast<std::size_t>(k)];
    const std::string color = ColorText(graph.Colors()[static_cast<std::size_t>(series)]);
    DrawnVertices(graph.Points()[static_cast<std::size_t>(series)], vertices);
    std::string points;
    for (const TPixel& vertex : vertices) {
      points += fmt::format("{}{},{}", points.empty() ? "" : ",", vertex.x, vertex.y);
    }
    lines += fmt::format("{}{{\"text\":{},\"color\":\"{}\",\"points\":[{}]}}", k > 0 ? "," : "",
                         JsonString(graph.LegendText(series)), color, points);
  }
  return fmt::format(
      "{{\"maxY\":{},\"maxYFixed\":{},\"shownCount\":{},\"origin\":{},\"xAxisEnd\":{},"
      "\"yAxisTop\":{},\"yTicks\":{},\"xTicks\":{},\"tickLabels\":{},\"axisLabels\":{},"
      "\"legend\":{{\"swatchSize\":{},\"textWidth\":{},\"lines\":[{}]}},\"lines\":[{}]}}",
      graph.MaxY(), JsonBool(graph.MaxYFixed()), graph.ShownCount(), PixelJson(graph.Origin()),
      PixelJson(graph.XAxisEnd()), PixelJson(graph.YAxisTop()), TicksJson(graph.YTicks()),
      TicksJson(graph.XTicks()), PlacedJson(TickLabels(graph, width, font)),
      PlacedJson(AxisLabels(graph, width, font)), legend.SwatchSize, legend.TextWidth,
      legendLines, lines);
}

std::string GraphsJson() {
  TWeb& web = Web();
  std::string json;
  for (std::size_t k = 0; k < kGraphCount; ++k) {
    json += k > 0 ? "," : "";
    json += web.graphShown[k] ? GraphJson(web.graphs[k], web.graphWidth[k]) : "null";
  }
  return "[" + json + "]";
}

// Takes what the views show from the model into the snapshot and the graphs' layouts, as the
// window does after a generation.
void TakeViews(bool picture, bool rows) {
  TWeb& web = Web();
  TSnapshotRequest request;
  request.Picture = picture;
  request.BirdRows = rows;
  request.Archives = web.graphShown;
  for (std::size_t k = 0; k < web.graphs.size(); ++k) request.Held[k] = web.graphs[k].Held();
  TakeSnapshot(Model(), request, web.snapshot);
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    const auto k = static_cast<std::size_t>(info.kind);
    if (!web.snapshot.HasArchive[k]) continue;
    web.graphs[k].SetMaxY(GraphTop(info.top, web.snapshot.NestLimit));
    web.graphs[k].LoadSeries(web.snapshot.Archives[k]);
  }
}

std::string StatesJson() {
  const TSession& session = Session();
  std::string allowed;
  for (const TCommandRule& rule : kCommandRules) {
    allowed += fmt::format("{}\"{}\":{}", allowed.empty() ? "" : ",", rule.name,
                           JsonBool(session.Allowed(rule.command)));
  }
  return fmt::format("{{\"allowed\":{{{}}},\"runButtonShown\":{},\"stopButtonShown\":{}}}", allowed,
                     JsonBool(session.States().runButtonShown),
                     JsonBool(session.States().stopButtonShown));
}

std::string ParametersJson() {
  const TPopulationParameters& p = Model().PopulationParameters();
  return "{\"youngMean\":[" + JsonString(FormatReal(p.Evo.youngMean)) + "," +
         JsonString(FormatReal(p.Hatchery.youngMean)) + "," +
         JsonString(FormatReal(p.Imprint.youngMean)) + "," +
         JsonString(FormatReal(p.ImprintProb.youngMean)) + "],\"mutation\":[" +
         JsonString(FormatReal(p.Evo.mutation)) + "," +
         JsonString(FormatReal(p.ImprintProb.mutation)) + "]}";
}

std::string RowsJson(TBirdInfoList& list) {
  std::string json = "[";
  list.Rewind();
  TBirdInfoRow row;
  bool first = true;
  while (list.HasNext()) {
    list.Next(row);
    if (!first) json += ',';
    first = false;
    json += "[" + JsonString(row.Name) + "," + JsonString(MeanFitnessText(row.MeanFitness)) + "," +
            std::to_string(row.Born) + "," + std::to_string(row.Nested) + "]";
  }
  return json + "]";
}

void KeepPicture(const TBitmap& bitmap) {
  TWeb& web = Web();
  web.pictureWidth = bitmap.Width();
  web.pictureHeight = bitmap.Height();
  web.picture.resize(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 4);
  uint8_t* out = web.picture.data();
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x, out += 4) {
      const uint8_t* pixel = bitmap.Pixel(x, y);  // blue, green, red
      out[0] = pixel[2];
      out[1] = pixel[1];
      out[2] = pixel[0];
      out[3] = 255;
    }
  }
}

enum class TPictureMode { Landscape, Fitness, Birds };

// The map view's picture in the mode asked for; false without a map or when it failed (the
// error is kept).
bool TakePicture(TPictureMode mode, int32_t radius) {
  if (Model().GetMap() == nullptr) return false;
  return Guarded([&] {
           if (mode == TPictureMode::Landscape) {
             KeepPicture(Model().GetLandscapeBitmap());
           } else if (mode == TPictureMode::Fitness) {
             KeepPicture(Model().GetFitnessBitmap(radius));
           } else {
             KeepPicture(Web().snapshot.Picture);
           }
         }) == 0;
}

std::string SnapshotJson(TPictureMode mode, int32_t radius) {
  TModel& model = Model();
  const Tmap* map = model.GetMap();
  TakeViews(map != nullptr && mode == TPictureMode::Birds, true);
  const TViewSnapshot& snapshot = Web().snapshot;
  const bool picture = TakePicture(mode, radius);
  std::string counts;
  for (const TBirdKind kind : kBirdKinds) {
    counts += (counts.empty() ? "" : ",") + std::to_string(model.CountBirds(kind));
  }
  return fmt::format(
      "{{\"generation\":{},\"status\":{},\"searching\":{},\"nesting\":{},\"hasMap\":{},"
      "\"mapWidth\":{},\"mapHeight\":{},\"birds\":{},\"counts\":[{}],\"parameters\":{},"
      "\"states\":{},\"rows\":{},\"picture\":{},\"graphs\":{}}}",
      snapshot.Status.Generation, JsonString(snapshot.Status.Text), snapshot.Status.Searching,
      snapshot.Status.Nesting, JsonBool(map != nullptr), map ? model.GetMapWidth() : 0,
      map ? model.GetMapHeight() : 0, model.CountBirds(kAllBirds), counts, ParametersJson(),
      StatesJson(), RowsJson(Web().snapshot.BirdRows), JsonBool(picture), GraphsJson());
}

// --- commands -----------------------------------------------------------------------------------

std::optional<TBirdKind> KindAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kBirdKinds.size())) return std::nullopt;
  return kBirdKinds[static_cast<std::size_t>(index)];
}

std::string Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

// A real typed into a box: empty gives nothing to do; a text that is no number a refusal.
std::optional<double> ReadReal(const char* text, int& status) {
  const std::string answer = Trimmed(text);
  double value = 0;
  status = 0;
  if (answer.empty()) return std::nullopt;
  if (!TryStrToFloat(answer, value)) {
    status = Refuse("Prosím zadejte číselnou hodnotu");
    return std::nullopt;
  }
  return value;
}

// Reads both scenario files before anything changes.
void CheckScenario(const std::string& mapFile, const std::string& preferencesFile,
                   TPopulationParameters& preferences) {
  TMapParameters scratch;
  Tmap probe(&scratch);
  probe.LoadFromFile(mapFile);
  try {
    preferences.LoadFromFile(preferencesFile);
  } catch (const Error&) {
    throw TUserError("Předvolby úlohy nelze načíst ze souboru " + preferencesFile + ".");
  }
}

void LoadMap(const std::string& fileName) {
  TMapLoadJob job(Model(), fileName);
  RunJob(job);
}

TCommand TaskCommand(int32_t number) {
  return number == 2 ? TCommand::Task2 : number == 3 ? TCommand::Task3 : TCommand::Task1;
}

}  // namespace
}  // namespace ornavel

using namespace ornavel;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ov_error() {
  return HandOut(Web().errorJson);
}

// The idle state of a model without a map and birds, and the generator seeded from the clock,
// as the window program starts.
EMSCRIPTEN_KEEPALIVE int ov_start() {
  SeedFromClock();
  Session().ApplyState(TControlState::Idle);
  return 0;
}

// Everything the page shows; mode 0 landscape, 1 fitness averaged over the radius, 2 landscape
// with birds. When it says "picture": true, ov_picture gives the map's picture.
EMSCRIPTEN_KEEPALIVE const char* ov_snapshot(int mode, int32_t radius) {
  try {
    return HandOut(SnapshotJson(static_cast<TPictureMode>(std::clamp(mode, 0, 2)), radius));
  } catch (const std::exception& error) {
    Refuse(UserMessage(error));
    return HandOut("");
  }
}

// The map picture of the last snapshot, one pixel per patch, as RGBA.
EMSCRIPTEN_KEEPALIVE const uint8_t* ov_picture() {
  return Web().picture.data();
}

EMSCRIPTEN_KEEPALIVE int32_t ov_picture_width() {
  return Web().pictureWidth;
}

EMSCRIPTEN_KEEPALIVE int32_t ov_picture_height() {
  return Web().pictureHeight;
}

// Whether the page shows a graph (archive in the order of the archive kinds) and its canvas's
// size in pixels.
EMSCRIPTEN_KEEPALIVE void ov_set_graph(int32_t archive, int shown, int32_t width, int32_t height) {
  if (archive < 0 || archive >= static_cast<int32_t>(kGraphCount)) return;
  const auto k = static_cast<std::size_t>(archive);
  Web().graphShown[k] = shown != 0;
  Web().graphWidth[k] = width;
  Web().graphs[k].Resize(width, height);
}

// The pause track bar as the window program offers it: each position's pause and label, and the
// pause a guided task starts with.
EMSCRIPTEN_KEEPALIVE const char* ov_pace() {
  std::string pauses;
  for (const int32_t ms : kPausesMs) {
    pauses += fmt::format("{}{{\"ms\":{},\"text\":{}}}", pauses.empty() ? "" : ",", ms,
                          JsonString(PauseText(ms)));
  }
  return HandOut(fmt::format("{{\"pauses\":[{}],\"taskPauseMs\":{}}}", pauses, kTaskPauseMs));
}

// A graph's top of the Y axis: fixed at value, or (automatic) following the data again.
EMSCRIPTEN_KEEPALIVE void ov_set_graph_max_y(int32_t archive, int automatic, int32_t value) {
  if (archive < 0 || archive >= static_cast<int32_t>(kGraphCount)) return;
  TGraphLayout& graph = Web().graphs[static_cast<std::size_t>(archive)];
  if (automatic != 0) {
    graph.SetAutomaticMaxY();
  } else {
    graph.FixMaxY(value);
  }
}

// How many series a graph lists and draws; negative: all.
EMSCRIPTEN_KEEPALIVE void ov_set_graph_shown_count(int32_t archive, int32_t count) {
  if (archive < 0 || archive >= static_cast<int32_t>(kGraphCount)) return;
  Web().graphs[static_cast<std::size_t>(archive)].SetShownCount(count);
}

// The shown graphs as JSON (null for the others), their series taken again from the model.
EMSCRIPTEN_KEEPALIVE const char* ov_graphs() {
  try {
    TakeViews(false, false);
    return HandOut(GraphsJson());
  } catch (const std::exception& error) {
    Refuse(UserMessage(error));
    return HandOut("");
  }
}

// Opens guided task 1-3 from its scenario files; with reset the population and statistics go
// first (the page has asked). The task's random sequence starts from seed 0.
EMSCRIPTEN_KEEPALIVE int ov_open_task(int32_t number, const char* mapFile,
                                      const char* preferencesFile, int reset) {
  if (!Session().Allowed(TaskCommand(number))) return 2;
  return Guarded([&] {
    TPopulationParameters preferences;
    CheckScenario(mapFile, preferencesFile, preferences);
    if (reset != 0) Session().Reset();
    LoadMap(mapFile);
    Model().PopulationParameters().Assign(preferences);
    SetSeed(0);
  });
}

EMSCRIPTEN_KEEPALIVE int ov_load_map(const char* fileName) {
  if (!Session().Allowed(TCommand::MapLoad)) return 2;
  return Guarded([&] { LoadMap(fileName); });
}

// Preferences are taken whole or not at all: a damaged file must not leave half of them.
EMSCRIPTEN_KEEPALIVE int ov_load_preferences(const char* fileName) {
  if (!Session().Allowed(TCommand::PopulationPreferences)) return 2;
  return Guarded([&] { Session().LoadPreferences(fileName); });
}

// The example map with its preferences; neither changes unless both load.
EMSCRIPTEN_KEEPALIVE int ov_open_example(const char* mapFile, const char* preferencesFile) {
  if (!Session().Allowed(TCommand::MapLoad)) return 2;
  std::shared_ptr<TPopulationParameters> preferences;
  const int status = Guarded(
      [&] { preferences = ReadPreferences(preferencesFile, Model().PopulationParameters()); });
  if (status != 0) return status;
  return Guarded([&] {
    LoadMap(mapFile);
    Model().PopulationParameters().Assign(*preferences);
  });
}

EMSCRIPTEN_KEEPALIVE int ov_set_seed(const char* text) {
  if (!Session().Allowed(TCommand::PopulationPreferences)) return 2;
  int32_t seed = 0;
  if (!TryStrToInt(Trimmed(text), seed)) return Refuse("Prosím zadejte celočíselnou hodnotu");
  SetSeed(static_cast<uint32_t>(seed));
  return 0;
}

// kind: 0 Evo, 1 Hatchery, 2 Imprint, 3 ImprintProb; count as typed. An empty answer, 0 or a
// negative count adds nothing and still returns to the idle state.
EMSCRIPTEN_KEEPALIVE int ov_add_birds(int32_t kindIndex, const char* countText) {
  if (!Session().Allowed(TCommand::AddBirds)) return 2;
  const std::optional<TBirdKind> kind = KindAt(kindIndex);
  const std::string answer = Trimmed(countText);
  if (!kind || answer.empty()) return 0;
  int32_t count = 0;
  if (!TryStrToInt(answer, count)) return Refuse("Prosím zadejte celočíselnou hodnotu");
  const std::optional<TUserMessage> failure = Session().AddBirdsTold(*kind, count);
  // Also after an error: the birds added before it can step.
  Session().ApplyState(TControlState::Idle);
  return failure ? Refuse(*failure) : 0;
}

EMSCRIPTEN_KEEPALIVE int ov_reset() {
  if (!Session().Reset()) return 2;
  Session().ApplyState(TControlState::Idle);
  return 0;
}

// A run of generations: ov_run_begin, then ov_run_step once per generation, then ov_run_end.
// oneStep tells a single step ("Krok") from a run ("Spustit"); a number of steps ("Kroky…") is a
// run that the worker ends.
EMSCRIPTEN_KEEPALIVE int ov_run_begin(int oneStep) {
  if (Web().running || !Session().Allowed(oneStep != 0 ? TCommand::Step : TCommand::Run)) {
    return 2;
  }
  Web().running = true;
  Session().SetWorkerRunning(true);
  Session().ApplyState(TControlState::SimulationBusy);
  return 0;
}

// One generation. 0: done, and more may follow; 3: done, and the population died out; 1: failed.
EMSCRIPTEN_KEEPALIVE int ov_run_step() {
  if (!Web().running) return 2;
  const int status = Guarded([] {
    TStepsJob job(Model(), 1);
    RunInline(job, FollowHandover);
  });
  if (status != 0) return status;
  return Session().HasBirds() ? 0 : 3;
}

EMSCRIPTEN_KEEPALIVE int ov_run_end() {
  Web().running = false;
  Session().SetWorkerRunning(false);
  Session().ApplyState(TControlState::Idle);
  return 0;
}

// kind as for ov_add_birds; the young mean must be a number ≥ 0. Also during a run, as the task
// windows allow.
EMSCRIPTEN_KEEPALIVE int ov_set_young_mean(int32_t kindIndex, const char* text) {
  const std::optional<TBirdKind> kind = KindAt(kindIndex);
  int status = 0;
  const std::optional<double> value = ReadReal(text, status);
  if (!kind || !value) return status;
  if (!(*value >= 0)) return Refuse("Prosím zadejte nezápornou hodnotu.");
  TPopulationParameters& p = Model().PopulationParameters();
  TBirdParameters* records[] = {&p.Evo, &p.Hatchery, &p.Imprint, &p.ImprintProb};
  records[kindIndex]->youngMean = *value;
  return 0;
}

// Only Evo (0) and ImprintProb (3) mutate; the probability lies from 0 to 1.
EMSCRIPTEN_KEEPALIVE int ov_set_mutation(int32_t kindIndex, const char* text) {
  if (kindIndex != 0 && kindIndex != 3) return 2;
  int status = 0;
  const std::optional<double> value = ReadReal(text, status);
  if (!value) return status;
  if (*value < 0 || *value > 1) return Refuse("Prosím zadejte hodnotu z intervalu <0-1>.");
  TPopulationParameters& p = Model().PopulationParameters();
  (kindIndex == 0 ? p.Evo.mutation : p.ImprintProb.mutation) = *value;
  return 0;
}

// What the patch information shows of a patch; empty outside the map.
EMSCRIPTEN_KEEPALIVE const char* ov_patch(int32_t x, int32_t y) {
  const Tmap* map = Model().GetMap();
  if (map == nullptr || !map->IsInside({x, y})) return HandOut("");
  return HandOut(fmt::format(
      "{{\"x\":{},\"y\":{},\"fitness\":{},\"main\":{},\"sub\":{},\"bird\":{}}}", x, y,
      JsonString(FormatReal(map->FitnessAt({x, y}))), JsonString(map->MainSignNames({x, y})),
      JsonString(map->SubSignNames({x, y})), JsonString(Model().GetBirdInfoAt({x, y}))));
}

// An archive in the CSV format of ornavel-batch --csv.
EMSCRIPTEN_KEEPALIVE const char* ov_csv(int32_t archive) {
  if (archive < 0 || archive >= static_cast<int32_t>(kGraphCount)) return HandOut("");
  const TArchiveKind kind = kArchiveKinds[static_cast<std::size_t>(archive)].kind;
  return HandOut(FormatArchiveCsv(Model().Archive(kind)));
}

// The CSV file name of an archive.
EMSCRIPTEN_KEEPALIVE const char* ov_csv_name(int32_t archive) {
  if (archive < 0 || archive >= static_cast<int32_t>(kGraphCount)) return HandOut("");
  return HandOut(std::string(kArchiveKinds[static_cast<std::size_t>(archive)].file));
}

// The bird preferences as a .mbpr file holds them.
EMSCRIPTEN_KEEPALIVE const char* ov_preferences_text() {
  return HandOut(Model().PopulationParameters().FileText());
}

}  // extern "C"
