/*
 * Builds map definitions and filled maps in code. DefinitionBuilder collects signs, landscape
 * types, fitness modificators and a script plan by value, and Build copies them into a new
 * TMapParameters, so one builder can build several times. RichDefinition chains the builder into a
 * large nested scenario. FillMap sets every patch of a grid from two callbacks.
 */
#include "tests/support/MapScenarios.h"

#include <algorithm>
#include <utility>

namespace ornavel::test {

// The attitude range 1..255 is the default; callers narrow it, as RichDefinition does.
TLandscapeType MakeLandscapeType(std::string title, TLandscapeShape shape,
                                 std::vector<std::string> set, std::vector<std::string> clear) {
  TLandscapeType type;
  type.Title = std::move(title);
  type.Shape = shape;
  type.AttitudeMin = 1;
  type.AttitudeMax = 255;
  type.PropertiesPositive = std::move(set);
  type.PropertiesNegative = std::move(clear);
  return type;
}

// Nest limit, sign count and script stay unset until their setters run; Build then falls back to
// defaults.
DefinitionBuilder::DefinitionBuilder(int32_t sizeX, int32_t sizeY) : sizeX_(sizeX), sizeY_(sizeY) {}

DefinitionBuilder& DefinitionBuilder::NestLimit(int32_t limit) {
  nestLimit_ = limit;
  return *this;
}

DefinitionBuilder& DefinitionBuilder::NumberOfSigns(int32_t count) {
  numberOfSigns_ = count;
  return *this;
}

// Signs get indices in the order of these calls.
DefinitionBuilder& DefinitionBuilder::Sign(std::string name, std::optional<TRGBColor> color,
                                           TSignCategory category) {
  TSignVisualization sign;
  sign.Name = std::move(name);
  sign.Color = color;
  sign.Category = category;
  signs_.push_back(std::move(sign));
  return *this;
}

DefinitionBuilder& DefinitionBuilder::Landscape(TLandscapeType type) {
  landscapes_.push_back(std::move(type));
  return *this;
}

DefinitionBuilder& DefinitionBuilder::Modificator(std::string name,
                                                  std::vector<std::string> positive,
                                                  std::vector<std::string> negative,
                                                  int32_t value) {
  TFitnessModificator modificator;
  modificator.Name = std::move(name);
  modificator.Positive = std::move(positive);
  modificator.Negative = std::move(negative);
  modificator.Modificator = value;
  modificators_.push_back(std::move(modificator));
  return *this;
}

// Even an empty list gives a script (a bare root); without this call the definition has none.
DefinitionBuilder& DefinitionBuilder::Script(std::vector<ScriptPlan> topLevel) {
  script_ = std::move(topLevel);
  return *this;
}

namespace {

// Children are added in plan order, recursively.
std::unique_ptr<TScriptNode> BuildNode(const ScriptPlan& plan) {
  auto node = std::make_unique<TScriptNode>(plan.title, plan.count);
  for (const ScriptPlan& child : plan.children) node->AddChild(BuildNode(child));
  return node;
}

}  // namespace

// Each stored item is cloned, so the builder stays unchanged and Build can be called again.
std::unique_ptr<TMapParameters> DefinitionBuilder::Build() const {
  auto parameters = std::make_unique<TMapParameters>();
  parameters->SetMapSizeX(sizeX_);
  parameters->SetMapSizeY(sizeY_);
  // Defaults to the signs added; NumberOfSigns lets the grid hold more or fewer than that.
  parameters->SetNumberOfSigns(numberOfSigns_.value_or(static_cast<int32_t>(signs_.size())));
  // Defaults to one nest per patch, e.g. 200 for 20 × 10.
  parameters->SetMaxNestCnt(nestLimit_.value_or(sizeX_ * sizeY_));

  auto signs = std::make_unique<TSignVisualizationsList>();
  for (const auto& sign : signs_) signs->Add(sign.Clone());
  parameters->SetSignVisualizations(std::move(signs));

  auto landscapes = std::make_unique<TLandscapeTypesList>();
  for (const auto& type : landscapes_) landscapes->Add(type.Clone());
  parameters->SetLandscapeTypes(std::move(landscapes));

  auto modificators = std::make_unique<TFitnessModificatorsList>();
  for (const auto& modificator : modificators_) modificators->Add(modificator.Clone());
  parameters->SetFitnessModificators(std::move(modificators));

  // An unnamed root with count 0 wraps the top-level plans.
  if (script_) parameters->SetScript(BuildNode({"", 0, *script_}));
  return parameters;
}

std::unique_ptr<TMapParameters> RichDefinition(int32_t sizeX, int32_t sizeY) {
  // The shorter side scales the spots; for 100 × 80 it is 80, giving forest mean 40 and variance
  // 8.
  const int32_t size = std::min(sizeX, sizeY);

  TLandscapeType forest = MakeLandscapeType("forest", TLandscapeShape::Spot, {"forest", "birch"});
  forest.GenerateSpotMap = true;
  forest.GenerateCoordinates = true;
  forest.MeanX = size / 2;
  forest.MeanY = size / 2;
  forest.Variance = size / 10.0;

  // Trees of the forest's cores, cut from the forest's own spot map.
  TLandscapeType trees =
      MakeLandscapeType("trees", TLandscapeShape::Spot, {"oak", "pine", "shrub"});
  // Restricted to attitudes 128..255 and to patches already carrying forest.
  trees.AttitudeMin = 128;
  trees.ConditionsPositive = {"forest"};

  TLandscapeType lake = MakeLandscapeType("lake", TLandscapeShape::Spot, {"water"},
                                          {"forest", "pine", "oak", "birch"});
  lake.GenerateSpotMap = true;
  lake.GenerateCoordinates = true;
  lake.AttitudeMin = 100;
  lake.MeanX = size / 4;
  lake.MeanY = size / 5;
  lake.Variance = size / 20.0;

  // The shore: a ring of the lake's spot map below its water.
  TLandscapeType reeds = MakeLandscapeType("reeds", TLandscapeShape::Spot, {"reed", "nettle"});
  // Attitudes 30..99 lie below the lake's 100, and water patches are excluded, so only the lake's
  // rim gets reeds.
  reeds.AttitudeMin = 30;
  reeds.AttitudeMax = 99;
  reeds.ConditionsNegative = {"water"};

  TLandscapeType field =
      MakeLandscapeType("field", TLandscapeShape::Rectangle, {"meadow", "moss"}, {"forest"});
  field.CoordinatesSetted = true;
  // For 100 × 80 the rectangle runs from (10, 8) to (33, 40), by integer division.
  field.Left = sizeX / 10;
  field.Top = sizeY / 10;
  field.Right = sizeX / 3;
  field.Bottom = sizeY / 2;
  field.ConditionsNegative = {"water"};

  TLandscapeType rocks = MakeLandscapeType("rocks", TLandscapeShape::Spot, {"rock", "sand"});
  rocks.GenerateCoordinates = true;
  rocks.GenerateSpotMap = true;
  rocks.AttitudeMin = 60;
  rocks.MeanX = size / 8;
  rocks.MeanY = size / 6;
  // With size 80, the rocks mean is (10, 13) and their variance 2.
  rocks.Variance = size / 40.0;
  rocks.ConditionsNegative = {"water"};

  // The call order fixes the sign indices: water 0, meadow 1, and so on up to moss 11. Two signs
  // have no colour, and three are Sub.
  return DefinitionBuilder(sizeX, sizeY)
      .Sign("water", TRGBColor(0, 0, 255))
      .Sign("meadow", TRGBColor(160, 220, 90))
      .Sign("forest", TRGBColor(20, 120, 20))
      .Sign("oak", TRGBColor(90, 60, 20))
      .Sign("pine", TRGBColor(10, 80, 40))
      .Sign("birch", std::nullopt)
      .Sign("shrub", TRGBColor(120, 160, 60), TSignCategory::Sub)
      .Sign("rock", TRGBColor(128, 128, 128))
      .Sign("sand", TRGBColor(230, 210, 150))
      .Sign("reed", TRGBColor(200, 200, 100))
      .Sign("nettle", std::nullopt, TSignCategory::Sub)
      .Sign("moss", TRGBColor(100, 140, 80), TSignCategory::Sub)
      .Landscape(forest)
      .Landscape(trees)
      .Landscape(lake)
      .Landscape(reeds)
      .Landscape(field)
      .Landscape(rocks)
      .Modificator("woods", {"forest"}, {}, 20)
      .Modificator("oaks", {"oak"}, {"water"}, 15)
      .Modificator("wet", {"water"}, {}, -100)
      .Modificator("grass", {"meadow"}, {"rock"}, 10)
      .Modificator("shore", {"reed"}, {"water"}, 25)
      .Modificator("stony", {"rock"}, {}, -40)
      .Modificator("dry", {"sand"}, {"reed", "water"}, -15)
      .Modificator("everywhere", {}, {}, -5)
      .Script({{"forest", 3, {{"trees", 1, {}}}},
               {"lake", 2, {{"reeds", 1, {}}}},
               {"field", 1, {}},
               {"rocks", 4, {}}})
      .Build();
}

// Columns run outer and rows inner; fitness is called once per patch and hasSign once per sign of
// the patch.
void FillMap(Tmap& map, const std::function<double(TPoint)>& fitness,
             const std::function<bool(TPoint, int32_t)>& hasSign) {
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    for (int32_t y = 0; y < map.SizeY(); ++y) {
      const TPoint p{x, y};
      map.SetFitnessAt(p, fitness(p));
      for (int32_t s = 0; s < map.NumberOfSigns(); ++s) {
        // An empty hasSign is tested first, so every sign is then cleared.
        map.SetSignAt(p, s, hasSign && hasSign(p, s) ? 1 : 0);
      }
    }
  }
}

}  // namespace ornavel::test
