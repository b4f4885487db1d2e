// The map: a grid of patches with signs, fitness and nests, its generation from a map
// definition, its file and its pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/HugePages.h"
#include "core/MapFeatures.h"
#include "core/Utilities.h"

namespace ornavel {

class TBird;

// A 24-bit picture: rows of blue, green, red bytes, each row padded to a multiple of 4 bytes so
// that a view can wrap the bytes without copying.
class TBitmap {
 public:
  // Negative sizes count as 0; every pixel becomes black. Raises Error, keeping the picture, for
  // a row too wide to address.
  void SetSize(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Stride() const { return stride_; }
  uint8_t* Row(int32_t y) { return bytes_.data() + static_cast<std::size_t>(y) * stride_; }
  const uint8_t* Row(int32_t y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * stride_;
  }
  uint8_t* Pixel(int32_t x, int32_t y) { return Row(y) + 3 * x; }
  const uint8_t* Pixel(int32_t x, int32_t y) const { return Row(y) + 3 * x; }
  const uint8_t* Bits() const { return bytes_.data(); }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  std::vector<uint8_t> bytes_;
};

// An intensity map of one region: after generation every value is 0..255, 0 outside every spot.
class TSpotMap {
 public:
  // Allocates and generates at once (three draws per spot); raises TCancelled between spots once
  // the cancellation, if any, is requested.
  TSpotMap(int32_t width, int32_t height, const TCancellation* cancellation = nullptr);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Value[x][y]; a lookup outside the spot map counts as outside every spot (0 is not used for
  // that: callers test Contains first).
  bool Contains(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  int32_t Value(int32_t x, int32_t y) const {
    return values_[static_cast<std::size_t>(x) * height_ + y];
  }

 private:
  void Generate(const TCancellation* cancellation);

  int32_t width_;
  int32_t height_;
  std::vector<int32_t> values_;  // column by column
};

class Tmap {
 public:
  explicit Tmap(TMapParameters* parameters);
  Tmap(const Tmap&) = delete;
  Tmap& operator=(const Tmap&) = delete;

  // --- set-up
  // Takes sizes and number of signs from the parameters (0 without them) and resizes.
  void SetParameters(TMapParameters* parameters);
  // Starts from an empty grid: no signs, fitness 0, no birds; the nest count becomes 0. Raises
  // CheckMapSize's error, or bad_alloc, and then keeps the grid it had.
  void Resize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);
  TMapParameters* Parameters() const { return parameters_; }
  int32_t SizeX() const { return sizeX_; }
  int32_t SizeY() const { return sizeY_; }
  int32_t NumberOfSigns() const { return numberOfSigns_; }

  // --- points
  bool IsInside(TPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < sizeX_ && p.y < sizeY_; }
  // Raises "Bod mimo mapu" outside the grid.
  void CheckPoint(TPoint p) const {
    if (!IsInside(p)) ThrowOutside();
  }
  TPoint ClampPoint(TPoint p) const;
  int32_t MaxX() const { return sizeX_ - 1; }
  int32_t MaxY() const { return sizeY_ - 1; }

  // --- patch queries; each raises "Bod mimo mapu" outside the grid
  TBird* BirdAt(TPoint p) const {
    CheckPoint(p);
    return birds_[Index(p)];
  }
  // The sign byte; 3 for an index outside 0 .. NumberOfSigns-1.
  uint8_t SignAt(TPoint p, int32_t sign) const {
    CheckPoint(p);
    if (sign < 0 || sign >= numberOfSigns_) return 3;
    return signs_[Index(p) * static_cast<std::size_t>(numberOfSigns_) + sign];
  }
  // The patch's sign bytes, one per sign of the grid (NumberOfSigns of them), for tests that read
  // several signs of one patch.
  const uint8_t* SignsAt(TPoint p) const {
    CheckPoint(p);
    return SignsOf(Index(p));
  }
  double FitnessAt(TPoint p) const {
    CheckPoint(p);
    return fitness_[Index(p)];
  }
  // Direct writes for building maps by hand (tests, tools); raise "Bod mimo mapu" outside the
  // grid. A sign index the grid lacks is ignored, as SignAt reads it as absent.
  void SetSignAt(TPoint p, int32_t sign, uint8_t value);
  void SetFitnessAt(TPoint p, double fitness);

  // " name name …" of the present Main (Sub) signs in index order; empty when none.
  std::string MainSignNames(TPoint p) const;
  std::string SubSignNames(TPoint p) const;

  // The parameters' sign index range, clamped into -1 .. NumberOfSigns-1.
  int32_t FirstSignIndex() const;
  int32_t LastSignIndex() const;
  int32_t PresentSignCount(TPoint p) const;
  // A uniform present sign (one draw, also without signs); 0 when the patch has none.
  int32_t RandomPresentSign(TPoint p) const;

  // --- whole-map statistics (column order, 0 when nothing is counted)
  double MeanNestFitness() const;
  double MeanFreeFitness() const;

  // --- nests
  bool NestsFull() const;
  // False on an occupied patch or with the limit reached; raises "Bod mimo mapu" outside.
  bool PlaceNest(TBird* bird, TPoint p);
  // Frees the patch; the nest count is not lowered.
  void RemoveNest(TPoint p);
  void ClearNests();
  int32_t NestCount() const { return nestCount_; }
  // The counts behind the nests, kept by a step that may be undone.
  struct TNestCounts {
    int32_t nests = 0;
    int64_t occupied = 0;
  };
  TNestCounts NestCounts() const { return {nestCount_, occupied_}; }
  // Undoes a step's nests: only these birds' marks, each on its patch (no limit applies: they
  // held these nests before), and the counts as kept.
  void RestoreNests(const std::vector<std::pair<TBird*, TPoint>>& nests, TNestCounts counts);

  // --- random places (shared generator; order of draws: y, then x)
  TPoint RandomPoint() const;
  // A random free patch; raises "Žádné volné pole." when the limit is reached or every patch
  // is occupied.
  TPoint FindFreePatch() const;

  // --- progress text, guarded for the status timer
  void SetStatusText(const std::string& text);
  std::string StatusText() const;

  // --- landscape and fitness generation (shared generator; a seed gives the same map)
  // Generation raises TCancelled at its next check once this cancellation is requested; the
  // map is then half generated. None: generation runs to its end.
  void SetCancellation(const TCancellation* cancellation) { cancellation_ = cancellation; }
  // Places every top-level script node over the whole map, then redraws the landscape picture.
  // Raises "Sign <name> Not Found." before any change, or "Landscape Type \"<name>\" Not
  // Found." when a node names no type (earlier placements stay).
  void GenerateLandscape();
  // Places the node Count times inside its parent's current placement (the whole map without
  // a parent), each placement followed by the node's children. Fixed rectangles are clipped to
  // the map.
  void GenerateNode(TScriptNode* node);
  // A random sub-area of the bounds sized by the type's means and variance (six draws).
  TRect RandomSubRect(const TLandscapeType& type, TRect bounds) const;
  // Random base 0..100 plus every matching modificator, clipped to 0..100; one draw per patch
  // in column order. Raises "Sign <name> Not Found." before any change.
  void GenerateFitness();

  // --- map file
  // Raises "Během ukládání mapy se vyskytla chyba."; the previous file survives a failure.
  void SaveToFile(const std::string& fileName);
  // Replaces grid, sizes and the parameters' sign visualizations and general values (nest limit
  // = patches, draw order reset) and redraws. Raises "Vyskytla se chyba během nahrávání mapy ze
  // souboru <name>" and then changes nothing; so for anything but a regular file, and for sizes
  // CheckMapSize refuses.
  void LoadFromFile(const std::string& fileName);

  // --- pictures
  TBitmap& LandscapeBitmap() { return landscapeBitmap_; }
  void RedrawLandscape() { DrawLandscape(landscapeBitmap_); }
  // Sizes the bitmap to the map and paints each patch in the colour of its last present,
  // coloured sign of the draw order (white when none); entries that are no sign of the grid
  // are skipped.
  void DrawLandscape(TBitmap& bitmap);
  // Sizes the bitmap to the map and paints each patch grey by its window mean (0 black, 100
  // white).
  void DrawFitness(TBitmap& bitmap, int32_t radius);
  // Mean fitness of the square of the given radius around the point (clipped to the grid),
  // rounded half to even.
  double WindowMeanFitness(TPoint p, int32_t radius) const;

 private:
  // Fetches patches ahead of a walk over the birds.
  friend class TPrefetch;

  [[noreturn]] static void ThrowOutside();
  // Takes the new grid's contents (swapped in) and sizes; no nest is counted on it.
  void AdoptGrid(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns, TLargeVector<uint8_t>& signs,
                 TLargeVector<double>& fitness, TLargeVector<TBird*>& birds);
  void CheckCancellation() const {
    if (cancellation_ != nullptr) cancellation_->Check();
  }
  // One node with its subtree inside the placement of parent (none: the whole map).
  void GenerateNodeIn(TScriptNode* node, TScriptNode* parent);
  void VisitRegion(const TLandscapeType& type, const TRect& region, const TSpotMap* spotMap);
  bool FitnessIsIntegral() const;
  void DrawFitnessSummed(TBitmap& bitmap, int32_t radius) const;
  void DrawFitnessDirect(TBitmap& bitmap, int32_t radius) const;
  std::size_t Index(TPoint p) const {
    return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(sizeY_) +
           static_cast<std::size_t>(p.y);
  }
  const uint8_t* SignsOf(std::size_t index) const {
    return signs_.data() + index * static_cast<std::size_t>(numberOfSigns_);
  }

  TMapParameters* parameters_ = nullptr;
  const TCancellation* cancellation_ = nullptr;
  int32_t sizeX_ = 0;
  int32_t sizeY_ = 0;
  int32_t numberOfSigns_ = 0;
  int32_t nestCount_ = 0;
  // Patches that hold a bird; lets FindFreePatch tell a full grid from a busy one.
  int64_t occupied_ = 0;
  // The patches, column by column (x outer, y inner): one sign byte per sign, a fitness and
  // the nesting bird of each.
  TLargeVector<uint8_t> signs_;
  TLargeVector<double> fitness_;
  TLargeVector<TBird*> birds_;
  mutable std::mutex statusLock_;
  std::string statusText_;
  TBitmap landscapeBitmap_;
};

}  // namespace ornavel
