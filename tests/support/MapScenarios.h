// Map definitions and maps built in code, shared by the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Map.h"
#include "core/MapFeatures.h"

namespace ornavel::test {

// A node of a built script: the title of a landscape type, how often it is placed, and the
// nodes placed inside each of its placements.
struct ScriptPlan {
  std::string title;
  int32_t count = 1;
  std::vector<ScriptPlan> children;
};

// A landscape type over its parent's region (the whole map at the top level) that sets the
// signs in `set` and clears those in `clear` on every patch it affects.
TLandscapeType MakeLandscapeType(std::string title, TLandscapeShape shape,
                                 std::vector<std::string> set = {},
                                 std::vector<std::string> clear = {});

// Builds a TMapParameters: size, nest limit (the number of patches unless given), signs,
// landscape types, fitness modificators and script. The draw order is every Main sign.
class DefinitionBuilder {
 public:
  DefinitionBuilder(int32_t sizeX, int32_t sizeY);

  DefinitionBuilder& NestLimit(int32_t limit);
  // The grid's number of signs when it should differ from the number of signs added.
  DefinitionBuilder& NumberOfSigns(int32_t count);
  DefinitionBuilder& Sign(std::string name, std::optional<TRGBColor> color = std::nullopt,
                          TSignCategory category = TSignCategory::Main);
  DefinitionBuilder& Landscape(TLandscapeType type);
  DefinitionBuilder& Modificator(std::string name, std::vector<std::string> positive,
                                 std::vector<std::string> negative, int32_t value);
  // The top-level nodes under an unnamed root.
  DefinitionBuilder& Script(std::vector<ScriptPlan> topLevel);

  std::unique_ptr<TMapParameters> Build() const;

 private:
  int32_t sizeX_;
  int32_t sizeY_;
  std::optional<int32_t> nestLimit_;
  std::optional<int32_t> numberOfSigns_;
  std::vector<TSignVisualization> signs_;
  std::vector<TLandscapeType> landscapes_;
  std::vector<TFitnessModificator> modificators_;
  std::optional<std::vector<ScriptPlan>> script_;
};

// A definition of the given size with 12 signs, 6 landscape types (spots and rectangles,
// nested, fixed and random sub-areas, own and inherited spot maps) and 8 fitness modificators.
std::unique_ptr<TMapParameters> RichDefinition(int32_t sizeX, int32_t sizeY);

// Sets every patch of the map: its fitness, and each sign present exactly when hasSign says so
// (no sign when hasSign is empty).
void FillMap(Tmap& map, const std::function<double(TPoint)>& fitness,
             const std::function<bool(TPoint, int32_t)>& hasSign = {});

}  // namespace ornavel::test
