#include "core/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace ornavel {

namespace {

constexpr const char* kOutsideText = "Bod mimo mapu";
constexpr const char* kNoFreePatchText = "Žádné volné pole.";
constexpr const char* kSaveErrorText = "Během ukládání mapy se vyskytla chyba.";
constexpr const char* kLoadErrorText = "Vyskytla se chyba během nahrávání mapy ze souboru ";

std::size_t PatchCount(int32_t sizeX, int32_t sizeY) {
  return static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY);
}

// Raise to 0, then lower to size - 1, as ClampPoint does per axis; wide input so that
// coordinates moved by a radius cannot overflow.
int32_t ClampCoordinate(int64_t value, int32_t size) {
  if (value < 0) value = 0;
  if (value > int64_t{size} - 1) value = int64_t{size} - 1;
  return static_cast<int32_t>(value);
}

// The rectangle cut down to the grid; a rectangle wholly outside becomes empty (Left > Right or
// Top > Bottom).
TRect ClipToGrid(TRect r, int32_t sizeX, int32_t sizeY) {
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, sizeX - 1);
  r.Bottom = std::min(r.Bottom, sizeY - 1);
  return r;
}

bool IsEmpty(const TRect& r) {
  return r.Left > r.Right || r.Top > r.Bottom;
}

// The extent of an inclusive range, 0 when it is inverted.
int32_t Extent(int32_t first, int32_t last) {
  const int64_t n = int64_t{last} - first + 1;
  return n > 0 ? static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()))
               : 0;
}

// The sign entries a mask actually decides, limited to the indices both the mask and the grid
// have: (sign index, required or written value).
struct TSignRule {
  int32_t sign;
  uint8_t value;
};

std::vector<TSignRule> DecidingEntries(const std::vector<uint8_t>& mask, int32_t numberOfSigns) {
  std::vector<TSignRule> rules;
  const auto n = std::min<std::size_t>(mask.size(), static_cast<std::size_t>(numberOfSigns));
  for (std::size_t s = 0; s < n; ++s) {
    if (mask[s] == 0 || mask[s] == 1) rules.push_back({static_cast<int32_t>(s), mask[s]});
  }
  return rules;
}

bool Matches(const uint8_t* signs, const std::vector<TSignRule>& conditions) {
  for (const TSignRule& c : conditions) {
    if (signs[c.sign] != c.value) return false;
  }
  return true;
}

// --- little-endian encoding of the map file

void PutInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8),
                         static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
  out.append(bytes, 4);
}

void PutDouble(char* out, double value) {
  uint64_t u = 0;
  std::memcpy(&u, &value, sizeof u);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(u >> (8 * i));
}

int32_t GetInt32(const unsigned char* in) {
  return static_cast<int32_t>(uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16 |
                              uint32_t{in[3]} << 24);
}

double GetDouble(const unsigned char* in) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t{in[i]} << (8 * i);
  double value = 0;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

// Patches are written and read in blocks of this many, so that large maps move in a few big
// transfers while the buffer stays small.
constexpr std::size_t kPatchesPerBlock = 1 << 16;

// Reads a map file strictly within its length: every size is checked against the bytes left
// before anything is allocated for it. Any failure raises; the caller reports its own text.
class TMapFileReader {
 public:
  explicit TMapFileReader(const std::string& fileName) : file_(fileName), left_(file_.Size()) {}

  uint64_t Left() const { return left_; }

  void Read(void* target, std::size_t n) {
    if (n > left_) throw Error("file too short");
    if (file_.Read(target, n) != n) throw Error("read failed");
    left_ -= n;
  }

  int32_t ReadInt32() {
    unsigned char bytes[4];
    Read(bytes, 4);
    return GetInt32(bytes);
  }

  // A count or length that must not be negative.
  int32_t ReadSize() {
    const int32_t value = ReadInt32();
    if (value < 0) throw Error("negative size");
    return value;
  }

 private:
  TRegularFile file_;
  uint64_t left_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBitmap

void TBitmap::SetSize(int32_t width, int32_t height) {
  const int32_t w = std::max(width, 0);
  const int32_t h = std::max(height, 0);
  // In 64 bits: three bytes per pixel of a wide picture overflow 32.
  const int64_t stride = (3 * int64_t{w} + 3) & ~int64_t{3};
  if (stride > std::numeric_limits<int32_t>::max()) {
    throw Error("Picture too large: " + std::to_string(w) + " x " + std::to_string(h));
  }
  bytes_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), 0);
  width_ = w;
  height_ = h;
  stride_ = static_cast<int32_t>(stride);
}

// ---------------------------------------------------------------------------------------------
// TSpotMap

TSpotMap::TSpotMap(int32_t width, int32_t height, const TCancellation* cancellation)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  Generate(cancellation);
}

void TSpotMap::Generate(const TCancellation* cancellation) {
  const int32_t w = width_;
  const int32_t h = height_;
  // Sums of many overlapping bumps outgrow 32 bits on large regions.
  std::vector<int64_t> sums(PatchCount(w, h), 0);
  const double s = std::sqrt(static_cast<double>(w) * static_cast<double>(h));
  const int32_t spots = RoundToInt32(s * 1.0);
  int32_t maxR = RoundToInt32(s * 0.2);
  maxR = std::min(maxR, w / 2);
  maxR = std::min(maxR, h / 2);

  for (int32_t i = 0; i < spots; ++i) {
    if (cancellation != nullptr) cancellation->Check();
    const int64_t r = RandomRange(2, maxR);
    const int64_t cx = RandomRange(maxR, w - maxR);
    const int64_t cy = RandomRange(maxR, h - maxR);
    // Only the bump's bounding box can receive a non-negative value.
    const auto x0 = static_cast<int32_t>(std::max<int64_t>(cx - r, 0));
    const auto x1 = static_cast<int32_t>(std::min<int64_t>(cx + r, w - 1));
    const auto y0 = static_cast<int32_t>(std::max<int64_t>(cy - r, 0));
    const auto y1 = static_cast<int32_t>(std::min<int64_t>(cy + r, h - 1));
    for (int32_t x = x0; x <= x1; ++x) {
      const int64_t dx2 = (cx - x) * (cx - x);
      int64_t* column = sums.data() + static_cast<std::size_t>(x) * h;
      for (int32_t y = y0; y <= y1; ++y) {
        const int64_t g = r * r - (dx2 + (cy - y) * (cy - y));
        if (g >= 0) column[y] += g;
      }
    }
  }

  values_.assign(sums.size(), 0);
  int64_t peak = 0;
  for (int64_t v : sums) peak = std::max(peak, v);
  if (peak <= 0) return;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    values_[i] = static_cast<int32_t>(
        RoundHalfEven(static_cast<double>(sums[i]) / static_cast<double>(peak) * 255));
  }
}

// ---------------------------------------------------------------------------------------------
// Set-up

Tmap::Tmap(TMapParameters* parameters) {
  SetParameters(parameters);
}

void Tmap::SetParameters(TMapParameters* parameters) {
  parameters_ = parameters;
  if (parameters_ == nullptr) {
    Resize(0, 0, 0);
  } else {
    Resize(parameters_->MapSizeX(), parameters_->MapSizeY(), parameters_->NumberOfSigns());
  }
}

void Tmap::Resize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  CheckMapSize(sizeX, sizeY, numberOfSigns);
  // Negative sizes would make a grid whose extent no index can describe; they mean "none".
  const int32_t x = std::max(sizeX, 0);
  const int32_t y = std::max(sizeY, 0);
  const int32_t n = std::max(numberOfSigns, 0);
  const std::size_t patches = PatchCount(x, y);
  // Allocated before anything changes, so that running out of memory leaves the old grid.
  TLargeVector<uint8_t> signs(patches * static_cast<std::size_t>(n), 0);
  TLargeVector<double> fitness(patches, 0.0);
  TLargeVector<TBird*> birds(patches, nullptr);
  AdoptGrid(x, y, n, signs, fitness, birds);
}

void Tmap::AdoptGrid(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns,
                     TLargeVector<uint8_t>& signs, TLargeVector<double>& fitness,
                     TLargeVector<TBird*>& birds) {
  sizeX_ = sizeX;
  sizeY_ = sizeY;
  numberOfSigns_ = numberOfSigns;
  signs_.swap(signs);
  fitness_.swap(fitness);
  birds_.swap(birds);
  nestCount_ = 0;
  occupied_ = 0;
}

void Tmap::ThrowOutside() {
  throw Error(kOutsideText);
}

// ---------------------------------------------------------------------------------------------
// Points and patches

TPoint Tmap::ClampPoint(TPoint p) const {
  return {ClampCoordinate(p.x, sizeX_), ClampCoordinate(p.y, sizeY_)};
}

void Tmap::SetSignAt(TPoint p, int32_t sign, uint8_t value) {
  CheckPoint(p);
  if (sign < 0 || sign >= numberOfSigns_) return;
  signs_[Index(p) * static_cast<std::size_t>(numberOfSigns_) + sign] = value;
}

void Tmap::SetFitnessAt(TPoint p, double fitness) {
  CheckPoint(p);
  fitness_[Index(p)] = fitness;
}

int32_t Tmap::FirstSignIndex() const {
  const int32_t first = parameters_ != nullptr ? parameters_->FirstSignIndex() : 0;
  return std::min(std::max(first, -1), numberOfSigns_ - 1);
}

int32_t Tmap::LastSignIndex() const {
  const int32_t last = parameters_ != nullptr ? parameters_->LastSignIndex() : -1;
  return std::min(std::max(last, -1), numberOfSigns_ - 1);
}

namespace {

std::string SignNamesOf(const Tmap& map, TPoint p, int32_t category) {
  map.CheckPoint(p);
  std::string names;
  const TMapParameters* parameters = map.Parameters();
  if (parameters == nullptr) return names;
  for (int32_t i = map.FirstSignIndex(); i <= map.LastSignIndex(); ++i) {
    if (parameters->SignCategory(i) == category && map.SignAt(p, i) == 1) {
      names += ' ';
      names += parameters->SignName(i);
    }
  }
  return names;
}

}  // namespace

std::string Tmap::MainSignNames(TPoint p) const {
  return SignNamesOf(*this, p, static_cast<int32_t>(TSignCategory::Main));
}

std::string Tmap::SubSignNames(TPoint p) const {
  return SignNamesOf(*this, p, static_cast<int32_t>(TSignCategory::Sub));
}

int32_t Tmap::PresentSignCount(TPoint p) const {
  CheckPoint(p);
  int32_t count = 0;
  for (int32_t i = FirstSignIndex(); i <= LastSignIndex(); ++i) {
    if (SignAt(p, i) == 1) ++count;
  }
  return count;
}

int32_t Tmap::RandomPresentSign(TPoint p) const {
  const int32_t n = PresentSignCount(p);
  const int32_t k = Random(n) + 1;
  // The walk follows the parameters' range; indices the grid lacks read as 3 and never count,
  // so the walk can stop at the grid's last sign.
  const int32_t first = parameters_ != nullptr ? parameters_->FirstSignIndex() : 0;
  const int32_t last = parameters_ != nullptr ? parameters_->LastSignIndex() : -1;
  int32_t found = 0;
  int32_t count = 0;
  for (int32_t i = std::max(first, 0); i <= std::min(last, numberOfSigns_ - 1); ++i) {
    if (SignAt(p, i) == 1 && ++count == k) found = i;
  }
  return found;
}

// ---------------------------------------------------------------------------------------------
// Whole-map statistics

double Tmap::MeanNestFitness() const {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < fitness_.size(); ++i) {
    if (birds_[i] != nullptr) {
      sum += fitness_[i];
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

double Tmap::MeanFreeFitness() const {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < fitness_.size(); ++i) {
    if (birds_[i] == nullptr) {
      sum += fitness_[i];
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// ---------------------------------------------------------------------------------------------
// Nests

bool Tmap::NestsFull() const {
  const int32_t limit = parameters_ != nullptr ? parameters_->MaxNestCnt() : 0;
  return nestCount_ >= limit;
}

bool Tmap::PlaceNest(TBird* bird, TPoint p) {
  if (BirdAt(p) != nullptr || NestsFull()) return false;
  birds_[Index(p)] = bird;
  ++nestCount_;
  if (bird != nullptr) ++occupied_;
  return true;
}

void Tmap::RemoveNest(TPoint p) {
  CheckPoint(p);
  TBird*& bird = birds_[Index(p)];
  if (bird != nullptr) --occupied_;
  bird = nullptr;
}

void Tmap::ClearNests() {
  std::fill(birds_.begin(), birds_.end(), nullptr);
  nestCount_ = 0;
  occupied_ = 0;
}

void Tmap::RestoreNests(const std::vector<std::pair<TBird*, TPoint>>& nests, TNestCounts counts) {
  ClearNests();
  for (const auto& [bird, at] : nests) birds_[Index(at)] = bird;
  nestCount_ = counts.nests;
  occupied_ = counts.occupied;
}

// ---------------------------------------------------------------------------------------------
// Random places

TPoint Tmap::RandomPoint() const {
  // y is drawn before x: a recorded seed must give the same points.
  const int32_t y = Random(sizeY_);
  const int32_t x = Random(sizeX_);
  return {x, y};
}

TPoint Tmap::FindFreePatch() const {
  // A nest limit read from a file may exceed the patches; sampling a full grid would never end.
  if (NestsFull() || occupied_ >= static_cast<int64_t>(birds_.size())) {
    throw Error(kNoFreePatchText);
  }
  for (;;) {
    const TPoint p = RandomPoint();
    if (BirdAt(p) == nullptr) return p;
  }
}

// ---------------------------------------------------------------------------------------------
// Progress text

void Tmap::SetStatusText(const std::string& text) {
  std::lock_guard<std::mutex> lock(statusLock_);
  statusText_ = text;
}

std::string Tmap::StatusText() const {
  std::lock_guard<std::mutex> lock(statusLock_);
  return statusText_;
}

// ---------------------------------------------------------------------------------------------
// Landscape generation

void Tmap::GenerateLandscape() {
  SetStatusText("Generování krajiny");
  if (parameters_ != nullptr) {
    parameters_->BuildLandscapeMasks();
    if (TScriptNode* root = parameters_->Script()) {
      // Top-level nodes are placed without a parental region (the whole map); the tree's own
      // links are left as they are.
      for (TScriptNode* child = root->FirstChild; child != nullptr; child = child->NextSibling) {
        GenerateNodeIn(child, nullptr);
      }
    }
  }
  RedrawLandscape();
  SetStatusText("");
}

void Tmap::GenerateNode(TScriptNode* node) {
  if (node == nullptr) return;
  GenerateNodeIn(node, node->Parent);
}

void Tmap::GenerateNodeIn(TScriptNode* node, TScriptNode* parent) {
  if (node == nullptr) return;
  SetStatusText("Vytvářím krajinu: " + node->LTName);
  const TLandscapeType* type =
      parameters_ != nullptr ? parameters_->FindLandscapeType(node->LTName) : nullptr;
  if (type == nullptr) throw Error("Landscape Type \"" + node->LTName + "\" Not Found.");

  for (int32_t placement = 0; placement < node->Count; ++placement) {
    // Counts multiply down the tree: a short script may ask for billions of placements.
    CheckCancellation();
    TRect bounds{0, 0, sizeX_ - 1, sizeY_ - 1};
    if (type->CoordinatesSetted) {
      bounds = {type->Left, type->Top, type->Right, type->Bottom};
    } else if (parent != nullptr) {
      bounds = parent->Bounds;
    }
    // A fixed rectangle may reach outside the map; only patches of the grid are visited.
    bounds = ClipToGrid(bounds, sizeX_, sizeY_);
    if (type->GenerateCoordinates) bounds = RandomSubRect(*type, bounds);
    node->Bounds = bounds;

    const int32_t width = Extent(bounds.Left, bounds.Right);
    const int32_t height = Extent(bounds.Top, bounds.Bottom);
    if (type->GenerateSpotMap) {
      node->SpotMap = std::make_shared<TSpotMap>(width, height, cancellation_);
    } else {
      node->SpotMap = parent != nullptr ? parent->SpotMap : nullptr;
    }
    if (type->Shape == TLandscapeShape::Spot && node->SpotMap == nullptr) {
      node->SpotMap = std::make_shared<TSpotMap>(width, height, cancellation_);
    }

    VisitRegion(*type, bounds, node->SpotMap.get());
    for (TScriptNode* child = node->FirstChild; child != nullptr; child = child->NextSibling) {
      GenerateNodeIn(child, node);
    }
  }
  // The children have used this node's last spot map; nothing else needs it.
  node->SpotMap.reset();
  SetStatusText("");
}

void Tmap::VisitRegion(const TLandscapeType& type, const TRect& region, const TSpotMap* spotMap) {
  if (IsEmpty(region)) return;
  const std::vector<TSignRule> conditions = DecidingEntries(type.ConditionMask, numberOfSigns_);
  const std::vector<TSignRule> properties = DecidingEntries(type.PropertyMask, numberOfSigns_);
  const bool spot = type.Shape == TLandscapeShape::Spot;
  const auto n = static_cast<std::size_t>(numberOfSigns_);

  for (int32_t x = region.Left; x <= region.Right; ++x) {
    for (int32_t y = region.Top; y <= region.Bottom; ++y) {
      if (spot) {
        // Spot values are indexed from the node's own corner, also in a parent's spot map; a
        // cell that map does not have lies outside the spot.
        const int32_t sx = x - region.Left;
        const int32_t sy = y - region.Top;
        if (spotMap == nullptr || !spotMap->Contains(sx, sy)) continue;
        const int32_t v = spotMap->Value(sx, sy);
        if (v < type.AttitudeMin || v > type.AttitudeMax) continue;
      }
      uint8_t* signs = signs_.data() + Index({x, y}) * n;
      if (!Matches(signs, conditions)) continue;
      for (const TSignRule& p : properties) signs[p.sign] = p.value;
    }
  }
}

TRect Tmap::RandomSubRect(const TLandscapeType& type, TRect bounds) const {
  // Six draws in this order: centre x, centre y, then two per normal value.
  const int64_t cx = RandomRange(bounds.Left, bounds.Right);
  const int64_t cy = RandomRange(bounds.Top, bounds.Bottom);
  const double g1 = GaussRandom();
  const int64_t hw = std::max(RoundToInt32((g1 * type.Variance + type.MeanX) / 2), 0);
  const double g2 = GaussRandom();
  const int64_t hh = std::max(RoundToInt32((g2 * type.Variance + type.MeanY) / 2), 0);
  return {static_cast<int32_t>(std::max<int64_t>(bounds.Left, cx - hw)),
          static_cast<int32_t>(std::max<int64_t>(bounds.Top, cy - hh)),
          static_cast<int32_t>(std::min<int64_t>(bounds.Right, cx + hw)),
          static_cast<int32_t>(std::min<int64_t>(bounds.Bottom, cy + hh))};
}

// ---------------------------------------------------------------------------------------------
// Fitness generation

void Tmap::GenerateFitness() {
  SetStatusText("Generování fitness");
  struct TRule {
    std::vector<TSignRule> conditions;
    int64_t modificator;
  };
  std::vector<TRule> rules;
  if (parameters_ != nullptr) {
    parameters_->BuildFitnessMasks();
    for (int32_t i = 0; i < parameters_->FitnessModificatorCount(); ++i) {
      const TFitnessModificator* m = parameters_->FitnessModificator(i);
      rules.push_back({DecidingEntries(m->Mask, numberOfSigns_), m->Modificator});
    }
  }
  const auto n = static_cast<std::size_t>(numberOfSigns_);
  // One draw per patch in column order, which is the storage order.
  for (std::size_t i = 0; i < fitness_.size(); ++i) {
    CheckCancellation();
    int64_t f = RandomRange(0, 101);
    const uint8_t* signs = signs_.data() + i * n;
    for (const TRule& rule : rules) {
      if (Matches(signs, rule.conditions)) f += rule.modificator;
    }
    fitness_[i] = static_cast<double>(std::clamp<int64_t>(f, 0, 100));
  }
  SetStatusText("");
}

// ---------------------------------------------------------------------------------------------
// Map file

void Tmap::SaveToFile(const std::string& fileName) {
  SetStatusText("Ukládání mapy.");
  try {
    std::string header;
    PutInt32(header, sizeX_);
    PutInt32(header, sizeY_);
    PutInt32(header, numberOfSigns_);
    std::vector<std::string> records;
    if (parameters_ != nullptr) {
      const int32_t last =
          std::min(parameters_->NumberOfSigns(), parameters_->SignVisualizationCount());
      for (int32_t i = 0; i < last; ++i) {
        if (const TSignVisualization* sign = parameters_->SignVisualization(i)) {
          records.push_back(sign->FormatRecord());
        }
      }
    }
    PutInt32(header, static_cast<int32_t>(records.size()));
    for (const std::string& record : records) {
      PutInt32(header, static_cast<int32_t>(record.size()));
      header += record;
    }

    TSafeFile file(fileName);
    file.Write(header);
    const std::size_t n = static_cast<std::size_t>(numberOfSigns_);
    const std::size_t patchBytes = 8 + n;
    std::string block;
    for (std::size_t first = 0; first < fitness_.size(); first += kPatchesPerBlock) {
      const std::size_t count = std::min(kPatchesPerBlock, fitness_.size() - first);
      block.resize(count * patchBytes);
      char* out = block.data();
      for (std::size_t i = first; i < first + count; ++i, out += patchBytes) {
        PutDouble(out, fitness_[i]);
        if (n > 0) std::memcpy(out + 8, signs_.data() + i * n, n);
      }
      file.Write(block);
    }
    file.Commit();
  } catch (const std::exception&) {
    throw Error(kSaveErrorText);
  }
  SetStatusText("");
}

void Tmap::LoadFromFile(const std::string& fileName) {
  SetStatusText("Nahrávání mapy.");
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  int32_t numberOfSigns = 0;
  std::vector<std::unique_ptr<TSignVisualization>> signs;
  TLargeVector<uint8_t> signBytes;
  TLargeVector<double> fitness;
  TLargeVector<TBird*> birds;
  // Everything is read into temporaries first: a failed load leaves the map and its
  // definition as they were.
  try {
    if (parameters_ == nullptr) throw Error("no parameters");
    TMapFileReader reader(fileName);
    sizeX = reader.ReadSize();
    sizeY = reader.ReadSize();
    numberOfSigns = reader.ReadSize();
    CheckMapSize(sizeX, sizeY, numberOfSigns);
    const int32_t signCount = reader.ReadSize();
    for (int32_t i = 0; i < signCount; ++i) {
      const int32_t length = reader.ReadSize();
      if (static_cast<uint64_t>(length) > reader.Left()) throw Error("record too long");
      std::string record(static_cast<std::size_t>(length), '\0');
      reader.Read(record.data(), record.size());
      signs.push_back(std::make_unique<TSignVisualization>(record));
    }

    const uint64_t patches = uint64_t{static_cast<uint32_t>(sizeX)} * static_cast<uint32_t>(sizeY);
    const uint64_t patchBytes = 8 + static_cast<uint64_t>(numberOfSigns);
    if (patches > reader.Left() / patchBytes) throw Error("patch block too short");
    const auto n = static_cast<std::size_t>(numberOfSigns);
    signBytes.resize(static_cast<std::size_t>(patches) * n);
    fitness.resize(static_cast<std::size_t>(patches));
    birds.assign(static_cast<std::size_t>(patches), nullptr);

    std::vector<unsigned char> block;
    for (std::size_t first = 0; first < fitness.size(); first += kPatchesPerBlock) {
      const std::size_t count = std::min(kPatchesPerBlock, fitness.size() - first);
      block.resize(count * static_cast<std::size_t>(patchBytes));
      reader.Read(block.data(), block.size());
      const unsigned char* in = block.data();
      for (std::size_t i = first; i < first + count; ++i, in += patchBytes) {
        fitness[i] = GetDouble(in);
        if (n > 0) std::memcpy(signBytes.data() + i * n, in + 8, n);
      }
    }
  } catch (const std::exception&) {
    throw Error(kLoadErrorText + fileName);
  }

  parameters_->ClearSignVisualizations();
  for (auto& sign : signs) parameters_->AddSignVisualization(std::move(sign));
  AdoptGrid(sizeX, sizeY, numberOfSigns, signBytes, fitness, birds);

  parameters_->SetMapSizeX(sizeX_);
  parameters_->SetMapSizeY(sizeY_);
  parameters_->SetNumberOfSigns(numberOfSigns_);
  // The nest limit becomes the number of patches, which may not fit the limit's 32 bits.
  const auto patches = static_cast<int64_t>(PatchCount(sizeX_, sizeY_));
  parameters_->SetMaxNestCnt(
      static_cast<int32_t>(std::min<int64_t>(patches, std::numeric_limits<int32_t>::max())));
  parameters_->ResetDrawOrder();
  RedrawLandscape();
  SetStatusText("");
}

// ---------------------------------------------------------------------------------------------
// Pictures

void Tmap::DrawLandscape(TBitmap& bitmap) {
  SetStatusText("Kreslení krajiny");
  if (bitmap.Width() != sizeX_ || bitmap.Height() != sizeY_) bitmap.SetSize(sizeX_, sizeY_);

  // Only entries that can paint matter: a sign of the grid with a colour. Walking them from the
  // top down and stopping at the first present sign gives the same pixel as painting them all.
  struct TPaint {
    int32_t sign;
    uint8_t pixel[3];
  };
  std::vector<TPaint> paints;
  if (parameters_ != nullptr) {
    for (int32_t j = 0; j < parameters_->DrawOrderCount(); ++j) {
      const int32_t s = parameters_->DrawOrderSign(j);
      if (s < 0 || s >= numberOfSigns_ || !parameters_->HasSignColor(s)) continue;
      TPaint paint{s, {}};
      parameters_->SignColor(s)->ToPixel(paint.pixel);
      paints.push_back(paint);
    }
  }

  const auto n = static_cast<std::size_t>(numberOfSigns_);
  for (int32_t y = 0; y < sizeY_ && sizeX_ > 0; ++y) {
    uint8_t* row = bitmap.Row(y);
    for (int32_t x = 0; x < sizeX_; ++x) {
      const uint8_t* signs = signs_.data() + Index({x, y}) * n;
      uint8_t* pixel = row + 3 * x;
      TRGBColor::MakePixel(255, 255, 255, pixel);
      for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        if (signs[it->sign] == 1) {
          std::memcpy(pixel, it->pixel, 3);
          break;
        }
      }
    }
  }
  SetStatusText("");
}

double Tmap::WindowMeanFitness(TPoint p, int32_t radius) const {
  if (fitness_.empty()) return 0;
  const int64_t r = std::max(radius, 0);
  const int32_t x0 = ClampCoordinate(p.x - r, sizeX_);
  const int32_t y0 = ClampCoordinate(p.y - r, sizeY_);
  const int32_t x1 = ClampCoordinate(p.x + r, sizeX_);
  const int32_t y1 = ClampCoordinate(p.y + r, sizeY_);
  double sum = 0;
  int64_t count = 0;
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      sum += fitness_[Index({x, y})];
      ++count;
    }
  }
  return RoundHalfEven(sum / static_cast<double>(count));
}

namespace {

// Grey level of a window mean; halves round up. Values outside 0..100 (set by hand or read
// from a damaged file) give the nearest end of the scale.
uint8_t GreyLevel(double mean) {
  const double level = std::floor(mean * 255 / 100 + 0.5);
  if (!(level > 0)) return 0;
  return level >= 255 ? 255 : static_cast<uint8_t>(level);
}

}  // namespace

void Tmap::DrawFitness(TBitmap& bitmap, int32_t radius) {
  SetStatusText("Kreslení fitness");
  if (bitmap.Width() != sizeX_ || bitmap.Height() != sizeY_) bitmap.SetSize(sizeX_, sizeY_);
  if (!fitness_.empty()) {
    if (FitnessIsIntegral()) {
      DrawFitnessSummed(bitmap, radius);
    } else {
      DrawFitnessDirect(bitmap, radius);
    }
  }
  SetStatusText("");
}

// Small integers add up exactly in a double in any order, so a summed-area table then gives
// the very sums the window walk would.
bool Tmap::FitnessIsIntegral() const {
  constexpr double kLimit = 1 << 20;
  return std::all_of(fitness_.begin(), fitness_.end(),
                     [](double f) { return std::floor(f) == f && std::fabs(f) <= kLimit; });
}

void Tmap::DrawFitnessSummed(TBitmap& bitmap, int32_t radius) const {
  // table[(x + 1) * (sizeY + 1) + (y + 1)] = sum of the patches with columns ≤ x and rows ≤ y.
  const std::size_t stride = static_cast<std::size_t>(sizeY_) + 1;
  std::vector<int64_t> table((static_cast<std::size_t>(sizeX_) + 1) * stride, 0);
  for (int32_t x = 0; x < sizeX_; ++x) {
    int64_t columnSum = 0;
    for (int32_t y = 0; y < sizeY_; ++y) {
      columnSum += static_cast<int64_t>(fitness_[Index({x, y})]);
      table[(x + 1) * stride + (y + 1)] = table[x * stride + (y + 1)] + columnSum;
    }
  }
  const int64_t r = std::max(radius, 0);
  for (int32_t y = 0; y < sizeY_; ++y) {
    uint8_t* row = bitmap.Row(y);
    const int32_t y0 = ClampCoordinate(y - r, sizeY_);
    const int32_t y1 = ClampCoordinate(y + r, sizeY_);
    for (int32_t x = 0; x < sizeX_; ++x) {
      const int32_t x0 = ClampCoordinate(x - r, sizeX_);
      const int32_t x1 = ClampCoordinate(x + r, sizeX_);
      const int64_t sum = table[(x1 + 1) * stride + (y1 + 1)] - table[x0 * stride + (y1 + 1)] -
                          table[(x1 + 1) * stride + y0] + table[x0 * stride + y0];
      const int64_t count = int64_t{x1 - x0 + 1} * (y1 - y0 + 1);
      const double mean = RoundHalfEven(static_cast<double>(sum) / static_cast<double>(count));
      const uint8_t level = GreyLevel(mean);
      TRGBColor::MakePixel(level, level, level, row + 3 * x);
    }
  }
}

void Tmap::DrawFitnessDirect(TBitmap& bitmap, int32_t radius) const {
  for (int32_t y = 0; y < sizeY_; ++y) {
    uint8_t* row = bitmap.Row(y);
    for (int32_t x = 0; x < sizeX_; ++x) {
      const uint8_t level = GreyLevel(WindowMeanFitness({x, y}, radius));
      TRGBColor::MakePixel(level, level, level, row + 3 * x);
    }
  }
}

}  // namespace ornavel
