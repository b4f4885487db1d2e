// The browser edition's door into the simulation: plain C functions that the page's Web Worker
// calls, one per command, on one model that lives as long as the worker.
//
// Texts go out as UTF-8 (JSON for anything with structure) in a buffer that stays valid until
// the next call; the worker copies them at once. Every command answers 0 when it was done, 1
// when it failed or was refused (ov_error() then tells why in Czech, with the original text as
// details) and 2 when the present control state does not offer it.
//
// Four parts below stand in for the application layer the window program uses: the session
// (model and control state), the control-state rules, the Czech messages and the snapshot.
// Each is kept apart so that it can give way to that layer's own.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/BirdFeatures.h"
#include "core/Birds.h"
#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "core/Model.h"
#include "core/Utilities.h"
#include "app/ControlStates.h"
#include "app/Seed.h"

namespace ornavel {
namespace {

// --- session ----------------------------------------------------------------------------------

struct TWebSession {
  std::unique_ptr<TModel> model = std::make_unique<TModel>();
  TControlStates states;
  bool running = false;          // a run (or a number of steps) is under way in the worker
  bool taskBusy = false;         // the task panel's own state: Pozastavit instead of Spustit
  std::string text;              // the last text handed out
  std::string errorJson;         // the last refusal or failure
  std::vector<uint8_t> picture;  // RGBA
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
};

TWebSession& Session() {
  static TWebSession session;
  return session;
}

TModel& Model() {
  return *Session().model;
}

const char* HandOut(std::string text) {
  Session().text = std::move(text);
  return Session().text.c_str();
}

// --- control states -----------------------------------------------------------------------------

// What a command may be asked for; the control state decides which are offered.
enum class TWebCommand {
  Task,
  LoadMap,
  Example,
  LoadPreferences,
  Seed,
  AddBirds,
  Reset,
  Step,
  Run,
  Stop,
  Parameter
};

bool HasBirds() {
  return Model().CountBirds(kAllBirds) > 0;
}

void ApplyState(TControlState state) {
  TWebSession& session = Session();
  const bool birds =
      (state == TControlState::Idle || state == TControlState::MapDone) && HasBirds();
  ApplyControlState(session.states, state, birds);
  if (state == TControlState::Idle) session.taskBusy = false;
  if (state == TControlState::SimulationBusy) session.taskBusy = true;
  session.running = state == TControlState::SimulationBusy;
}

bool Offered(TCommand command) {
  return Allowed(Session().states, command, false);
}

// The page disables what a state does not offer; this keeps a late click from acting anyway.
// One worker at a time: nothing that starts work or changes the population during a run.
bool Allowed(TWebCommand command) {
  const bool idle = !Session().running;
  switch (command) {
    case TWebCommand::Task:
      return idle && Offered(TCommand::Task1);
    case TWebCommand::LoadMap:
    case TWebCommand::Example:
      return idle && Offered(TCommand::MapLoad);
    case TWebCommand::LoadPreferences:
    case TWebCommand::Seed:
      return idle && Offered(TCommand::PopulationPreferences);
    case TWebCommand::AddBirds:
      return idle && Offered(TCommand::AddBirds);
    case TWebCommand::Reset:
      return idle && Offered(TCommand::Reset);
    case TWebCommand::Step:
      return idle && Offered(TCommand::Step);
    case TWebCommand::Run:
      return idle && Offered(TCommand::Run);
    case TWebCommand::Stop:
      return !idle;
    case TWebCommand::Parameter:
      return true;  // young mean and mutation, also during a run
  }
  return false;
}

// --- Czech messages -----------------------------------------------------------------------------

// What the user was doing when the error came: the message says it in those words.
enum class TWebOperation { Task, LoadMap, LoadPreferences, AddBirds, Step, Picture, Other };

std::string JsonString(std::string_view text);

// The part of "… Added 3 Birds." that tells how many were added.
std::optional<int32_t> AddedBirds(const std::string& text) {
  const std::string marker = "Added ";
  const std::size_t at = text.rfind(marker);
  if (at == std::string::npos) return std::nullopt;
  int32_t added = 0;
  const std::size_t start = at + marker.size();
  const std::size_t end = text.find(' ', start);
  if (end == std::string::npos || !TryStrToInt(text.substr(start, end - start), added)) {
    return std::nullopt;
  }
  return added;
}

std::string CzechMessage(TWebOperation operation, const std::exception& error, int32_t wanted) {
  const std::string text = error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return "Na tuto operaci nestačí paměť počítače.";
  }
  if (dynamic_cast<const TMapTooLarge*>(&error) != nullptr) {
    return "Mapa v souboru je větší, než jakou program dokáže otevřít. Nic se nezměnilo.";
  }
  if (text == "No map") return "Žádná mapa";
  switch (operation) {
    case TWebOperation::Task:
      return text.rfind("Předvolby úlohy", 0) == 0 ? text : "Mapu úlohy nelze načíst.";
    case TWebOperation::LoadMap:
      return "Soubor nelze načíst jako mapu: není to mapa (.mmap) nebo je poškozený. "
             "Nic se nezměnilo.";
    case TWebOperation::LoadPreferences:
      return "Soubor nelze načíst jako předvolby ptáků: není to soubor předvoleb (.mbpr) nebo "
             "je poškozený. Nic se nezměnilo.";
    case TWebOperation::AddBirds:
      if (const std::optional<int32_t> added = AddedBirds(text)) {
        return "Na mapě už není volné místo pro hnízdo: přidáno " + std::to_string(*added) + " z " +
               std::to_string(wanted) + " ptáků.";
      }
      return "Ptáky nelze přidat.";
    case TWebOperation::Step:
      return "Krok simulace se nezdařil.";
    case TWebOperation::Picture:
      return "Obrázek mapy nelze vykreslit.";
    case TWebOperation::Other:
      break;
  }
  return "Operace se nezdařila.";
}

int Refuse(const std::string& message, const std::string& details = {}) {
  Session().errorJson =
      "{\"message\":" + JsonString(message) + ",\"details\":" + JsonString(details) + "}";
  return 1;
}

int Fail(TWebOperation operation, const std::exception& error, int32_t wanted = 0) {
  return Refuse(CzechMessage(operation, error, wanted), error.what());
}

// Runs a command: 0 when done, 1 with the error kept when it failed.
template <class Action>
int Guarded(TWebOperation operation, Action&& action) {
  try {
    action();
    return 0;
  } catch (const std::exception& error) {
    return Fail(operation, error);
  }
}

// --- snapshot -----------------------------------------------------------------------------------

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

std::string JsonNumber(double value) {
  return std::isfinite(value) ? fmt::format("{}", value) : "null";
}

const char* JsonBool(bool value) {
  return value ? "true" : "false";
}

std::string ColorText(const TRGBColor& color) {
  return fmt::format("#{:02x}{:02x}{:02x}", color.Red, color.Green, color.Blue);
}

// A mean fitness as the birds table shows it: four significant digits, but never more than two
// decimals, in fixed point with two decimals and a blank between groups of three digits.
std::string MeanFitnessText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) value = 0;  // no "-0.00"
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  const std::string scientific = fmt::format("{:.3e}", magnitude);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  std::string integer;
  std::string fraction;
  if (4 - (exponent + 1) < 2) {
    const std::string digits = scientific.substr(0, 1) + scientific.substr(2, 3);
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    integer = digits.substr(0, std::min(integerDigits, digits.size()));
    if (integerDigits < digits.size()) fraction = digits.substr(integerDigits);
    integer.resize(integerDigits, '0');
    fraction.resize(2, '0');
  } else {
    const std::string fixed = fmt::format("{:.2f}", magnitude);
    const std::size_t point = fixed.find('.');
    integer = fixed.substr(0, point);
    fraction = fixed.substr(point + 1);
  }
  std::string grouped;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ' ';
    grouped += integer[i];
  }
  return (negative ? "-" : "") + grouped + "." + fraction;
}

// The archives in the graphs' order: sizes, fitness, Evo, Imprint, ImprintProb.
TArchive& ArchiveAt(int32_t index) {
  switch (index) {
    case 0:
      return Model().GetSizeArchive();
    case 1:
      return Model().GetFitnessArchive();
    case 2:
      return Model().GetEvoArchive();
    case 3:
      return Model().GetImprintArchive();
    default:
      return Model().GetImprintProbArchive();
  }
}
constexpr int32_t kArchiveCount = 5;

// A legend's value: the shortest general form, cut (not rounded) four characters after the
// first ".".
std::string LegendValueText(double value) {
  std::string text = FormatReal(value);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.resize(std::min(text.size(), point + 5));
  return text;
}

// An archive's series from generation `from` on (the page keeps what it had before that).
std::string ArchiveJson(const TArchive& archive, int32_t from) {
  from = std::clamp(from, 0, archive.GenerationCount());
  std::string json =
      fmt::format("{{\"from\":{},\"generations\":{},\"series\":[", from, archive.GenerationCount());
  for (int32_t s = 0; s < archive.SeriesCount(); ++s) {
    const std::vector<double>& values = archive.Values()[static_cast<std::size_t>(s)];
    if (s > 0) json += ',';
    json += "{\"name\":" + JsonString(archive.Names()[static_cast<std::size_t>(s)]) +
            ",\"color\":\"" + ColorText(archive.Color(s)) +
            "\",\"legend\":" + JsonString(LegendValueText(values.empty() ? 0 : values.back())) +
            ",\"values\":[";
    for (std::size_t j = static_cast<std::size_t>(from); j < values.size(); ++j) {
      if (j > static_cast<std::size_t>(from)) json += ',';
      json += JsonNumber(values[j]);
    }
    json += "]}";
  }
  return json + "]}";
}

std::string StatesJson() {
  const TControlStates& s = Session().states;
  const bool birds = HasBirds();
  return fmt::format(
      "{{\"mapMenu\":{},\"populationMenu\":{},\"addBirds\":{},\"resetItem\":{},"
      "\"stepItems\":{},\"stopItem\":{},\"populationPreferences\":{},\"tasksMenu\":{},"
      "\"stepButtons\":{},\"runButtonShown\":{},\"runButton\":{},\"stopButtonShown\":{},"
      "\"stopButton\":{},\"resetButton\":{},\"taskBusy\":{},\"taskStep\":{}}}",
      JsonBool(s.mapMenu), JsonBool(s.populationMenu), JsonBool(s.addBirds), JsonBool(s.resetItem),
      JsonBool(s.stepItems), JsonBool(s.stopItem), JsonBool(s.populationPreferences),
      JsonBool(s.tasksMenu), JsonBool(Offered(TCommand::Step)), JsonBool(s.runButtonShown),
      JsonBool(Offered(TCommand::Run)), JsonBool(s.stopButtonShown),
      JsonBool(Offered(TCommand::Stop)), JsonBool(Offered(TCommand::Reset)),
      JsonBool(Session().taskBusy),
      JsonBool(!Session().taskBusy && birds));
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

std::string RowsJson() {
  TBirdInfoList& list = Model().GetBirdInfo();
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

std::string SnapshotJson(int32_t archivesFrom) {
  TModel& model = Model();
  std::string counts;
  for (const TBirdKind kind : kBirdKinds) {
    counts += (counts.empty() ? "" : ",") + std::to_string(model.CountBirds(kind));
  }
  std::string archives;
  for (int32_t a = 0; a < kArchiveCount; ++a) {
    archives += (a > 0 ? "," : "") + ArchiveJson(ArchiveAt(a), archivesFrom);
  }
  const Tmap* map = model.GetMap();
  return fmt::format(
      "{{\"generation\":{},\"status\":{},\"searching\":{},\"nesting\":{},\"hasMap\":{},"
      "\"mapWidth\":{},\"mapHeight\":{},\"birds\":{},\"counts\":[{}],\"parameters\":{},"
      "\"states\":{},\"rows\":{},\"archives\":[{}]}}",
      model.GetGeneration(), JsonString(model.GetStatus()), model.GetSearchingCount(),
      model.GetNestCount(), JsonBool(map != nullptr), map ? model.GetMapWidth() : 0,
      map ? model.GetMapHeight() : 0, model.CountBirds(kAllBirds), counts, ParametersJson(),
      StatesJson(), RowsJson(), archives);
}

void KeepPicture(const TBitmap& bitmap) {
  TWebSession& session = Session();
  session.pictureWidth = bitmap.Width();
  session.pictureHeight = bitmap.Height();
  session.picture.resize(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 4);
  uint8_t* out = session.picture.data();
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
    throw Error("Předvolby úlohy nelze načíst ze souboru " + preferencesFile + ".");
  }
}

// The reader passes over sections it does not know, so any file would load as preferences
// that change nothing; one without a single section of them is refused instead.
void RequirePreferenceSections(const std::string& fileName) {
  static const std::string_view kSections[] = {"GeneralParameters",         "EvoBirdParameters",
                                               "HatcheryBirdParameters",    "ImprintBirdParameters",
                                               "ImprintProbBirdParameters", "SaveParameters"};
  bool found = false;
  ForEachRecordPair(fileName, [&](const std::string& name, const std::string&) {
    for (const std::string_view section : kSections) found = found || name == section;
  });
  if (!found) throw Error("No section of bird preferences in " + fileName);
}

// Preferences are taken whole or not at all: a damaged file must not leave half of them.
void LoadPreferences(const std::string& fileName) {
  RequirePreferenceSections(fileName);
  TPopulationParameters preferences;
  preferences.Assign(Model().PopulationParameters());
  preferences.LoadFromFile(fileName);
  Model().PopulationParameters().Assign(preferences);
}

}  // namespace
}  // namespace ornavel

using namespace ornavel;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ov_error() {
  return HandOut(Session().errorJson);
}

// The idle state of a model without a map and birds, and the generator seeded from the clock,
// as the window program starts.
EMSCRIPTEN_KEEPALIVE int ov_start() {
  SeedFromClock();
  ApplyState(TControlState::Idle);
  return 0;
}

// archivesFrom: the first generation of the archives to include (the page keeps earlier ones).
EMSCRIPTEN_KEEPALIVE const char* ov_snapshot(int32_t archivesFrom) {
  try {
    return HandOut(SnapshotJson(archivesFrom));
  } catch (const std::exception& error) {
    Fail(TWebOperation::Other, error);
    return HandOut("");
  }
}

// Opens a guided task from its scenario files; with reset the population and statistics go
// first (the page has asked). The task's random sequence starts from seed 0.
EMSCRIPTEN_KEEPALIVE int ov_open_task(const char* mapFile, const char* preferencesFile, int reset) {
  if (!Allowed(TWebCommand::Task)) return 2;
  return Guarded(TWebOperation::Task, [&] {
    TPopulationParameters preferences;
    CheckScenario(mapFile, preferencesFile, preferences);
    if (reset != 0) Model().Reset();
    Model().LoadMap(mapFile);
    Model().PopulationParameters().Assign(preferences);
    SetSeed(0);
    ApplyState(TControlState::Idle);
  });
}

EMSCRIPTEN_KEEPALIVE int ov_load_map(const char* fileName) {
  if (!Allowed(TWebCommand::LoadMap)) return 2;
  return Guarded(TWebOperation::LoadMap, [&] {
    Model().LoadMap(fileName);
    ApplyState(TControlState::Idle);
  });
}

EMSCRIPTEN_KEEPALIVE int ov_load_preferences(const char* fileName) {
  if (!Allowed(TWebCommand::LoadPreferences)) return 2;
  return Guarded(TWebOperation::LoadPreferences, [&] { LoadPreferences(fileName); });
}

// The example map with its preferences; neither changes unless both load.
EMSCRIPTEN_KEEPALIVE int ov_open_example(const char* mapFile, const char* preferencesFile) {
  if (!Allowed(TWebCommand::Example)) return 2;
  TPopulationParameters preferences;
  preferences.Assign(Model().PopulationParameters());
  const int status = Guarded(TWebOperation::LoadPreferences, [&] {
    RequirePreferenceSections(preferencesFile);
    preferences.LoadFromFile(preferencesFile);
  });
  if (status != 0) return status;
  return Guarded(TWebOperation::LoadMap, [&] {
    Model().LoadMap(mapFile);
    Model().PopulationParameters().Assign(preferences);
    ApplyState(TControlState::Idle);
  });
}

EMSCRIPTEN_KEEPALIVE int ov_set_seed(const char* text) {
  if (!Allowed(TWebCommand::Seed)) return 2;
  int32_t seed = 0;
  if (!TryStrToInt(Trimmed(text), seed)) return Refuse("Prosím zadejte celočíselnou hodnotu");
  SetSeed(static_cast<uint32_t>(seed));
  return 0;
}

// kind: 0 Evo, 1 Hatchery, 2 Imprint, 3 ImprintProb; count as typed. An empty answer, 0 or a
// negative count adds nothing and still returns to the idle state.
EMSCRIPTEN_KEEPALIVE int ov_add_birds(int32_t kindIndex, const char* countText) {
  if (!Allowed(TWebCommand::AddBirds)) return 2;
  const std::optional<TBirdKind> kind = KindAt(kindIndex);
  const std::string answer = Trimmed(countText);
  if (!kind || answer.empty()) return 0;
  int32_t count = 0;
  if (!TryStrToInt(answer, count)) return Refuse("Prosím zadejte celočíselnou hodnotu");
  int status = 0;
  if (count > 0) {
    try {
      Model().AddBirds(*kind, count);
    } catch (const std::exception& error) {
      status = Fail(TWebOperation::AddBirds, error, count);
    }
  }
  ApplyState(TControlState::Idle);
  return status;
}

EMSCRIPTEN_KEEPALIVE int ov_reset() {
  if (!Allowed(TWebCommand::Reset)) return 2;
  Model().Reset();
  ApplyState(TControlState::Idle);
  return 0;
}

// A run of generations: ov_run_begin, then ov_run_step once per generation, then ov_run_end.
// oneStep tells a single step ("Krok") from a run ("Spustit").
EMSCRIPTEN_KEEPALIVE int ov_run_begin(int oneStep) {
  if (!Allowed(oneStep != 0 ? TWebCommand::Step : TWebCommand::Run)) return 2;
  ApplyState(TControlState::SimulationBusy);
  return 0;
}

// One generation. 0: done, and more may follow; 3: done, and the population died out; 1: failed.
EMSCRIPTEN_KEEPALIVE int ov_run_step() {
  if (!Allowed(TWebCommand::Stop)) return 2;
  const int status = Guarded(TWebOperation::Step, [] { Model().Step(); });
  if (status != 0) return status;
  return HasBirds() ? 0 : 3;
}

EMSCRIPTEN_KEEPALIVE int ov_run_end() {
  ApplyState(TControlState::Idle);
  return 0;
}

// kind as for ov_add_birds; the young mean must be a number ≥ 0.
EMSCRIPTEN_KEEPALIVE int ov_set_young_mean(int32_t kindIndex, const char* text) {
  if (!Allowed(TWebCommand::Parameter)) return 2;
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
  if (!Allowed(TWebCommand::Parameter) || (kindIndex != 0 && kindIndex != 3)) return 2;
  int status = 0;
  const std::optional<double> value = ReadReal(text, status);
  if (!value) return status;
  if (*value < 0 || *value > 1) return Refuse("Prosím zadejte hodnotu z intervalu <0-1>.");
  TPopulationParameters& p = Model().PopulationParameters();
  (kindIndex == 0 ? p.Evo.mutation : p.ImprintProb.mutation) = *value;
  return 0;
}

// The map picture, one pixel per patch, as RGBA: mode 0 landscape, 1 fitness averaged over the
// radius, 2 landscape with birds. ov_picture_width/height tell its size.
EMSCRIPTEN_KEEPALIVE const uint8_t* ov_picture(int mode, int32_t radius) {
  const int status = Guarded(TWebOperation::Picture, [&] {
    TModel& model = Model();
    model.CheckMap();
    if (mode == 0) {
      KeepPicture(model.GetLandscapeBitmap());
    } else if (mode == 1) {
      KeepPicture(model.GetFitnessBitmap(radius));
    } else {
      KeepPicture(model.GetBirdsBitmap());
    }
  });
  return status == 0 ? Session().picture.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int32_t ov_picture_width() {
  return Session().pictureWidth;
}

EMSCRIPTEN_KEEPALIVE int32_t ov_picture_height() {
  return Session().pictureHeight;
}

// What the patch information shows of a patch; empty outside the map.
EMSCRIPTEN_KEEPALIVE const char* ov_patch(int32_t x, int32_t y) {
  const Tmap* map = Model().GetMap();
  if (map == nullptr || !map->IsInside({x, y})) return HandOut("");
  return HandOut(fmt::format(
      "{{\"x\":{},\"y\":{},\"fitness\":{},\"main\":{},\"sub\":{},"
      "\"bird\":{}}}",
      x, y, JsonString(FormatReal(map->FitnessAt({x, y}))), JsonString(map->MainSignNames({x, y})),
      JsonString(map->SubSignNames({x, y})), JsonString(Model().GetBirdInfoAt({x, y}))));
}

// An archive (in the graphs' order) in the CSV format of ornavel-batch --csv.
EMSCRIPTEN_KEEPALIVE const char* ov_csv(int32_t archive) {
  if (archive < 0 || archive >= kArchiveCount) return HandOut("");
  return HandOut(FormatArchiveCsv(ArchiveAt(archive)));
}

// The bird preferences as a .mbpr file holds them.
EMSCRIPTEN_KEEPALIVE const char* ov_preferences_text() {
  return HandOut(Model().PopulationParameters().FileText());
}

}  // extern "C"
