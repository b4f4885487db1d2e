/*
 * Reads and writes the parts of a map definition: general parameters, sign visualizations,
 * landscape types, fitness modificators and a landscape script tree. TMapParameters holds one of
 * each behind unique_ptrs. Record types parse and format key/value text through TRecordReader and
 * TRecordWriter, and the lists load from and save to files of header/record pairs through LoadList
 * and SaveList. The script is a tree linked by first-child and next-sibling pointers, read and
 * written as leveled XML elements, and every walk over it uses an explicit stack, so nesting never
 * deepens the call stack. LoadAll must read the general file first, because the part file names it
 * holds, resolved against its folder, locate the other parts; the mask builders then turn sign
 * names into per-sign masks once signs and NumberOfSigns are known.
 */
#include "core/MapFeatures.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "core/ScriptXml.h"

namespace ornavel {

namespace {

// Every map-definition file reader reports any failure with this one text.
const char kFileError[] = "err";
// Handed to ReadRecordKeys by the parsers of landscape types, fitness modificators and general
// parameters.
const char kRecordError[] = "Err";

// Reads the value of the current key into the field the table names for it; false when the key
// is not in the table.
template <class Field, class Read, std::size_t N>
bool ReadTableKey(TRecordReader& reader,
                  const std::array<std::pair<std::string_view, Field*>, N>& table, Read read) {
  // Linear scan of a small table; the first entry whose key matches is used, and several keys may
  // point at one field, as the general parameters' file names do.
  for (const auto& [key, field] : table) {
    if (reader.Is(key)) {
      read(reader, *field);
      return true;
    }
  }
  return false;
}

// Adapters with the (reader, field) shape that ReadTableKey expects, one for each field type.
void ReadInteger(TRecordReader& reader, int32_t& value) {
  value = reader.Integer();
}
void ReadBoolean(TRecordReader& reader, bool& value) {
  value = reader.Boolean();
}
void ReadList(TRecordReader& reader, std::vector<std::string>& items) {
  reader.List(items);
}

// Empties the list, then appends an object for every record under the header. Objects read
// before a failure stay; the failing one is dropped with its unique_ptr.
template <class Item, class List>
void LoadList(List& list, const std::string& fileName, std::string_view header) {
  // Emptied before reading, so after a failure the list holds only what this file gave, never the
  // old contents.
  list.FreeAll();
  try {
    ForEachRecordPair(fileName, [&](const std::string& pairHeader, const std::string& record) {
      // Records under any other header in the same file are skipped.
      if (pairHeader != header) return;
      auto item = std::make_unique<Item>();
      // Parsed before Add, so an item whose record throws never enters the list.
      item->ParseRecord(record);
      list.Add(std::move(item));
    });
  } catch (const std::exception&) {
    // Any std::exception becomes the plain kFileError text, so detail such as the sign name from
    // TSignVisualization's message is dropped here.
    throw Error(kFileError);
  }
}

// Writes one pair for each item, all under the same header and in list order, which is the order
// LoadList reads them back in.
template <class List>
void SaveList(const List& list, const std::string& fileName, const std::string& header) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int32_t i = 0; i < list.Count(); ++i) {
    pairs.emplace_back(header, list.Items(i)->FormatRecord());
  }
  SaveTextFile(fileName, FormatRecordPairs(pairs));
}

// A sign index as the mask index it sets; raises for a name that is not a sign.
std::size_t RequireSign(const TMapParameters& parameters, const std::string& name) {
  // FindSign gives -1 for a name it does not find.
  const int32_t index = parameters.FindSign(name);
  if (index < 0) throw Error("Sign " + name + " Not Found.");
  return static_cast<std::size_t>(index);
}

void MarkSigns(const TMapParameters& parameters, const std::vector<std::string>& names,
               std::vector<uint8_t>& mask, uint8_t value) {
  // FindSign never returns an index past NumberOfSigns - 1, so each write stays inside a mask of
  // MaskSize entries; an unknown name throws with earlier names already marked.
  for (const std::string& name : names) mask[RequireSign(parameters, name)] = value;
}

std::size_t MaskSize(const TMapParameters& parameters) {
  // A negative sign count becomes 0, instead of a huge size from casting a negative int32_t to
  // size_t.
  return static_cast<std::size_t>(std::max(parameters.NumberOfSigns(), 0));
}

}  // namespace

// --- Signs -----------------------------------------------------------------------------------

namespace {

constexpr std::array<std::string_view, 3> kSignKeys = {"Name", "Category", "Color"};

}  // namespace

// Parses at once, so construction throws whatever ParseRecord throws.
TSignVisualization::TSignVisualization(const std::string& record) {
  ParseRecord(record);
}

std::unique_ptr<TSignVisualization> TSignVisualization::Clone() const {
  return std::make_unique<TSignVisualization>(*this);
}

void TSignVisualization::ParseRecord(const std::string& text) {
  std::string nameRead;  // the message names the sign as far as this record got
  try {
    TRecordReader r(text);
    // Keys may come in any order; unknown keys are skipped, and a repeated key overwrites the
    // earlier value.
    while (r.NextKey()) {
      if (r.Is("Category")) {
        const std::string word = r.String();
        // Any other word leaves Category as it was.
        if (word == "Main") Category = TSignCategory::Main;
        if (word == "Sub") Category = TSignCategory::Sub;
      } else if (r.Is("Name")) {
        Name = r.String(kSignKeys);
        nameRead = Name;
      } else if (r.Is("Color")) {
        const std::string value = r.String();
        // "none" is the written form of no color, mirroring FormatRecord.
        if (value == "none") {
          Color.reset();
        } else {
          TRGBColor color;
          // The integer is cast to uint32_t, so a negative text wraps around, e.g. -1 becomes
          // 0xFFFFFFFF.
          color.SetColorRef(static_cast<uint32_t>(StrToInt(value)));
          Color = color;
        }
      }
    }
  } catch (const std::exception&) {
    // nameRead stays empty when the record fails before its Name key, giving a message with an
    // empty pair of quotes.
    throw Error("Error While Reading SignVisualization \"" + nameRead + "\".");
  }
}

std::string TSignVisualization::FormatRecord() const {
  // Any category other than Sub is written as Main; the color is written as its decimal ColorRef
  // or as "none", the two forms ParseRecord accepts.
  return TRecordWriter()
      .Name("Name", Name, kSignKeys)
      .String("Category", Category == TSignCategory::Sub ? "Sub" : "Main")
      .String("Color", Color ? std::to_string(Color->ToColorRef()) : "none")
      .Text();
}

std::unique_ptr<TSignVisualizationsList> TSignVisualizationsList::Clone() const {
  auto copy = std::make_unique<TSignVisualizationsList>();
  CloneInto(*copy);
  return copy;
}

void TSignVisualizationsList::LoadFromFile(const std::string& fileName) {
  // This header must match the one SaveToFile writes, or a saved file would load as empty.
  LoadList<TSignVisualization>(*this, fileName, "sign visualization");
}

void TSignVisualizationsList::SaveToFile(const std::string& fileName) const {
  SaveList(*this, fileName, "sign visualization");
}

// --- Landscape types -------------------------------------------------------------------------

namespace {

// clang-format off
constexpr std::string_view kLandscapeKeys[] = {
    "title", "shape", "meanX", "meanY", "variance", "attitudeMin", "attitudeMax", "left", "top",
    "right", "bottom", "coordinatesSetted", "generateSpotMap", "generateCoordinates",
    "conditionsPositive", "conditionsNegative", "propertiesPositive", "propertiesNegative"};
// clang-format on

TLandscapeShape ShapeFromWord(const std::string& word) {
  // Empty and unknown words both map to Other.
  if (word == "spot") return TLandscapeShape::Spot;
  if (word == "rectangle") return TLandscapeShape::Rectangle;
  return TLandscapeShape::Other;
}

// Other is written as "other", which ShapeFromWord reads back as Other, so every shape
// round-trips.
const char* ShapeWord(TLandscapeShape shape) {
  switch (shape) {
    case TLandscapeShape::Spot:
      return "spot";
    case TLandscapeShape::Rectangle:
      return "rectangle";
    case TLandscapeShape::Other:
      break;
  }
  return "other";
}

}  // namespace

std::unique_ptr<TLandscapeType> TLandscapeType::Clone() const {
  return std::make_unique<TLandscapeType>(*this);
}

void TLandscapeType::ParseRecord(const std::string& text) {
  using Strings = std::vector<std::string>;
  // The tables hold pointers into this object's fields, so they are built on each call rather than
  // shared.
  const std::array<std::pair<std::string_view, int32_t*>, 8> integers = {{
      {"meanX", &MeanX},
      {"meanY", &MeanY},
      {"attitudeMin", &AttitudeMin},
      {"attitudeMax", &AttitudeMax},
      {"left", &Left},
      {"top", &Top},
      {"right", &Right},
      {"bottom", &Bottom},
  }};
  const std::array<std::pair<std::string_view, bool*>, 3> flags = {{
      {"coordinatesSetted", &CoordinatesSetted},
      {"generateSpotMap", &GenerateSpotMap},
      {"generateCoordinates", &GenerateCoordinates},
  }};
  const std::array<std::pair<std::string_view, Strings*>, 4> lists = {{
      {"conditionsPositive", &ConditionsPositive},
      {"conditionsNegative", &ConditionsNegative},
      {"propertiesPositive", &PropertiesPositive},
      {"propertiesNegative", &PropertiesNegative},
  }};
  // ReadRecordKeys hands the lambda the reader positioned on each key in turn, with kRecordError
  // given as the message for failures.
  ReadRecordKeys(text, kRecordError, [&](TRecordReader& r) {
    if (r.Is("title")) {
      Title = r.String(kLandscapeKeys);
    } else if (r.Is("shape")) {
      // Files of older writers hold an empty shape for other; it must not swallow the next key.
      Shape = ShapeFromWord(r.String(kLandscapeKeys));
    } else if (r.Is("variance")) {
      Variance = r.Real();
    } else {
      // The || chain stops at the first table that knows the key; a key in no table is ignored.
      ReadTableKey(r, integers, ReadInteger) || ReadTableKey(r, flags, ReadBoolean) ||
          ReadTableKey(r, lists, ReadList);
    }
  });
}

std::string TLandscapeType::FormatRecord() const {
  // Writes every field on each call, in a fixed order; ParseRecord accepts the keys in any order.
  return TRecordWriter()
      .Name("title", Title, kLandscapeKeys)
      .String("shape", ShapeWord(Shape))
      .Integer("meanX", MeanX)
      .Integer("meanY", MeanY)
      .Real("variance", Variance)
      .Integer("attitudeMin", AttitudeMin)
      .Integer("attitudeMax", AttitudeMax)
      .Integer("left", Left)
      .Integer("top", Top)
      .Integer("right", Right)
      .Integer("bottom", Bottom)
      .Boolean("coordinatesSetted", CoordinatesSetted)
      .Boolean("generateSpotMap", GenerateSpotMap)
      .Boolean("generateCoordinates", GenerateCoordinates)
      .NameList("conditionsPositive", ConditionsPositive)
      .NameList("conditionsNegative", ConditionsNegative)
      .NameList("propertiesPositive", PropertiesPositive)
      .NameList("propertiesNegative", PropertiesNegative)
      .Text();
}

// Mask entries are 2 for a sign not mentioned, 1 for positive and 0 for negative. With three signs
// A, B, C, ConditionsPositive {A} and ConditionsNegative {C}, ConditionMask becomes {1, 2, 0}. An
// unknown name throws with the masks half built.
void TLandscapeType::BuildMasks(const TMapParameters& parameters) {
  ConditionMask.assign(MaskSize(parameters), 2);
  PropertyMask.assign(MaskSize(parameters), 2);
  // Negative lists come later, so a name listed both ways ends up negative.
  MarkSigns(parameters, ConditionsPositive, ConditionMask, 1);
  MarkSigns(parameters, ConditionsNegative, ConditionMask, 0);
  MarkSigns(parameters, PropertiesPositive, PropertyMask, 1);
  MarkSigns(parameters, PropertiesNegative, PropertyMask, 0);
}

std::unique_ptr<TLandscapeTypesList> TLandscapeTypesList::Clone() const {
  auto copy = std::make_unique<TLandscapeTypesList>();
  CloneInto(*copy);
  return copy;
}

void TLandscapeTypesList::LoadFromFile(const std::string& fileName) {
  LoadList<TLandscapeType>(*this, fileName, "landscape type");
}

void TLandscapeTypesList::SaveToFile(const std::string& fileName) const {
  SaveList(*this, fileName, "landscape type");
}

// --- Fitness modificators --------------------------------------------------------------------

namespace {

constexpr std::array<std::string_view, 4> kModificatorKeys = {"name", "positive", "negative",
                                                              "modificator"};

}  // namespace

TFitnessModificator::TFitnessModificator(const std::string& record) {
  ParseRecord(record);
}

std::unique_ptr<TFitnessModificator> TFitnessModificator::Clone() const {
  return std::make_unique<TFitnessModificator>(*this);
}

void TFitnessModificator::ParseRecord(const std::string& text) {
  // Keys outside the four handled here are ignored.
  ReadRecordKeys(text, kRecordError, [this](TRecordReader& r) {
    if (r.Is("name")) {
      Name = r.String(kModificatorKeys);
    } else if (r.Is("positive")) {
      r.List(Positive);
    } else if (r.Is("negative")) {
      r.List(Negative);
    } else if (r.Is("modificator")) {
      Modificator = r.Integer();
    }
  });
}

std::string TFitnessModificator::FormatRecord() const {
  // Writes the four keys in the same order on each call.
  return TRecordWriter()
      .Name("name", Name, kModificatorKeys)
      .NameList("positive", Positive)
      .NameList("negative", Negative)
      .Integer("modificator", Modificator)
      .Text();
}

// MaskLength copies NumberOfSigns as it stands while Mask's size is clamped at zero, so the two
// differ only when the count is negative, e.g. -1 gives MaskLength -1 and an empty Mask.
void TFitnessModificator::BuildMask(const TMapParameters& parameters) {
  MaskLength = parameters.NumberOfSigns();
  Mask.assign(MaskSize(parameters), 2);
  MarkSigns(parameters, Positive, Mask, 1);
  MarkSigns(parameters, Negative, Mask, 0);
}

std::unique_ptr<TFitnessModificatorsList> TFitnessModificatorsList::Clone() const {
  auto copy = std::make_unique<TFitnessModificatorsList>();
  CloneInto(*copy);
  return copy;
}

// Same LoadList path as the other lists; the header text must match SaveToFile's.
void TFitnessModificatorsList::LoadFromFile(const std::string& fileName) {
  LoadList<TFitnessModificator>(*this, fileName, "fitness modificator");
}

void TFitnessModificatorsList::SaveToFile(const std::string& fileName) const {
  SaveList(*this, fileName, "fitness modificator");
}

// --- Landscape script ------------------------------------------------------------------------

namespace {

// Appends a child after `last` (the parent's last child, or nullptr) in constant time, so that
// reading and cloning wide trees stay linear.
TScriptNode* AppendAfter(TScriptNode& parent, TScriptNode* last,
                         std::unique_ptr<TScriptNode> child) {
  // Parent is set before ownership leaves the unique_ptr; from here the node is owned through the
  // parent's child chain and freed by ClearChildren.
  child->Parent = &parent;
  TScriptNode* raw = child.release();
  (last != nullptr ? last->NextSibling : parent.FirstChild) = raw;
  return raw;
}

// Number of node levels of the tree below and including the node.
int32_t TreeDepth(const TScriptNode& root) {
  // The root counts as level 1: a root with one child that has one child gives 3.
  int32_t deepest = 0;
  std::vector<std::pair<const TScriptNode*, int32_t>> pending{{&root, 1}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const TScriptNode* child = node->FirstChild; child; child = child->NextSibling) {
      pending.emplace_back(child, depth + 1);
    }
  }
  return deepest;
}

std::string TooDeepText() {
  return "Landscape script nested deeper than " + std::to_string(TScriptNode::kMaxDepth) +
         " levels";
}

void ReadAttributes(TScriptNode& node, const TScriptElement& element) {
  node.LTName = element.LTName;
  // Count is required while LTName is copied as given; StrToInt turns the Count text into the
  // node's number.
  if (!element.Count) throw Error("Landscape script node without Count");
  node.Count = StrToInt(*element.Count);
}

// Builds the root and the tree below it from elements in document order, as a recursive reader
// would go, so that a failure leaves exactly the nodes before it in the tree. open[l] is the
// node of level l still taking children, with its last child.
void ReadElements(TScriptNode& root, const std::vector<TScriptElement>& elements) {
  // With no elements the root keeps its current name, count and children.
  if (elements.empty()) return;
  // The first element always describes the root, whatever its Level says.
  ReadAttributes(root, elements.front());
  // open starts as the root and its current last child, so new children go after any it already
  // has.
  std::vector<std::pair<TScriptNode*, TScriptNode*>> open{{&root, root.LastChild()}};
  for (std::size_t i = 1; i < elements.size(); ++i) {
    const TScriptElement& element = elements[i];
    // A Level may be at most one deeper than the element before it. For levels 0, 1, 2, 1 the last
    // element pops open back to the root and becomes the root's second child; a level 3 right
    // after a level 1 throws.
    if (element.Level < 1 || static_cast<std::size_t>(element.Level) > open.size()) {
      throw Error("Landscape script elements out of order");
    }
    open.resize(static_cast<std::size_t>(element.Level));
    // After resize, open.size() equals the Level, and a node at Level l is tree level l + 1 by
    // TreeDepth's count; refusing l >= kMaxDepth keeps the depth within kMaxDepth, the same limit
    // SaveToFile checks.
    if (open.size() >= static_cast<std::size_t>(TScriptNode::kMaxDepth)) {
      throw Error(TooDeepText());
    }
    // lastChild is a reference into open, so updating it records the new node as the spot where
    // the next sibling at this level is appended.
    auto& [parent, lastChild] = open.back();
    lastChild = AppendAfter(*parent, lastChild, std::make_unique<TScriptNode>());
    ReadAttributes(*lastChild, element);
    open.emplace_back(lastChild, nullptr);
  }
}

// The tree's elements in document order.
std::vector<TScriptElement> ElementsOf(const TScriptNode& root) {
  // Pre-order with an explicit stack; the root gets level 0 and each child its parent's level plus
  // one, the numbering ReadElements expects back.
  std::vector<TScriptElement> elements;
  std::vector<std::pair<const TScriptNode*, int32_t>> pending{{&root, 0}};
  std::vector<const TScriptNode*> children;
  while (!pending.empty()) {
    const auto [node, level] = pending.back();
    pending.pop_back();
    elements.push_back({level, node->LTName, std::to_string(node->Count)});
    children.clear();
    for (const TScriptNode* child = node->FirstChild; child; child = child->NextSibling) {
      children.push_back(child);
    }
    // Children are pushed in reverse so the first child is popped, and written, first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.emplace_back(*child, level + 1);
    }
  }
  return elements;
}

}  // namespace

// Delegates to ClearChildren so destroying a deep tree never recurses.
TScriptNode::~TScriptNode() {
  ClearChildren();
}

void TScriptNode::ClearChildren() {
  // Splice every node's children into the chain still to be freed, so that each node is
  // deleted childless and no destructor recurses, however deep or wide the tree.
  TScriptNode* pending = FirstChild;
  FirstChild = nullptr;
  while (pending != nullptr) {
    TScriptNode* node = pending;
    if (node->FirstChild != nullptr) {
      // Example: with pending A (children B, C) followed by D, C's NextSibling becomes D and
      // pending becomes B, so the chain runs B, C, D and A is deleted with no children.
      node->LastChild()->NextSibling = node->NextSibling;
      pending = node->FirstChild;
      node->FirstChild = nullptr;
    } else {
      pending = node->NextSibling;
    }
    node->NextSibling = nullptr;
    delete node;
  }
}

// Copies name and count of each node, pairing each source node with its copy on the stack;
// children are appended in source order through AppendAfter, so sibling order is kept and each
// append is constant time.
std::unique_ptr<TScriptNode> TScriptNode::Clone() const {
  auto root = std::make_unique<TScriptNode>(LTName, Count);
  std::vector<std::pair<const TScriptNode*, TScriptNode*>> pending{{this, root.get()}};
  while (!pending.empty()) {
    const auto [source, copy] = pending.back();
    pending.pop_back();
    TScriptNode* last = nullptr;
    for (const TScriptNode* child = source->FirstChild; child; child = child->NextSibling) {
      last = AppendAfter(*copy, last, std::make_unique<TScriptNode>(child->LTName, child->Count));
      pending.emplace_back(child, last);
    }
  }
  return root;
}

// A null node is ignored; LastChild walks the sibling chain, so each AddChild costs time linear in
// the number of children.
void TScriptNode::AddChild(std::unique_ptr<TScriptNode> node) {
  if (!node) return;
  AppendAfter(*this, LastChild(), std::move(node));
}

TScriptNode* TScriptNode::LastChild() const {
  TScriptNode* last = FirstChild;
  while (last != nullptr && last->NextSibling != nullptr) last = last->NextSibling;
  return last;
}

int32_t TScriptNode::ChildCount() const {
  int32_t count = 0;
  for (const TScriptNode* child = FirstChild; child; child = child->NextSibling) ++count;
  return count;
}

std::unique_ptr<TScriptNode> TScriptNode::RemoveChild(TScriptNode* child) {
  // Walks pointer-to-link, so the first child is removed through FirstChild the same way as later
  // children are removed through a NextSibling.
  TScriptNode** link = &FirstChild;
  while (*link != nullptr && *link != child) link = &(*link)->NextSibling;
  // A node that is not among the direct children, or nullptr, yields nullptr and leaves the chain
  // untouched.
  if (*link == nullptr || child == nullptr) return nullptr;
  *link = child->NextSibling;
  child->NextSibling = nullptr;
  child->Parent = nullptr;
  // Ownership passes to the caller, with the node detached from parent and siblings.
  return std::unique_ptr<TScriptNode>(child);
}

void TScriptNode::LoadFromFile(const std::string& fileName) {
  // Reads at most kMaxFileBytes.
  const std::string text = ReadRegularFile(fileName, kMaxFileBytes);
  std::vector<TScriptElement> elements;
  std::string problem;
  // The text is parsed before anything is cleared, so a file that cannot be read or parsed leaves
  // the tree as it was.
  if (!ParseScriptXml(text, kMaxDepth, elements, problem)) {
    throw Error("Cannot read landscape script \"" + fileName + "\": " + problem);
  }
  // From here on the old children are gone; a failure inside ReadElements leaves the nodes built
  // before it.
  ClearChildren();
  ReadElements(*this, elements);
}

void TScriptNode::SaveToFile(const std::string& fileName) const {
  // Checked before writing, so no file is produced whose depth ReadElements would refuse.
  if (TreeDepth(*this) > kMaxDepth) throw Error(TooDeepText());
  SaveTextFile(fileName, FormatScriptXml(ElementsOf(*this)));
}

// --- General parameters ----------------------------------------------------------------------

namespace {

constexpr std::array<std::string_view, 9> kGeneralKeys = {
    "NumberOfSigns",     "MapSizeX",      "MapSizeY",        "MaxNestCnt",
    "ScriptFileName",    "SignsFileName", "FitnessFileName", "FitnessModificatorsFileName",
    "LandscapesFileName"};

// Everything up to and including the last "/", or the empty text.
std::string FolderOf(const std::string& fileName) {
  // Only '/' separates folders: "maps/a/general.txt" gives "maps/a/", and "general.txt" gives the
  // empty text.
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The reader's side: relative names are taken relative to the general file's folder.
std::string ResolveName(const std::string& folder, const std::string& name) {
  // A name starting with '/' is kept as it is; an empty name becomes the folder itself, e.g. ""
  // under "maps/" reads as "maps/".
  if (!name.empty() && name.front() == '/') return name;
  return folder + name;
}

// A lone "[" or "]" reads as a value, but behind a folder it is no token any more: no general
// file elsewhere could name it.
bool IsBracket(const std::string& name) {
  return name == "[" || name == "]";
}

// The writer's side, the exact inverse of ResolveName for names inside the folder.
std::string RelativeName(const std::string& folder, const std::string& name) {
  // With no folder every name is written unchanged.
  if (folder.empty()) return name;
  // "maps/signs.txt" under folder "maps/" is written as "signs.txt", which ResolveName turns back
  // into "maps/signs.txt".
  if (name.compare(0, folder.size(), folder) == 0) return name.substr(folder.size());
  // The folder named without its slash, e.g. "maps", is written as empty, which reads back as
  // "maps/".
  if (name == folder.substr(0, folder.size() - 1)) return std::string();
  // Names outside the folder, such as absolute ones, are written unchanged.
  return name;
}

}  // namespace

bool MapSizeFits(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  // Negative sizes and counts are clamped to zero first, so they pass every limit.
  const int64_t x = std::max(sizeX, 0);
  const int64_t y = std::max(sizeY, 0);
  const int64_t signs = std::max(numberOfSigns, 0);
  // Each factor is limited first, so the products below stay far inside 64 bits.
  return x <= kMaxMapSide && y <= kMaxMapSide && signs <= kMaxMapSigns && x * y <= kMaxMapPatches &&
         x * y * signs <= kMaxMapSignEntries;
}

// Keeps the three sizes whatever the message; LoadFromFile uses this form with the plain
// kFileError text.
TMapTooLarge::TMapTooLarge(int32_t x, int32_t y, int32_t signs, const std::string& message)
    : Error(message), sizeX(x), sizeY(y), numberOfSigns(signs) {}

// The default message states the rejected sizes and every limit.
TMapTooLarge::TMapTooLarge(int32_t x, int32_t y, int32_t signs)
    : TMapTooLarge(x, y, signs,
                   "Map too large: " + std::to_string(x) + " x " + std::to_string(y) +
                       " patches with " + std::to_string(signs) + " signs; a map has at most " +
                       std::to_string(kMaxMapSide) + " patches per side, " +
                       std::to_string(kMaxMapPatches) + " patches, " +
                       std::to_string(kMaxMapSigns) + " signs and " +
                       std::to_string(kMaxMapSignEntries) + " patches x signs") {}

void CheckMapSize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  if (!MapSizeFits(sizeX, sizeY, numberOfSigns)) throw TMapTooLarge(sizeX, sizeY, numberOfSigns);
}

std::unique_ptr<TGeneralMapParameters> TGeneralMapParameters::Clone() const {
  return std::make_unique<TGeneralMapParameters>(*this);
}

void TGeneralMapParameters::SetMaxNestCnt(int32_t value) {
  // Multiplied in 64 bits, so large sides cannot overflow. A 10 x 20 map clamps 500 to 200 and -3
  // to 0; a negative side gives a negative product, and the outer max then gives 0.
  const int64_t patches = int64_t{MapSizeX} * MapSizeY;
  MaxNestCnt = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(value, patches), 0));
}

void TGeneralMapParameters::SetNumberOfSigns(int32_t value) {
  // Negative counts become 0.
  NumberOfSigns = std::max(value, 0);
}

// Values go straight into the fields with no clamping; LoadFromFile checks the sizes once all
// records are read.
void TGeneralMapParameters::ParseRecord(const std::string& text) {
  const std::array<std::pair<std::string_view, int32_t*>, 4> integers = {{
      {"NumberOfSigns", &NumberOfSigns},
      {"MapSizeX", &MapSizeX},
      {"MapSizeY", &MapSizeY},
      {"MaxNestCnt", &MaxNestCnt},
  }};
  // Older files name the fitness file "FitnessModificatorsFileName".
  const std::array<std::pair<std::string_view, std::string*>, 5> names = {{
      {"ScriptFileName", &ScriptFileName},
      {"SignsFileName", &SignsFileName},
      {"FitnessFileName", &FitnessFileName},
      {"FitnessModificatorsFileName", &FitnessFileName},
      {"LandscapesFileName", &LandscapesFileName},
  }};
  // Keys found in neither table are ignored.
  ReadRecordKeys(text, kRecordError, [&](TRecordReader& r) {
    ReadTableKey(r, integers, ReadInteger) ||
        ReadTableKey(r, names, [](TRecordReader& reader, std::string& name) {
          name = reader.String(kGeneralKeys);
        });
  });
}

std::string TGeneralMapParameters::FormatRecord() const {
  // Only the FitnessFileName key is written; the older key is read but never produced.
  return TRecordWriter()
      .Integer("NumberOfSigns", NumberOfSigns)
      .Integer("MapSizeX", MapSizeX)
      .Integer("MapSizeY", MapSizeY)
      .Integer("MaxNestCnt", MaxNestCnt)
      .Name("ScriptFileName", ScriptFileName, kGeneralKeys)
      .Name("SignsFileName", SignsFileName, kGeneralKeys)
      .Name("FitnessFileName", FitnessFileName, kGeneralKeys)
      .Name("LandscapesFileName", LandscapesFileName, kGeneralKeys)
      .Text();
}

void TGeneralMapParameters::LoadFromFile(const std::string& fileName) {
  // Snapshot used to undo the load when the read values are refused.
  const TGeneralMapParameters before = *this;
  try {
    ForEachRecordPair(fileName, [this](const std::string& header, const std::string& record) {
      // Each record under this header is parsed into the same object, so a key in a later record
      // overrides an earlier one.
      if (header == "general parameters") ParseRecord(record);
    });
  } catch (const std::exception&) {
    throw Error(kFileError);
  }
  // Sizes no map may have must not stay where a grid or a picture would be made from them.
  if (!MapSizeFits(MapSizeX, MapSizeY, NumberOfSigns)) {
    // Built before the restore so the error reports the rejected sizes, not the restored ones.
    const TMapTooLarge error(MapSizeX, MapSizeY, NumberOfSigns, kFileError);
    *this = before;
    throw error;
  }
  const std::array<std::string*, 4> names = {&ScriptFileName, &SignsFileName, &FitnessFileName,
                                             &LandscapesFileName};
  // The folder would go in front of it, and no general file could then write it back.
  if (std::any_of(names.begin(), names.end(), [](const std::string* n) { return IsBracket(*n); })) {
    *this = before;
    throw Error(kFileError);
  }
  // Names are resolved only after both checks pass, relative to the general file's folder.
  const std::string folder = FolderOf(fileName);
  for (std::string* name : names) *name = ResolveName(folder, *name);
}

std::string WrittenFileName(const std::string& generalFileName, const std::string& name) {
  // The form a part's name takes inside the general file saved as generalFileName.
  return RelativeName(FolderOf(generalFileName), name);
}

void TGeneralMapParameters::SaveToFile(const std::string& fileName) const {
  // Works on a copy so this object keeps its resolved names.
  TGeneralMapParameters written = *this;
  const std::array<std::pair<const char*, std::string*>, 4> names = {{
      {"ScriptFileName", &written.ScriptFileName},
      {"SignsFileName", &written.SignsFileName},
      {"FitnessFileName", &written.FitnessFileName},
      {"LandscapesFileName", &written.LandscapesFileName},
  }};
  for (const auto& [key, name] : names) {
    *name = WrittenFileName(fileName, *name);
    // The reader refuses it, so the writer does too.
    if (IsBracket(*name)) {
      // Thrown before anything is written, so no general file appears with that name.
      throw Error("Cannot write \"" + *name + "\" as " + key + ": it is no file name");
    }
  }
  SaveTextFile(fileName, FormatRecordPairs({{"general parameters", written.FormatRecord()}}));
}

// --- Map parameters --------------------------------------------------------------------------

TMapParameters::TMapParameters()
    : general_(std::make_unique<TGeneralMapParameters>()),
      fitnessModificators_(std::make_unique<TFitnessModificatorsList>()),
      landscapeTypes_(std::make_unique<TLandscapeTypesList>()),
      signVisualizations_(std::make_unique<TSignVisualizationsList>()) {}

// The unique_ptr members free the four parts and any script.
TMapParameters::~TMapParameters() = default;

void TMapParameters::Assign(const TMapParameters& other) {
  // Self-assignment returns at once; otherwise each part is replaced by a deep copy, and a missing
  // script stays missing.
  if (&other == this) return;
  general_ = other.general_->Clone();
  signVisualizations_ = other.signVisualizations_->Clone();
  landscapeTypes_ = other.landscapeTypes_->Clone();
  fitnessModificators_ = other.fitnessModificators_->Clone();
  script_ = other.CopyScript();
  // The draw order is copied as text, so its sign indexes refer to the copied sign list.
  drawOrder_ = other.drawOrder_;
}

// Size and count setters go through TGeneralMapParameters' clamping setters; the file-name setters
// below assign the text with no resolution.
void TMapParameters::SetMapSizeX(int32_t value) {
  general_->SetMapSizeX(value);
}
void TMapParameters::SetMapSizeY(int32_t value) {
  general_->SetMapSizeY(value);
}
void TMapParameters::SetMaxNestCnt(int32_t value) {
  general_->SetMaxNestCnt(value);
}
void TMapParameters::SetNumberOfSigns(int32_t value) {
  general_->SetNumberOfSigns(value);
}
void TMapParameters::SetScriptFileName(const std::string& value) {
  general_->ScriptFileName = value;
}
void TMapParameters::SetLandscapesFileName(const std::string& value) {
  general_->LandscapesFileName = value;
}
void TMapParameters::SetSignsFileName(const std::string& value) {
  general_->SignsFileName = value;
}
void TMapParameters::SetFitnessFileName(const std::string& value) {
  general_->FitnessFileName = value;
}
int32_t TMapParameters::MapSizeX() const {
  return general_->MapSizeX;
}
int32_t TMapParameters::MapSizeY() const {
  return general_->MapSizeY;
}
int32_t TMapParameters::MaxNestCnt() const {
  return general_->MaxNestCnt;
}
int32_t TMapParameters::NumberOfSigns() const {
  return general_->NumberOfSigns;
}
std::string TMapParameters::ScriptFileName() const {
  return general_->ScriptFileName;
}
std::string TMapParameters::LandscapesFileName() const {
  return general_->LandscapesFileName;
}
std::string TMapParameters::SignsFileName() const {
  return general_->SignsFileName;
}
std::string TMapParameters::FitnessFileName() const {
  return general_->FitnessFileName;
}

// -1 when there are no signs.
int32_t TMapParameters::LastSignIndex() const {
  return NumberOfSigns() - 1;
}

int32_t TMapParameters::SignVisualizationCount() const {
  return signVisualizations_->Count();
}
int32_t TMapParameters::LandscapeTypeCount() const {
  return landscapeTypes_->Count();
}
int32_t TMapParameters::FitnessModificatorCount() const {
  return fitnessModificators_->Count();
}

namespace {

template <class List>
auto ItemOrNull(const List& list, int32_t i) -> decltype(list.Items(i)) {
  // Out-of-range indexes, negative ones included, give nullptr; the pointer type follows the
  // list's Items.
  return (i >= 0 && i < list.Count()) ? list.Items(i) : nullptr;
}

}  // namespace

TSignVisualization* TMapParameters::SignVisualization(int32_t i) const {
  return ItemOrNull(*signVisualizations_, i);
}

TLandscapeType* TMapParameters::LandscapeType(int32_t i) const {
  return ItemOrNull(*landscapeTypes_, i);
}

TFitnessModificator* TMapParameters::FitnessModificator(int32_t i) const {
  return ItemOrNull(*fitnessModificators_, i);
}

std::string TMapParameters::SignName(int32_t i) const {
  const TSignVisualization* sign = SignVisualization(i);
  // "no Name" stands for any index without a sign.
  return sign != nullptr ? sign->Name : "no Name";
}

const TRGBColor* TMapParameters::SignColor(int32_t i) const {
  const TSignVisualization* sign = SignVisualization(i);
  // Points into the list's own item, so it is valid only while that item stays in the list.
  return (sign != nullptr && sign->Color) ? &*sign->Color : nullptr;
}

int32_t TMapParameters::SignCategory(int32_t i) const {
  const TSignVisualization* sign = SignVisualization(i);
  // 2 when no sign exists at i; otherwise the category's enum value.
  return sign != nullptr ? static_cast<int32_t>(sign->Category) : 2;
}

int32_t TMapParameters::FindSign(const std::string& name) const {
  // Only existing signs match, so that the "no Name" of a missing one is never found.
  const int32_t last = std::min(LastSignIndex(), SignVisualizationCount() - 1);
  for (int32_t i = FirstSignIndex(); i <= last; ++i) {
    // With duplicate names the lowest index wins.
    if (signVisualizations_->Items(i)->Name == name) return i;
  }
  return -1;
}

TLandscapeType* TMapParameters::FindLandscapeType(const std::string& title) const {
  for (int32_t i = 0; i < landscapeTypes_->Count(); ++i) {
    // The first type with the title wins; nullptr when none has it.
    if (landscapeTypes_->Items(i)->Title == title) return landscapeTypes_->Items(i);
  }
  return nullptr;
}

void TMapParameters::ClearDrawOrder() {
  drawOrder_.clear();
}

void TMapParameters::AddToDrawOrder(const std::string& signName) {
  // Stored as decimal text; an unknown name is stored as "-1".
  drawOrder_.push_back(std::to_string(FindSign(signName)));
}

int32_t TMapParameters::DrawOrderCount() const {
  return static_cast<int32_t>(drawOrder_.size());
}

int32_t TMapParameters::DrawOrderSign(int32_t i) const {
  if (i < 0 || i >= DrawOrderCount()) return -1;
  int32_t index = -1;
  // Text that does not parse as an integer also gives -1.
  return TryStrToInt(drawOrder_[static_cast<std::size_t>(i)], index) ? index : -1;
}

std::string TMapParameters::DrawOrderSignName(int32_t i) const {
  const int32_t index = DrawOrderSign(i);
  // Any index other than -1 goes through SignName, so one no longer in the sign list gives "no
  // Name" rather than the empty text.
  return index == -1 ? std::string() : SignName(index);
}

void TMapParameters::ResetDrawOrder() {
  drawOrder_.clear();
  // Only signs of category Main are listed, in list order.
  for (int32_t i = 0; i < signVisualizations_->Count(); ++i) {
    if (signVisualizations_->Items(i)->Category == TSignCategory::Main) {
      drawOrder_.push_back(std::to_string(i));
    }
  }
}

void TMapParameters::BuildLandscapeMasks() {
  // Needs signs and NumberOfSigns loaded first; an unknown sign name throws and leaves the
  // remaining types unbuilt.
  for (int32_t i = 0; i < landscapeTypes_->Count(); ++i)
    landscapeTypes_->Items(i)->BuildMasks(*this);
}

void TMapParameters::BuildFitnessMasks() {
  // Same order rule as the landscape masks: each modificator's names are looked up in the current
  // sign list.
  for (int32_t i = 0; i < fitnessModificators_->Count(); ++i) {
    fitnessModificators_->Items(i)->BuildMask(*this);
  }
}

std::unique_ptr<TSignVisualizationsList> TMapParameters::CopySignVisualizations() const {
  return signVisualizations_->Clone();
}

std::unique_ptr<TLandscapeTypesList> TMapParameters::CopyLandscapeTypes() const {
  return landscapeTypes_->Clone();
}

std::unique_ptr<TFitnessModificatorsList> TMapParameters::CopyFitnessModificators() const {
  return fitnessModificators_->Clone();
}

std::unique_ptr<TScriptNode> TMapParameters::CopyScript() const {
  return script_ ? script_->Clone() : nullptr;
}

void TMapParameters::SetSignVisualizations(std::unique_ptr<TSignVisualizationsList> list) {
  // A null list becomes an empty one, so the member is never null; the draw order is rebuilt
  // because its indexes refer to the old list.
  signVisualizations_ = list ? std::move(list) : std::make_unique<TSignVisualizationsList>();
  ResetDrawOrder();
}

void TMapParameters::SetLandscapeTypes(std::unique_ptr<TLandscapeTypesList> list) {
  // A null list becomes an empty one, as for the sign list.
  landscapeTypes_ = list ? std::move(list) : std::make_unique<TLandscapeTypesList>();
}

void TMapParameters::SetFitnessModificators(std::unique_ptr<TFitnessModificatorsList> list) {
  fitnessModificators_ = list ? std::move(list) : std::make_unique<TFitnessModificatorsList>();
}

void TMapParameters::SetScript(std::unique_ptr<TScriptNode> root) {
  // The script may be null; SaveScript then writes nothing.
  script_ = std::move(root);
}

void TMapParameters::ClearSignVisualizations() {
  signVisualizations_->FreeAll();
}

void TMapParameters::AddSignVisualization(std::unique_ptr<TSignVisualization> sign) {
  // A null sign is ignored.
  if (sign) signVisualizations_->Add(std::move(sign));
}

void TMapParameters::LoadGeneral(const std::string& fileName) {
  general_->LoadFromFile(fileName);
}

void TMapParameters::LoadSigns(const std::string& fileName) {
  // When this throws, ResetDrawOrder is not reached.
  signVisualizations_->LoadFromFile(fileName);
  ResetDrawOrder();
}

void TMapParameters::LoadLandscapes(const std::string& fileName) {
  landscapeTypes_->LoadFromFile(fileName);
}

void TMapParameters::LoadFitness(const std::string& fileName) {
  fitnessModificators_->LoadFromFile(fileName);
}

void TMapParameters::LoadScript(const std::string& fileName) {
  // An empty root is made on first use so there is a node to load into.
  if (!script_) script_ = std::make_unique<TScriptNode>();
  script_->LoadFromFile(fileName);
}

void TMapParameters::SaveGeneral(const std::string& fileName) const {
  general_->SaveToFile(fileName);
}

void TMapParameters::SaveSigns(const std::string& fileName) const {
  signVisualizations_->SaveToFile(fileName);
}

void TMapParameters::SaveLandscapes(const std::string& fileName) const {
  landscapeTypes_->SaveToFile(fileName);
}

void TMapParameters::SaveFitness(const std::string& fileName) const {
  fitnessModificators_->SaveToFile(fileName);
}

void TMapParameters::SaveScript(const std::string& fileName) const {
  // With no script nothing is written and nothing is thrown.
  if (script_) script_->SaveToFile(fileName);
}

namespace {

// Collects the names of the sections that failed into one message.
class TSectionFailures {
 public:
  // start is the prefix the failed section names are appended to.
  explicit TSectionFailures(std::string start) : message_(std::move(start)) {}

  template <class Operation>
  void Attempt(const char* section, Operation operation) {
    try {
      // Every std::exception is caught, so the remaining attempts still run; the caught message
      // itself is not kept.
      operation();
    } catch (const std::exception&) {
      // Names are joined with commas, e.g. "Error while loading Sign Visualizations, Landscape
      // Types".
      if (count_ > 0) message_ += ", ";
      message_ += section;
      ++count_;
    }
  }

  void RaiseIfAny() const {
    // Throws one Error carrying the prefix and every failed section name.
    if (count_ > 0) throw Error(message_);
  }

 private:
  std::string message_;
  int count_ = 0;
};

const char kGeneralSection[] = "General Map Parameters";
const char kSignsSection[] = "Sign Visualizations";
const char kLandscapesSection[] = "Landscape Types";
const char kFitnessSection[] = "Fitness Modificators";
const char kScriptSection[] = "Landscape Sript";

}  // namespace

void TMapParameters::LoadAll(const std::string& generalFileName) {
  TSectionFailures failures("Error while loading ");
  // Without the general file the other names are unknown, so nothing else is tried.
  failures.Attempt(kGeneralSection, [&] { LoadGeneral(generalFileName); });
  failures.RaiseIfAny();
  // Each later part is tried even when an earlier one failed; the file names are the ones
  // LoadGeneral resolved.
  failures.Attempt(kSignsSection, [&] { LoadSigns(SignsFileName()); });
  failures.Attempt(kLandscapesSection, [&] { LoadLandscapes(LandscapesFileName()); });
  failures.Attempt(kFitnessSection, [&] { LoadFitness(FitnessFileName()); });
  failures.Attempt(kScriptSection, [&] { LoadScript(ScriptFileName()); });
  failures.RaiseIfAny();
}

void TMapParameters::SaveAll(const std::string& generalFileName) const {
  // Each part goes where a reader of this general file looks for it, whatever the current
  // directory: a name without a folder lands beside the general file.
  const auto part = [&generalFileName](const std::string& name) {
    // Example: for general file "maps/g.txt", both "maps/signs.txt" and a bare "signs.txt" are
    // written as "signs.txt" and saved to "maps/signs.txt".
    return ResolveName(FolderOf(generalFileName), WrittenFileName(generalFileName, name));
  };
  TSectionFailures failures("Error while saving ");
  // Saved first, but its failure does not stop the other parts from being written.
  failures.Attempt(kGeneralSection, [&] { SaveGeneral(generalFileName); });
  failures.Attempt(kSignsSection, [&] { SaveSigns(part(SignsFileName())); });
  failures.Attempt(kLandscapesSection, [&] { SaveLandscapes(part(LandscapesFileName())); });
  failures.Attempt(kFitnessSection, [&] { SaveFitness(part(FitnessFileName())); });
  failures.Attempt(kScriptSection, [&] { SaveScript(part(ScriptFileName())); });
  failures.RaiseIfAny();
}

}  // namespace ornavel
