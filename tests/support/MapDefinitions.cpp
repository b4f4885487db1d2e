/*
 * Fills one fixed sample definition, saves it with its four side files into a temporary folder,
 * and renders any definition as text so two can be compared in one assertion. DefinitionText
 * writes the sizes, optionally the file names, then one line per sign, landscape type and fitness
 * record through their FormatRecord, then the draw order and the script outline. ScriptOutline
 * gives the script line by recursing over the first-child and next-sibling links.
 */
#include "tests/support/MapDefinitions.h"

#include <memory>

namespace ornavel::test {

namespace {

// Builds a sign visualization by parsing a "key=value; " record string.
std::unique_ptr<TSignVisualization> Sign(const std::string& record) {
  return std::make_unique<TSignVisualization>(record);
}

// A spot type over attitudes 100..255 that avoids water patches and sets tree.
std::unique_ptr<TLandscapeType> Forest() {
  auto type = std::make_unique<TLandscapeType>();
  type->Title = "forest";
  type->Shape = TLandscapeShape::Spot;
  type->GenerateSpotMap = true;
  type->AttitudeMin = 100;
  type->AttitudeMax = 255;
  type->ConditionsNegative = {"water"};
  type->PropertiesPositive = {"tree"};
  return type;
}

// A 6 × 3 rectangle fixed at (2,3)–(8,6), with generated coordinates also on, that sets water and
// clears tree and grass.
std::unique_ptr<TLandscapeType> Lake() {
  auto type = std::make_unique<TLandscapeType>();
  type->Title = "lake";
  type->Shape = TLandscapeShape::Rectangle;
  type->MeanX = 4;
  type->MeanY = 3;
  type->Variance = 1.5;
  type->CoordinatesSetted = true;
  type->Left = 2;
  type->Top = 3;
  type->Right = 8;
  type->Bottom = 6;
  type->GenerateCoordinates = true;
  type->PropertiesPositive = {"water"};
  type->PropertiesNegative = {"tree", "grass"};
  return type;
}

}  // namespace

void FillSampleDefinition(TMapParameters& parameters) {
  parameters.SetMapSizeX(20);
  parameters.SetMapSizeY(10);
  parameters.SetMaxNestCnt(50);
  // Four, to match the four sign records added below.
  parameters.SetNumberOfSigns(4);

  auto signs = std::make_unique<TSignVisualizationsList>();
  signs->Add(Sign("Name=tree; Category=Main; Color=32768; "));
  signs->Add(Sign("Name=water; Category=Main; Color=16711680; "));
  signs->Add(Sign("Name=grass; Category=Main; Color=65280; "));
  signs->Add(Sign("Name=nest; Category=Sub; Color=none; "));
  parameters.SetSignVisualizations(std::move(signs));
  // Cleared first so the order is exactly grass, tree, water; the Sub sign "nest" is left out of
  // it.
  parameters.ClearDrawOrder();
  for (const char* name : {"grass", "tree", "water"}) parameters.AddToDrawOrder(name);

  auto types = std::make_unique<TLandscapeTypesList>();
  types->Add(Forest());
  types->Add(Lake());
  parameters.SetLandscapeTypes(std::move(types));

  auto rules = std::make_unique<TFitnessModificatorsList>();
  rules->Add(std::make_unique<TFitnessModificator>(
      "name=wet; positive=[water]; negative=[]; modificator=-20; "));
  rules->Add(std::make_unique<TFitnessModificator>(
      "name=wood; positive=[tree]; negative=[water]; modificator=15; "));
  parameters.SetFitnessModificators(std::move(rules));

  // The root holds forest×3, each with lake×1 inside, and lake×2 at the top level.
  auto root = std::make_unique<TScriptNode>();
  auto forest = std::make_unique<TScriptNode>("forest", 3);
  forest->AddChild(std::make_unique<TScriptNode>("lake", 1));
  root->AddChild(std::move(forest));
  root->AddChild(std::make_unique<TScriptNode>("lake", 2));
  parameters.SetScript(std::move(root));
}

// The first line reads "sizes 20 10 nests 50 signs 4" for the sample definition.
std::string DefinitionText(const TMapParameters& parameters, bool withFileNames) {
  std::string text = "sizes " + std::to_string(parameters.MapSizeX()) + " " +
                     std::to_string(parameters.MapSizeY()) + " nests " +
                     std::to_string(parameters.MaxNestCnt()) + " signs " +
                     std::to_string(parameters.NumberOfSigns()) + "\n";
  if (withFileNames) {
    text += "files " + parameters.ScriptFileName() + " | " + parameters.SignsFileName() + " | " +
            parameters.FitnessFileName() + " | " + parameters.LandscapesFileName() + "\n";
  }
  for (int32_t i = 0; i < parameters.SignVisualizationCount(); ++i) {
    text += "sign " + parameters.SignVisualization(i)->FormatRecord() + "\n";
  }
  for (int32_t i = 0; i < parameters.LandscapeTypeCount(); ++i) {
    text += "landscape " + parameters.LandscapeType(i)->FormatRecord() + "\n";
  }
  for (int32_t i = 0; i < parameters.FitnessModificatorCount(); ++i) {
    text += "fitness " + parameters.FitnessModificator(i)->FormatRecord() + "\n";
  }
  text += "draw order";
  for (const std::string& entry : parameters.DrawOrder()) text += " " + entry;
  // "none" marks a definition without a script, so a missing script differs from an empty one.
  text += "\nscript " + (parameters.Script() ? ScriptOutline(*parameters.Script()) : "none") + "\n";
  return text;
}

// A leaf gives just "name:count"; a node with children appends them in sibling order,
// space-separated, in parentheses, e.g. "forest:3(lake:1)".
std::string ScriptOutline(const TScriptNode& node) {
  std::string text = node.LTName + ":" + std::to_string(node.Count);
  if (node.FirstChild == nullptr) return text;
  text += "(";
  for (const TScriptNode* child = node.FirstChild; child; child = child->NextSibling) {
    if (child != node.FirstChild) text += " ";
    text += ScriptOutline(*child);
  }
  return text + ")";
}

// The change runs before the file names are set, so it cannot redirect them; all four side files
// and the general file land in dir, and the returned path is the one SaveAll wrote.
std::string SaveSampleDefinition(const TempDir& dir,
                                 const std::function<void(TMapParameters&)>& change) {
  TMapParameters definition;
  FillSampleDefinition(definition);
  if (change) change(definition);
  definition.SetSignsFileName(dir.File("signs.mmsv"));
  definition.SetLandscapesFileName(dir.File("types.mmlt"));
  definition.SetFitnessFileName(dir.File("rules.mmfm"));
  definition.SetScriptFileName(dir.File("script.mmcs"));
  definition.SaveAll(dir.File("sample.mmcr"));
  return dir.File("sample.mmcr");
}

}  // namespace ornavel::test
