// The map definition: everything needed to generate a map. Sign visualizations, landscape
// types, fitness modificators, the landscape script and the general parameters, each with its
// own file, held together by TMapParameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Utilities.h"

namespace ornavel {

class TMapParameters;
class TSpotMap;

// An ordered list that owns its objects; Clone clones every object in order.
template <class T>
class TOwnedList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The object at index i (0 ≤ i < Count()).
  T* Items(int32_t i) const { return items_[static_cast<std::size_t>(i)].get(); }
  void Add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
  void FreeAll() { items_.clear(); }
  // Removes the object at index i and hands it over.
  std::unique_ptr<T> Extract(int32_t i) {
    auto it = items_.begin() + i;
    std::unique_ptr<T> item = std::move(*it);
    items_.erase(it);
    return item;
  }
  // Inserts before index i (i = Count() appends).
  void Insert(int32_t i, std::unique_ptr<T> item) {
    items_.insert(items_.begin() + i, std::move(item));
  }

 protected:
  void CloneInto(TOwnedList& target) const {
    for (const auto& item : items_) target.Add(item->Clone());
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// --- Signs -----------------------------------------------------------------------------------

enum class TSignCategory : uint8_t { Main = 0, Sub = 1 };

// Name, category and painting colour of the sign at one index.
class TSignVisualization {
 public:
  TSignVisualization() = default;
  // A new object, then ParseRecord of the text.
  explicit TSignVisualization(const std::string& record);

  std::string Name;
  std::optional<TRGBColor> Color;  // none: the sign is never painted
  TSignCategory Category = TSignCategory::Main;

  std::unique_ptr<TSignVisualization> Clone() const;
  // Raises "Error While Reading SignVisualization \"<name read so far>\"." on a bad colour.
  void ParseRecord(const std::string& text);
  // "Name=…; Category=Main|Sub; Color=<ref>|none; "
  std::string FormatRecord() const;
};

class TSignVisualizationsList : public TOwnedList<TSignVisualization> {
 public:
  std::unique_ptr<TSignVisualizationsList> Clone() const;
  // Empties the list, then reads every "sign visualization" pair; failures raise "err" and keep
  // the objects read before them.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
};

// --- Landscape types -------------------------------------------------------------------------

enum class TLandscapeShape : uint8_t { Spot = 0, Rectangle = 1, Other = 2 };

class TLandscapeType {
 public:
  TLandscapeType() = default;

  std::string Title;
  int32_t MeanX = 0;
  int32_t MeanY = 0;
  double Variance = 0;
  bool CoordinatesSetted = false;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  TLandscapeShape Shape = TLandscapeShape::Spot;
  bool GenerateSpotMap = false;
  int32_t AttitudeMin = 0;
  int32_t AttitudeMax = 0;
  bool GenerateCoordinates = false;
  std::vector<uint8_t> ConditionMask;  // 1 must have, 0 must lack, 2 indifferent
  std::vector<uint8_t> PropertyMask;   // 1 set, 0 clear, 2 leave
  std::vector<std::string> ConditionsPositive;
  std::vector<std::string> ConditionsNegative;
  std::vector<std::string> PropertiesPositive;
  std::vector<std::string> PropertiesNegative;

  std::unique_ptr<TLandscapeType> Clone() const;
  // Raises "Err" on a malformed number or boolean. The list keys append.
  void ParseRecord(const std::string& text);
  std::string FormatRecord() const;
  // Rebuilds both masks from the name lists; raises "Sign <name> Not Found.".
  void BuildMasks(const TMapParameters& parameters);
};

class TLandscapeTypesList : public TOwnedList<TLandscapeType> {
 public:
  std::unique_ptr<TLandscapeTypesList> Clone() const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
};

// --- Fitness modificators --------------------------------------------------------------------

class TFitnessModificator {
 public:
  TFitnessModificator() = default;
  explicit TFitnessModificator(const std::string& record);

  int32_t MaskLength = 0;
  std::string Name;
  std::vector<uint8_t> Mask;  // 1 must have, 0 must lack, 2 indifferent
  std::vector<std::string> Positive;
  std::vector<std::string> Negative;
  int32_t Modificator = 0;

  std::unique_ptr<TFitnessModificator> Clone() const;
  // Raises "Err" on a malformed integer.
  void ParseRecord(const std::string& text);
  std::string FormatRecord() const;
  // Rebuilds the mask from the name lists; raises "Sign <name> Not Found.".
  void BuildMask(const TMapParameters& parameters);
};

class TFitnessModificatorsList : public TOwnedList<TFitnessModificator> {
 public:
  std::unique_ptr<TFitnessModificatorsList> Clone() const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
};

// --- Landscape script ------------------------------------------------------------------------

// A node of the landscape script tree. A node owns its children, which form a singly linked
// chain. The root is a container with an empty name and count 0.
class TScriptNode {
 public:
  // Scripts with more levels of nodes than this are refused when read and when saved, so that
  // landscape generation, which recurses over the depth, cannot exhaust the stack. Cloning,
  // writing and freeing work without recursion.
  static constexpr int kMaxDepth = 1000;
  // No script file comes near this size; a larger file is refused before it is parsed.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  TScriptNode() = default;
  TScriptNode(std::string name, int32_t count) : LTName(std::move(name)), Count(count) {}
  ~TScriptNode();  // frees the subtree without recursion
  TScriptNode(const TScriptNode&) = delete;
  TScriptNode& operator=(const TScriptNode&) = delete;

  std::string LTName;
  int32_t Count = 0;
  // Working state of landscape generation: the region and spot map of the placement being
  // generated. A spot map taken over from the parent is shared with it.
  TRect Bounds;
  std::shared_ptr<TSpotMap> SpotMap;

  TScriptNode* Parent = nullptr;
  TScriptNode* NextSibling = nullptr;  // owned by the parent's chain
  TScriptNode* FirstChild = nullptr;   // owned

  // Deep copy of names, counts and children; Bounds, SpotMap and the root's parent link are
  // not copied.
  std::unique_ptr<TScriptNode> Clone() const;
  // Takes ownership and appends after the last child; nothing for none.
  void AddChild(std::unique_ptr<TScriptNode> node);
  TScriptNode* LastChild() const;
  int32_t ChildCount() const;
  // Unlinks a child of this node and hands it over (nullptr when it is not a child).
  std::unique_ptr<TScriptNode> RemoveChild(TScriptNode* child);
  void ClearChildren();

  // Called on the root: the document element's first child element becomes this node (the
  // children are cleared even when there is none). Raises on unreadable or malformed files, and
  // on anything but a regular file of at most kMaxFileBytes.
  void LoadFromFile(const std::string& fileName);
  // Raises for a tree deeper than kMaxDepth, which could not be read back.
  void SaveToFile(const std::string& fileName) const;
};

// --- General parameters and the whole definition ----------------------------------------------

// The largest map the program takes, far beyond any classroom or research map. Sizes beyond it,
// from a file or a definition, are refused before anything is allocated for them.
inline constexpr int32_t kMaxMapSide = 65536;
inline constexpr int64_t kMaxMapPatches = int64_t{1} << 24;  // 4096 × 4096
inline constexpr int32_t kMaxMapSigns = 1024;
inline constexpr int64_t kMaxMapSignEntries = int64_t{1} << 28;  // patches × signs
// Whether a grid of these sizes stays within the limits (negative sizes count as 0).
bool MapSizeFits(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);
// A grid beyond the limits; it keeps the sizes so that the window can tell of them in its own
// language.
class TMapTooLarge : public Error {
 public:
  TMapTooLarge(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);
  // The same sizes under a reader's own error text.
  TMapTooLarge(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns, const std::string& message);
  int32_t sizeX;
  int32_t sizeY;
  int32_t numberOfSigns;
};
// Raises TMapTooLarge ("Map too large: …" naming the sizes and the limits) when MapSizeFits is
// false.
void CheckMapSize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);

class TGeneralMapParameters {
 public:
  int32_t MapSizeX = 0;
  int32_t MapSizeY = 0;
  int32_t MaxNestCnt = 0;
  int32_t NumberOfSigns = 0;
  std::string ScriptFileName;
  std::string SignsFileName;
  std::string FitnessFileName;
  std::string LandscapesFileName;

  std::unique_ptr<TGeneralMapParameters> Clone() const;
  void SetMapSizeX(int32_t value) { MapSizeX = value; }
  void SetMapSizeY(int32_t value) { MapSizeY = value; }
  // max(value, 0), lowered to MapSizeX × MapSizeY (so set the sizes first); never negative.
  void SetMaxNestCnt(int32_t value);
  void SetNumberOfSigns(int32_t value);  // max(value, 0)

  // Raises "Err" on a malformed integer. Accepts "FitnessFileName" and
  // "FitnessModificatorsFileName".
  void ParseRecord(const std::string& text);
  // The record with the four names as held.
  std::string FormatRecord() const;
  // Reads every "general parameters" record, then puts the file's folder in front of each
  // relative name (an empty name becomes the folder itself). Raises "err"; a file whose sizes
  // MapSizeFits refuses (then as a TMapTooLarge), or that names a file "[" or "]", changes
  // nothing.
  void LoadFromFile(const std::string& fileName);
  // Writes the names relative to the file's folder when they lie inside it. Raises Error naming
  // a name that would not read back, or that would be written as "[" or "]".
  void SaveToFile(const std::string& fileName) const;
};

// A definition file's name as the general file `generalFileName` writes it: relative to the
// general file's folder when it lies inside it, else as held.
std::string WrittenFileName(const std::string& generalFileName, const std::string& name);

// The general parameters and the three lists always exist (a list set to nullptr becomes an
// empty one); the script may be missing.
class TMapParameters {
 public:
  TMapParameters();
  ~TMapParameters();
  TMapParameters(const TMapParameters&) = delete;
  TMapParameters& operator=(const TMapParameters&) = delete;

  // Deep copy of every part; nothing happens when other is this object.
  void Assign(const TMapParameters& other);

  // Forwarders to the general parameters.
  void SetMapSizeX(int32_t value);
  void SetMapSizeY(int32_t value);
  void SetMaxNestCnt(int32_t value);
  void SetNumberOfSigns(int32_t value);
  void SetScriptFileName(const std::string& value);
  void SetLandscapesFileName(const std::string& value);
  void SetSignsFileName(const std::string& value);
  void SetFitnessFileName(const std::string& value);
  int32_t MapSizeX() const;
  int32_t MapSizeY() const;
  int32_t MaxNestCnt() const;
  int32_t NumberOfSigns() const;
  std::string ScriptFileName() const;
  std::string LandscapesFileName() const;
  std::string SignsFileName() const;
  std::string FitnessFileName() const;
  const TGeneralMapParameters& General() const { return *general_; }

  int32_t FirstSignIndex() const { return 0; }
  int32_t LastSignIndex() const;  // NumberOfSigns - 1

  int32_t SignVisualizationCount() const;
  int32_t LandscapeTypeCount() const;
  int32_t FitnessModificatorCount() const;
  // The object, or nullptr when i is outside the list.
  TSignVisualization* SignVisualization(int32_t i) const;
  TLandscapeType* LandscapeType(int32_t i) const;
  TFitnessModificator* FitnessModificator(int32_t i) const;

  // Lookups by sign index; an index without a sign gives "no Name", no colour, category 2.
  std::string SignName(int32_t i) const;
  const TRGBColor* SignColor(int32_t i) const;
  bool HasSignColor(int32_t i) const { return SignColor(i) != nullptr; }
  int32_t SignCategory(int32_t i) const;

  // First index 0 .. NumberOfSigns-1 of an existing sign whose name equals the text exactly;
  // -1 when none does.
  int32_t FindSign(const std::string& name) const;
  // First landscape type whose title equals the text exactly, or nullptr.
  TLandscapeType* FindLandscapeType(const std::string& title) const;

  // Draw order: sign indices in decimal text, in painting order.
  void ClearDrawOrder();
  void AddToDrawOrder(const std::string& signName);  // appends FindSign's result
  int32_t DrawOrderCount() const;
  int32_t DrawOrderSign(int32_t i) const;  // -1 outside 0 .. count-1
  std::string DrawOrderSignName(int32_t i) const;
  // Every Main sign visualization, in list order.
  void ResetDrawOrder();
  const std::vector<std::string>& DrawOrder() const { return drawOrder_; }

  // Raise "Sign <name> Not Found." for a listed name that is not a sign.
  void BuildLandscapeMasks();
  void BuildFitnessMasks();

  // Copies for the editors, and replacing parts with taken ownership.
  std::unique_ptr<TSignVisualizationsList> CopySignVisualizations() const;
  std::unique_ptr<TLandscapeTypesList> CopyLandscapeTypes() const;
  std::unique_ptr<TFitnessModificatorsList> CopyFitnessModificators() const;
  std::unique_ptr<TScriptNode> CopyScript() const;  // nullptr without a script
  void SetSignVisualizations(std::unique_ptr<TSignVisualizationsList> list);  // then ResetDrawOrder
  void SetLandscapeTypes(std::unique_ptr<TLandscapeTypesList> list);
  void SetFitnessModificators(std::unique_ptr<TFitnessModificatorsList> list);
  void SetScript(std::unique_ptr<TScriptNode> root);
  TScriptNode* Script() const { return script_.get(); }

  // Map loading support.
  void ClearSignVisualizations();
  void AddSignVisualization(std::unique_ptr<TSignVisualization> sign);

  // Single files: the part's LoadFromFile / SaveToFile (no script: nothing is written).
  void LoadGeneral(const std::string& fileName);
  void LoadSigns(const std::string& fileName);  // then ResetDrawOrder
  void LoadLandscapes(const std::string& fileName);
  void LoadFitness(const std::string& fileName);
  void LoadScript(const std::string& fileName);
  void SaveGeneral(const std::string& fileName) const;
  void SaveSigns(const std::string& fileName) const;
  void SaveLandscapes(const std::string& fileName) const;
  void SaveFitness(const std::string& fileName) const;
  void SaveScript(const std::string& fileName) const;

  // The whole definition through its general file. Raise "Error while loading …" /
  // "Error while saving …" naming every section that failed; parts that loaded stay loaded.
  // SaveAll writes each part where LoadAll looks for it: a relative name is taken relative to
  // the general file's folder, not to the current directory.
  void LoadAll(const std::string& generalFileName);
  void SaveAll(const std::string& generalFileName) const;

 private:
  std::unique_ptr<TGeneralMapParameters> general_;
  std::unique_ptr<TFitnessModificatorsList> fitnessModificators_;
  std::vector<std::string> drawOrder_;
  std::unique_ptr<TLandscapeTypesList> landscapeTypes_;
  std::unique_ptr<TScriptNode> script_;
  std::unique_ptr<TSignVisualizationsList> signVisualizations_;
};

}  // namespace ornavel
