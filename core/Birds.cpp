/*
 * Implements the birds: a factory that builds a bird of each kind, allocation through the bird
 * pool, the shared flight and nesting logic, a bounded memory of signs, and the four strategies. A
 * founder is created by CreateBird, placed with PlaceInitially, then moved with Fly until
 * WantsToNest accepts the patch under it. Its young come from CreateYoung, and SaveLine writes its
 * generation line through DescribeLine. Every bird holds raw pointers to its map and to its
 * strategy's parameter record and reads the record on each use. The map's nest mark must name the
 * bird before the bird removes it, which is why nested_ is checked together with HoldsNestMark.
 */
#include "core/Birds.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <unordered_set>

#include "core/BirdPool.h"
#include "core/GenerationLine.h"
#include "core/Map.h"

namespace ornavel {

// ---------------------------------------------------------------------------------------------
// Strategies by kind

TBirdParameters& StrategyParameters(TPopulationParameters& population, TBirdKind kind) {
  return population.Strategy(kind);
}

// Each kind receives the address of its own record inside the population, not a copy. The
// population must therefore stay alive as long as the bird.
std::unique_ptr<TBird> CreateBird(TBirdKind kind, Tmap* map, TPopulationParameters& population) {
  switch (kind) {
    case TBirdKind::Evo:
      return std::make_unique<TEvoBird>(map, &population.Evo);
    case TBirdKind::Hatchery:
      return std::make_unique<THatcheryBird>(map, &population.Hatchery);
    case TBirdKind::Imprint:
      return std::make_unique<TImprintBird>(map, &population.Imprint);
    case TBirdKind::ImprintProb:
      return std::make_unique<TImprintProbBird>(map, &population.ImprintProb);
  }
  // Reached only for a kind value outside the four cases; the caller then receives nullptr.
  return nullptr;
}

// The destructor is virtual, so delete passes the size of the most derived type, which is the same
// size new requested. ReleaseBirdSlot needs that matching size.
void* TBird::operator new(std::size_t size) {
  return AllocateBirdSlot(size);
}
void TBird::operator delete(void* bird, std::size_t size) noexcept {
  ReleaseBirdSlot(bird, size);
}

// ---------------------------------------------------------------------------------------------
// TBird

TBird::TBird(TBirdKind kind, Tmap* map, TBirdParameters* parameters)
    : kind_(kind), parameters_(parameters), map_(map) {}

TBird::~TBird() {
  // A map reshaped or cleared while the bird lived may no longer carry its mark, and another
  // bird may nest there now; only this bird's own mark is taken off.
  if (nested_ && HoldsNestMark()) map_->RemoveNest(position_);
}

// IsInside is tested before BirdAt, so a position off the map is never looked up.
bool TBird::HoldsNestMark() const {
  return map_ != nullptr && map_->IsInside(position_) && map_->BirdAt(position_) == this;
}

void TBird::ThrowNoMap() {
  throw Error("No Map.");
}

namespace {

// A coordinate within d of the position, drawn as position + Random(2d + 1) − d until it lies in
// [low, high] (the bounds already narrowed to that window). A range far beyond the map would make
// this loop take millions of draws per leg and freeze the run; when fewer than one draw in 4096
// can hit, one draw over [low, high] gives the same distribution instead.
int64_t DrawCoordinate(int64_t position, int64_t d, int64_t low, int64_t high) {
  // 2d + 1 ≤ 2^32 - 1 for every 32-bit d, so the draw covers the whole range without overflow.
  const auto span = static_cast<uint32_t>(2 * d + 1);
  // Worked example: d = 100000 gives span 200001, and span / 4096 = 48. A window 40 patches wide
  // takes the single draw; a window of 48 or more uses the loop, where roughly one draw in 4096 or
  // better lands.
  const int64_t hits = high - low + 1;
  if (span / 4096 > hits) return low + int64_t{RandomU(static_cast<uint32_t>(hits))};
  // Rejection keeps the result uniform over the window, the same distribution the single draw
  // gives.
  int64_t t = 0;
  do t = position + int64_t{RandomU(span)} - d;
  while (t < low || t > high);
  return t;
}

}  // namespace

void TBird::ChooseTarget(int32_t maxDist, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  legStart_ = position_;
  // int64_t arithmetic keeps x ± d from overflowing int32_t when a bird is near the limits.
  const int64_t d = maxDist <= 0 ? 1 : maxDist;
  const int64_t x = position_.x;
  const int64_t y = position_.y;
  // The draws below repeat until they hit the bounds and leave the start; decide first whether
  // they can, so that a single patch or a bird far outside the bounds cannot loop for ever.
  const int64_t lowX = std::max<int64_t>(minX, x - d);
  const int64_t highX = std::min<int64_t>(maxX, x + d);
  const int64_t lowY = std::max<int64_t>(minY, y - d);
  const int64_t highY = std::min<int64_t>(maxY, y + d);
  // Example: x = 500, d = 10, maxX = 100 gives lowX 490 and highX 100, so the window is empty.
  const bool reachable = lowX <= highX && lowY <= highY;
  // True for a 1×1 map or bounds that contain only the bird's own patch.
  const bool onlyStart = lowX == x && highX == x && lowY == y && highY == y;
  if (!reachable || onlyStart) {
    // Trace of the next Fly: legStep_ becomes 2, which is ≥ 1, so a new target is drawn again.
    // With zero steps the bird stays put and retries each tick.
    target_ = position_;
    legStep_ = 1;
    legLength_ = 1;
    stepX_ = 0;
    stepY_ = 0;
    return;
  }
  int64_t dx = 0;
  int64_t dy = 0;
  // The window holds at least one patch other than the start, so this loop ends.
  do {
    const int64_t tx = DrawCoordinate(x, d, lowX, highX);
    const int64_t ty = DrawCoordinate(y, d, lowY, highY);
    target_ = {static_cast<int32_t>(tx), static_cast<int32_t>(ty)};
    dx = tx - x;
    dy = ty - y;
  } while (dx == 0 && dy == 0);
  // Fly calls this after its own increment and then moves at once, so step 1 of the new leg is
  // flown in the same tick.
  legStep_ = 1;
  // Exact for every map that fits in memory; the clamp only guards absurd bounds.
  const double length = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                  static_cast<double>(dy) * static_cast<double>(dy));
  // dx or dy is nonzero, so length ≥ 1 and the divisions below never divide by zero. Example: dx
  // 3, dy 4 gives legLength_ 5 and steps 0.6 and 0.8; dx 1, dy 1 truncates 1.41 to 1, so the leg
  // ends on the next tick.
  legLength_ = static_cast<int32_t>(std::min(length, 2147483647.0));
  stepX_ = static_cast<float>(static_cast<double>(dx) / legLength_);
  stepY_ = static_cast<float>(static_cast<double>(dy) / legLength_);
}

// The base flight ignores the tick; THatcheryBird uses it to delay the start.
void TBird::Fly(int32_t /*tick*/) {
  CheckMap();
  ++legStep_;
  // The target may lie anywhere on the map, 0 .. MaxX by 0 .. MaxY.
  if (legStep_ >= legLength_) ChooseTarget(MaxDist(), 0, map_->MaxX(), 0, map_->MaxY());
  const double step = legStep_;
  // Position is recomputed from legStart_ and the step count each tick, so float rounding does not
  // accumulate along a leg.
  position_.x = legStart_.x + static_cast<int32_t>(RoundHalfEven(step * double{stepX_}));
  position_.y = legStart_.y + static_cast<int32_t>(RoundHalfEven(step * double{stepY_}));
}

bool TBird::Nest() {
  CheckMap();
  // nested_ is set only when the map accepted the nest.
  if (!map_->PlaceNest(this, position_)) return false;
  nested_ = true;
  return true;
}

void TBird::LeaveNest() {
  CheckMap();
  if (!nested_) return;
  // nested_ is cleared even when the mark was already gone, so the destructor will not try to
  // remove it again.
  if (HoldsNestMark()) map_->RemoveNest(position_);
  nested_ = false;
}

bool TBird::MoveToFreePatch() {
  CheckMap();
  try {
    // position_ changes only if FindFreePatch returns. Any std::exception it throws leaves the
    // bird where it was and yields false.
    position_ = map_->FindFreePatch();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TBird::IsPatchFree() const {
  CheckMap();
  return map_->BirdAt(position_) == nullptr;
}

bool TBird::HasSign(int32_t sign) const {
  CheckMap();
  // Only the value 1 counts as present; any other value reads as absent.
  return map_->SignAt(position_, sign) == 1;
}

void TBird::JumpToRandomPatch() {
  CheckMap();
  position_ = map_->RandomPoint();
}

int32_t TBird::YoungCount() const {
  CheckMap();
  // Example: fitness 50 and youngMean 4 give a Poisson mean of 50 × 0.01 × 4 = 2.
  return PoissonRandom(map_->FitnessAt(position_) * 0.01 * YoungMean());
}

int32_t TBird::FirstSign() const {
  CheckMap();
  const TMapParameters* definition = map_->Parameters();
  // Without a map definition the range falls back to 0 .. NumberOfSigns − 1.
  return definition != nullptr ? definition->FirstSignIndex() : 0;
}

int32_t TBird::LastSign() const {
  CheckMap();
  const TMapParameters* definition = map_->Parameters();
  return definition != nullptr ? definition->LastSignIndex() : map_->NumberOfSigns() - 1;
}

int32_t TBird::PresentSignCount() const {
  CheckMap();
  return map_->PresentSignCount(position_);
}

int32_t TBird::RandomPresentSign() const {
  CheckMap();
  return map_->RandomPresentSign(position_);
}

TMemoryBird* TBird::AsMemoryBird() {
  // The static_cast relies on every kind except Hatchery deriving from TMemoryBird. A new kind
  // that does not would have to be excluded here.
  return kind_ == TBirdKind::Hatchery ? nullptr : static_cast<TMemoryBird*>(this);
}

const TMemoryBird* TBird::AsMemoryBird() const {
  return kind_ == TBirdKind::Hatchery ? nullptr : static_cast<const TMemoryBird*>(this);
}

std::string TBird::SaveLine() const {
  TGenerationLine line;
  // The virtual DescribeLine fills in the fields for the bird's kind; AppendGenerationLine formats
  // them.
  DescribeLine(line);
  std::string text;
  AppendGenerationLine(text, line);
  return text;
}

void TBird::DescribeLineHead(TGenerationLine& line) const {
  CheckMap();
  line.kind = kind_;
  line.position = position_;
  line.fitness = map_->FitnessAt(position_);
  // Clearing both lists keeps a reused line from carrying another kind's memory or probabilities.
  line.memory.clear();
  line.probabilities.clear();
}

// ---------------------------------------------------------------------------------------------
// TMemoryBird

TMemoryBird::TMemoryBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters)
    : TBird(kind, map, parameters) {
  SetMemorySize(parameters->maxSigns);
}

TMemoryBird::TMemoryBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters,
                         const TMemoryBird& parent)
    : TMemoryBird(kind, map, parameters) {
  // The delegated constructor sets the capacity first, and CopyMemory trims to it.
  CopyMemory(parent);
}

const TMemoryBirdParameters& TMemoryBird::MemoryParameters() const {
  return *static_cast<const TMemoryBirdParameters*>(Parameters());
}

bool TMemoryBird::SetMemorySize(int32_t n) {
  if (n < 0) return false;
  capacity_ = n;
  memory_.truncate(0);
  // The strategies remember only signs of the map, so a capacity beyond them is hardly ever
  // used; a huge maxSigns must not cost every bird its memory. Remember grows the room if needed.
  const int32_t signs = Map() != nullptr ? Map()->NumberOfSigns() : 0;
  // Example: maxSigns 1000000 on a map with 12 signs reserves 12; with no map, nothing is
  // reserved.
  memory_.reserve(static_cast<std::size_t>(std::max(std::min(n, signs), 0)));
  return true;
}

bool TMemoryBird::Remember(int32_t sign) {
  if (!HasRoom() || Knows(sign)) return false;
  memory_.push_back(sign);
  return true;
}

void TMemoryBird::RememberAll(std::span<const int32_t> signs) {
  // A memory read from a file may hold many signs; asking Knows for each of them would take a
  // time that grows with the square of their number.
  constexpr std::size_t kShort = 16;
  // At 16 signs or fewer the quadratic Knows scan costs less than building a set.
  if (memory_.size() + signs.size() <= kShort) {
    for (int32_t sign : signs) Remember(sign);
    return;
  }
  // The set is seeded with the signs already known, so those are skipped. The loop stops at the
  // first full memory, which matches what repeated Remember calls would leave.
  std::unordered_set<int32_t> known(memory_.data(), memory_.data() + memory_.size());
  for (int32_t sign : signs) {
    if (!HasRoom()) return;
    if (known.insert(sign).second) memory_.push_back(sign);
  }
}

// Order is not preserved. Example: [4, 7, 9] after ForgetAt(0) becomes [9, 7]. An index out of
// range is ignored.
void TMemoryBird::ForgetAt(int32_t index) {
  if (index < 0 || index >= MemoryCount()) return;
  const std::size_t last = memory_.size() - 1;
  memory_[static_cast<std::size_t>(index)] = memory_[last];
  memory_.truncate(last);
}

void TMemoryBird::CopyMemory(const TMemoryBird& other) {
  // A parent may remember more than a young holds when maxSigns was lowered in between; the
  // young keeps the parent's first signs.
  const auto count = static_cast<std::size_t>(std::min(other.MemoryCount(), Capacity()));
  // Example: a parent with 5 signs and a young with capacity 3 keeps the parent's first 3 in their
  // order.
  memory_.resize(count, 0);
  std::copy_n(other.memory_.data(), count, memory_.data());
}

bool TMemoryBird::Knows(int32_t sign) const {
  const int32_t* first = memory_.data();
  const int32_t* used = first + memory_.size();
  return std::find(first, used, sign) != used;
}

bool TMemoryBird::CarriesRememberedSigns(const uint8_t* signs, int32_t numberOfSigns) const {
  // A sign the grid lacks reads as 3, never as present.
  for (std::size_t i = 0; i < memory_.size(); ++i) {
    const int32_t sign = memory_[i];
    // Each index is bounds-checked before signs[sign] is read.
    if (sign < 0 || sign >= numberOfSigns || signs[sign] != 1) return false;
  }
  return true;
}

bool TMemoryBird::AllRememberedSignsPresent() const {
  // An empty memory answers true before the map is checked.
  if (memory_.size() == 0) return true;
  CheckMap();
  return CarriesRememberedSigns(Map()->SignsAt(GetPosition()), Map()->NumberOfSigns());
}

bool TMemoryBird::IsFreeWithRememberedSigns() const {
  CheckMap();
  const Tmap& map = *Map();
  // An occupied patch is rejected before any sign is read.
  if (map.BirdAt(GetPosition()) != nullptr) return false;
  return memory_.size() == 0 ||
         CarriesRememberedSigns(map.SignsAt(GetPosition()), map.NumberOfSigns());
}

bool TMemoryBird::IsMemorySubsetOf(const TMemoryBird& other) const {
  // Each Knows call is a linear scan, so the cost is the product of the two memory sizes.
  for (std::size_t i = 0; i < memory_.size(); ++i)
    if (!other.Knows(memory_[i])) return false;
  return true;
}

std::string TMemoryBird::MemoryNames() const {
  CheckMap();
  const TMapParameters* definition = Map()->Parameters();
  std::string names;
  if (memory_.size() == 0 || definition == nullptr) return names;
  // Output follows sign-index order, not the order remembered. Signs outside FirstSign .. LastSign
  // are never listed.
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s)
    if (Knows(s)) names += ' ' + definition->SignName(s);
  return names;
}

void TMemoryBird::SignsInOrder(std::vector<int32_t>& signs) const {
  signs.clear();
  if (memory_.size() == 0) return;
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s)
    if (Knows(s)) signs.push_back(s);
}

std::string TMemoryBird::MemoryNumbers() const {
  std::vector<int32_t> signs;
  SignsInOrder(signs);
  std::string numbers;
  // SignsInOrder supplies the order; AppendMemoryField only formats.
  AppendMemoryField(numbers, signs);
  return numbers;
}

int32_t TMemoryBird::MaxSigns() const {
  return MemoryParameters().maxSigns;
}

// ---------------------------------------------------------------------------------------------
// TEvoBird

TEvoBird::TEvoBird(Tmap* map, TEvoBirdParameters* parameters)
    : TMemoryBird(TBirdKind::Evo, map, parameters) {}

TEvoBird::TEvoBird(Tmap* map, TEvoBirdParameters* parameters, const TEvoBird& parent)
    : TMemoryBird(TBirdKind::Evo, map, parameters, parent) {}

std::unique_ptr<TBird> TEvoBird::CreateYoung() {
  auto* parameters = static_cast<TEvoBirdParameters*>(Parameters());
  // The parent constructor copies the memory. The young is mutated and then placed on a random
  // patch, not nested and in no list.
  std::unique_ptr<TEvoBird> young(new TEvoBird(Map(), parameters, *this));
  young->Mutate();
  young->JumpToRandomPatch();
  return young;
}

void TEvoBird::Mutate() {
  const double mutation = static_cast<const TEvoBirdParameters&>(MemoryParameters()).mutation;
  // ForgetAt brings the last sign to position i, which is examined next.
  for (int32_t i = 0; i < MemoryCount();) {
    if (Random() < mutation) {
      ForgetAt(i);
    } else {
      ++i;
    }
  }
  // One draw per sign whether or not it can be learned.
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s)
    if (Random() < mutation && HasRoom() && !Knows(s)) Remember(s);
}

bool TEvoBird::PlaceInitially() {
  if (!MoveToFreePatch()) return false;
  // true is returned once the bird has moved, whether or not Nest placed the mark.
  Nest();
  return true;
}

bool TEvoBird::WantsToNest(int32_t /*tick*/) {
  return IsFreeWithRememberedSigns();
}

std::string TEvoBird::MemoryText() const {
  return MemoryNames();
}

void TEvoBird::DescribeLine(TGenerationLine& line) const {
  DescribeLineHead(line);
  SignsInOrder(line.memory);
}

// ---------------------------------------------------------------------------------------------
// THatcheryBird

THatcheryBird::THatcheryBird(Tmap* map, TBirdParameters* parameters)
    : TBird(TBirdKind::Hatchery, map, parameters) {}

THatcheryBird::THatcheryBird(Tmap* map, TBirdParameters* parameters, const THatcheryBird& parent)
    : TBird(TBirdKind::Hatchery, map, parameters) {
  CheckMap();
  SetPosition(parent.GetPosition());
  // The natal patch is the parent's nest.
  hatch_ = GetPosition();
  const TPoint p = map->RandomPoint();
  const double dx = static_cast<double>(p.x) - hatch_.x;
  const double dy = static_cast<double>(p.y) - hatch_.y;
  // Example: hatch (10, 10) and random point (13, 14) give a wait of 5 ticks.
  waitTicks_ = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

void THatcheryBird::ChooseTarget(int32_t maxDist, int32_t minX, int32_t maxX, int32_t minY,
                                 int32_t maxY) {
  // Resetting the position makes every leg, including the first after waiting, start from the
  // natal patch.
  SetPosition(hatch_);
  TBird::ChooseTarget(maxDist, minX, maxX, minY, maxY);
}

void THatcheryBird::Fly(int32_t tick) {
  // Ticks up to and including waitTicks_ leave the bird on its natal patch.
  if (tick > waitTicks_) TBird::Fly(tick);
}

std::unique_ptr<TBird> THatcheryBird::CreateYoung() {
  return std::unique_ptr<TBird>(new THatcheryBird(Map(), Parameters(), *this));
}

bool THatcheryBird::PlaceInitially() {
  if (!MoveToFreePatch()) return false;
  Nest();
  // A founder's natal patch is the patch it nests on.
  hatch_ = GetPosition();
  return true;
}

bool THatcheryBird::WantsToNest(int32_t tick) {
  // The same wait applies to nesting, so the young cannot settle on its natal patch before it may
  // fly.
  return tick > waitTicks_ && IsPatchFree();
}

std::string THatcheryBird::MemoryText() const {
  return "Hatch = [" + std::to_string(hatch_.x) + ", " + std::to_string(hatch_.y) + "]";
}

void THatcheryBird::DescribeLine(TGenerationLine& line) const {
  DescribeLineHead(line);
}

// ---------------------------------------------------------------------------------------------
// TImprintBird

TImprintBird::TImprintBird(Tmap* map, TMemoryBirdParameters* parameters)
    : TMemoryBird(TBirdKind::Imprint, map, parameters) {}

TImprintBird::TImprintBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters)
    : TMemoryBird(kind, map, parameters) {}

TImprintBird::TImprintBird(Tmap* map, TMemoryBirdParameters* parameters, const TImprintBird& parent)
    : TMemoryBird(TBirdKind::Imprint, map, parameters) {
  // The young starts on its parent's patch with an empty memory; the imprint reads the signs
  // there.
  SetPosition(parent.GetPosition());
}

std::unique_ptr<TBird> TImprintBird::CreateYoung() {
  auto* parameters = static_cast<TMemoryBirdParameters*>(Parameters());
  std::unique_ptr<TImprintBird> young(new TImprintBird(Map(), parameters, *this));
  // Imprint must run before JumpToRandomPatch, because the jump takes the bird away from its natal
  // patch.
  young->Imprint();
  young->JumpToRandomPatch();
  return young;
}

void TImprintBird::Imprint() {
  // Never more than the memory holds: maxSigns may have grown since the bird was created.
  const int32_t n = std::min({MaxSigns(), PresentSignCount(), Capacity()});
  ClearMemory();
  // Because n ≤ PresentSignCount, an unknown present sign remains to be drawn while the memory is
  // short of n, so the inner retry ends.
  while (MemoryCount() < n) {
    int32_t sign = 0;
    do sign = RandomPresentSign();
    while (Knows(sign));
    Remember(sign);
  }
}

bool TImprintBird::PlaceInitially() {
  if (!MoveToFreePatch()) return false;
  Nest();
  Imprint();
  return true;
}

bool TImprintBird::WantsToNest(int32_t /*tick*/) {
  return IsFreeWithRememberedSigns();
}

std::string TImprintBird::MemoryText() const {
  return MemoryNames();
}

void TImprintBird::DescribeLine(TGenerationLine& line) const {
  DescribeLineHead(line);
  SignsInOrder(line.memory);
}

// ---------------------------------------------------------------------------------------------
// TImprintProbBird

TImprintProbBird::TImprintProbBird(Tmap* map, TImprintProbBirdParameters* parameters)
    : TImprintBird(TBirdKind::ImprintProb, map, parameters) {
  // Without a map definition the list stays empty and every Probability reads 0.
  const TMapParameters* definition = map != nullptr ? map->Parameters() : nullptr;
  if (definition != nullptr)
    probabilities_.assign(static_cast<std::size_t>(std::max(definition->NumberOfSigns(), 0)), 0);
}

TImprintProbBird::TImprintProbBird(Tmap* map, TImprintProbBirdParameters* parameters,
                                   const TImprintProbBird& parent)
    : TImprintProbBird(map, parameters) {
  SetPosition(parent.GetPosition());
  // Copying happens after the delegated constructor has sized the list.
  CopyProbabilities(parent);
}

double TImprintProbBird::Mutation() const {
  return static_cast<const TImprintProbBirdParameters&>(MemoryParameters()).mutation;
}

void TImprintProbBird::CoverSigns() {
  const int32_t last = LastSign();
  // Example: LastSign 9 with 8 entries grows the list to 10, padding with zeros.
  if (last >= 0 && static_cast<std::size_t>(last) >= probabilities_.size())
    probabilities_.resize(static_cast<std::size_t>(last) + 1, 0);
}

std::unique_ptr<TBird> TImprintProbBird::CreateYoung() {
  auto* parameters = static_cast<TImprintProbBirdParameters*>(Parameters());
  std::unique_ptr<TImprintProbBird> young(new TImprintProbBird(Map(), parameters, *this));
  // Mutation and imprinting run on the parent's patch before the jump, in that order.
  young->MutateProbabilities();
  young->ImprintByProbability();
  young->JumpToRandomPatch();
  return young;
}

void TImprintProbBird::CopyProbabilities(const TImprintProbBird& other) {
  CoverSigns();
  // max with 0 keeps a negative first index from addressing the list.
  for (int32_t s = std::max(FirstSign(), 0), last = LastSign(); s <= last; ++s)
    probabilities_[static_cast<std::size_t>(s)] = other.Probability(s);
}

void TImprintProbBird::ClearProbabilities() {
  CoverSigns();
  for (int32_t s = std::max(FirstSign(), 0), last = LastSign(); s <= last; ++s)
    probabilities_[static_cast<std::size_t>(s)] = 0;
}

double TImprintProbBird::Probability(int32_t sign) const {
  if (sign < 0 || static_cast<std::size_t>(sign) >= probabilities_.size()) return 0;
  return probabilities_[static_cast<std::size_t>(sign)];
}

bool TImprintProbBird::SetProbability(int32_t sign, double value) {
  // Signs outside the definition's range are refused before the list is touched.
  if (sign < 0 || sign < FirstSign() || sign > LastSign()) return false;
  CoverSigns();
  probabilities_[static_cast<std::size_t>(sign)] = value;
  return true;
}

void TImprintProbBird::MutateProbabilities() {
  CoverSigns();
  const double mutation = Mutation();
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s) {
    if (Random() >= mutation) continue;
    const double d = 2 * Random() - 1;
    double& p = probabilities_[static_cast<std::size_t>(s)];
    // Example: p 0.7 with d 0.5 gives 1.2, which is clamped to 1.
    p = std::clamp(p + d, 0.0, 1.0);
  }
}

void TImprintProbBird::ImprintByProbability() {
  ClearMemory();
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s)
    if (HasRoom() && HasSign(s) && Random() < Probability(s)) Remember(s);
}

void TImprintProbBird::ProbabilitiesInOrder(
    std::vector<std::pair<int32_t, double>>& probabilities) const {
  probabilities.clear();
  for (int32_t s = FirstSign(), last = LastSign(); s <= last; ++s)
    probabilities.emplace_back(s, Probability(s));
}

std::string TImprintProbBird::ProbabilitiesText() const {
  std::vector<std::pair<int32_t, double>> probabilities;
  ProbabilitiesInOrder(probabilities);
  std::string text;
  AppendProbabilityField(text, probabilities);
  return text;
}

bool TImprintProbBird::PlaceInitially() {
  if (!MoveToFreePatch()) return false;
  Nest();
  // Founders start from all-zero probabilities, so their imprint is made with those probabilities.
  ClearProbabilities();
  ImprintByProbability();
  return true;
}

void TImprintProbBird::DescribeLine(TGenerationLine& line) const {
  DescribeLineHead(line);
  SignsInOrder(line.memory);
  // Probabilities follow the memory fields that the Imprint kind also writes.
  ProbabilitiesInOrder(line.probabilities);
}

}  // namespace ornavel
