// The birds: the common base with its flight, nesting and memory of signs, and the four
// nesting strategies. A bird lives on one map and reads its strategy's parameter record
// whenever it uses a value, so a change of the preferences applies to living birds at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BirdLinkedList.h"
#include "core/BirdsParameters.h"
#include "core/SmallArray.h"
#include "core/Strategies.h"
#include "core/Utilities.h"

namespace ornavel {

class Tmap;
class TMemoryBird;
struct TGenerationLine;

// The record birds of this kind read.
TBirdParameters& StrategyParameters(TPopulationParameters& population, TBirdKind kind);
// A plain bird of the kind on the map with its strategy's record: not placed, not nested,
// empty memory, probabilities 0 (a founder before PlaceInitially, or a bird read from a file).
std::unique_ptr<TBird> CreateBird(TBirdKind kind, Tmap* map, TPopulationParameters& population);

// The base of every bird: position, age, nest mark, flight and the number of young.
class TBird {
 public:
  // Clears the bird's nest mark on the map when the patch still holds this bird.
  virtual ~TBird();
  TBird& operator=(const TBird&) = delete;

  // A copy in every detail, not nested on the map (the map still names the original): what a
  // step that may be undone keeps of the population.
  virtual std::unique_ptr<TBird> Clone() const = 0;

  // Birds live in the bird pool.
  static void* operator new(std::size_t size);
  static void operator delete(void* bird, std::size_t size) noexcept;

  TBirdKind Kind() const { return kind_; }

  // --- virtual slots, in this order
  // Starts a new leg from the position towards a random target at most maxDist (≤ 0 acts as
  // 1) patches away along each axis inside the bounds. Where no such target other than the
  // position exists, the bird stays where it is and nothing is drawn.
  virtual void ChooseTarget(int32_t maxDist, int32_t minX, int32_t maxX, int32_t minY,
                            int32_t maxY);
  // One tick along the current leg, starting a new leg when it is used up.
  virtual void Fly(int32_t tick);
  // The strategy's young: not nested, in no list.
  virtual std::unique_ptr<TBird> CreateYoung() = 0;
  // A founder takes a random free patch and nests there; false when none can be taken.
  virtual bool PlaceInitially() = 0;
  // Whether the bird nests on the patch under it at the 1-based search tick.
  virtual bool WantsToNest(int32_t tick) = 0;
  // What the bird looks for, for the step animation and the patch information.
  virtual std::string MemoryText() const = 0;
  // What the bird's line in a generation file holds.
  virtual void DescribeLine(TGenerationLine& line) const = 0;

  // --- the rest raise "No Map." when the bird has no map; map errors pass through
  // The bird's line in a generation file, without its end.
  std::string SaveLine() const;
  void CheckMap() const {
    if (map_ == nullptr) ThrowNoMap();
  }
  void IncAge() { ++age_; }
  int32_t Age() const { return age_; }
  // Age has reached the strategy's age (an age ≤ 1 removes a bird after its first breeding).
  bool IsOld() const { return age_ >= parameters_->age; }
  bool Nested() const { return nested_; }
  // Places the nest on the patch under the bird; false on an occupied patch or a full map.
  bool Nest();
  // Takes the nest mark off the patch (when it is still this bird's) and clears Nested.
  void LeaveNest();
  // Moves to a random free patch; false, not moved, when the map has none to give.
  bool MoveToFreePatch();
  bool IsPatchFree() const;
  bool HasSign(int32_t sign) const;
  // Moves to a uniform random patch, free or not.
  void JumpToRandomPatch();
  // Poisson count with mean fitness × 0.01 × youngMean; at least one draw.
  int32_t YoungCount() const;

  int32_t X() const { return position_.x; }
  int32_t Y() const { return position_.y; }
  TPoint GetPosition() const { return position_; }
  void SetPosition(int32_t x, int32_t y) { position_ = {x, y}; }
  void SetPosition(TPoint p) { position_ = p; }

  // The map definition's sign index range (0 .. NumberOfSigns-1).
  int32_t FirstSign() const;
  int32_t LastSign() const;
  int32_t PresentSignCount() const;
  int32_t RandomPresentSign() const;

  double YoungMean() const { return parameters_->youngMean; }
  int32_t MaxDist() const { return parameters_->maxDist; }
  const TRGBColor& Color() const { return parameters_->color; }

  Tmap* Map() const { return map_; }
  TBirdParameters* Parameters() const { return parameters_; }
  // The bird as a memory bird; nullptr for a Hatchery bird.
  TMemoryBird* AsMemoryBird();
  const TMemoryBird* AsMemoryBird() const;

  // The current leg.
  TPoint LegStart() const { return legStart_; }
  // The next Fly starts a new leg from the position (for a bird whose leg no longer fits the
  // map).
  void RestartLeg() {
    legStep_ = 0;
    legLength_ = 0;
  }
  TPoint Target() const { return target_; }
  int32_t LegStep() const { return legStep_; }
  int32_t LegLength() const { return legLength_; }
  float StepX() const { return stepX_; }
  float StepY() const { return stepY_; }

 protected:
  TBird(TBirdKind kind, Tmap* map, TBirdParameters* parameters);
  TBird(const TBird&) = default;

  // The fields every generation-file line starts with: word, position and fitness.
  void DescribeLineHead(TGenerationLine& line) const;

 private:
  [[noreturn]] static void ThrowNoMap();
  bool HoldsNestMark() const;

  TBirdKind kind_;
  TPoint position_;
  int32_t age_ = 0;
  bool nested_ = false;
  TBirdParameters* parameters_;
  Tmap* map_;
  TPoint legStart_;
  TPoint target_;
  int32_t legStep_ = 0;
  int32_t legLength_ = 0;
  float stepX_ = 0;
  float stepY_ = 0;
};

// A bird that remembers up to a fixed number of distinct signs (the capacity, taken from
// maxSigns when the bird is created).
class TMemoryBird : public TBird {
 public:
  // Capacity := n (none remembered); false, unchanged, for a negative n. Room is taken only for
  // the signs the map has.
  bool SetMemorySize(int32_t n);
  void ClearMemory() { memory_.truncate(0); }
  // Appends the sign; false when it is known already or the memory is full.
  bool Remember(int32_t sign);
  // Remember for each sign in turn, in a time that grows only with their number.
  void RememberAll(std::span<const int32_t> signs);
  // The last remembered sign takes the place of the one at index.
  void ForgetAt(int32_t index);
  // Copies the other's signs in their order, as many as the capacity holds.
  void CopyMemory(const TMemoryBird& other);
  bool Knows(int32_t sign) const;
  bool HasRoom() const { return MemoryCount() < capacity_; }
  // Every remembered sign is on the patch under the bird (true when nothing is remembered).
  bool AllRememberedSignsPresent() const;
  // The patch under the bird is free and carries every remembered sign: the nesting decision of
  // the strategies that search by their memory.
  bool IsFreeWithRememberedSigns() const;
  bool IsMemorySubsetOf(const TMemoryBird& other) const;
  // " name name …" of the remembered signs in sign-index order; empty when none.
  std::string MemoryNames() const;
  // The remembered sign indices of the map's signs, in sign-index order.
  void SignsInOrder(std::vector<int32_t>& signs) const;
  // " 2 5 …" of SignsInOrder; empty when none.
  std::string MemoryNumbers() const;
  // The strategy's current maxSigns (not the capacity).
  int32_t MaxSigns() const;

  int32_t MemoryCount() const { return static_cast<int32_t>(memory_.size()); }
  int32_t Capacity() const { return capacity_; }
  // The sign remembered at index 0 .. MemoryCount-1, in the order remembered.
  int32_t MemoryAt(int32_t index) const { return memory_[static_cast<std::size_t>(index)]; }

 protected:
  TMemoryBird(const TMemoryBird&) = default;
  // Capacity from the record's maxSigns.
  TMemoryBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters);
  // The same, then the parent's memory copied.
  TMemoryBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters,
              const TMemoryBird& parent);

  const TMemoryBirdParameters& MemoryParameters() const;

 private:
  // Whether the patch's sign bytes (numberOfSigns of them) hold every remembered sign.
  bool CarriesRememberedSigns(const uint8_t* signs, int32_t numberOfSigns) const;

  // A few signs fit inside the bird, so the usual bird needs no allocation of its own and its
  // nesting test reads no memory elsewhere.
  TSmallArray<int32_t, 4> memory_;
  int32_t capacity_ = 0;
};

// Inherited preferences: the young copies its parent's memory and mutates it.
class TEvoBird final : public TMemoryBird {
 public:
  TEvoBird(Tmap* map, TEvoBirdParameters* parameters);

  std::unique_ptr<TBird> Clone() const override {
    return std::unique_ptr<TBird>(new TEvoBird(*this));
  }
  std::unique_ptr<TBird> CreateYoung() override;
  bool PlaceInitially() override;
  bool WantsToNest(int32_t tick) override;
  std::string MemoryText() const override;
  void DescribeLine(TGenerationLine& line) const override;

  // Forgets each remembered sign, then learns each sign of the map, with the probability
  // mutation.
  void Mutate();

 private:
  TEvoBird(const TEvoBird&) = default;
  TEvoBird(Tmap* map, TEvoBirdParameters* parameters, const TEvoBird& parent);
};

// Philopatry: the young waits on its natal patch, then searches in excursions from it.
class THatcheryBird final : public TBird {
 public:
  THatcheryBird(Tmap* map, TBirdParameters* parameters);

  std::unique_ptr<TBird> Clone() const override {
    return std::unique_ptr<TBird>(new THatcheryBird(*this));
  }

  // Puts the bird back on its natal patch first, so every leg starts there.
  void ChooseTarget(int32_t maxDist, int32_t minX, int32_t maxX, int32_t minY,
                    int32_t maxY) override;
  // Stands still while tick ≤ WaitTicks.
  void Fly(int32_t tick) override;
  std::unique_ptr<TBird> CreateYoung() override;
  bool PlaceInitially() override;
  bool WantsToNest(int32_t tick) override;
  // "Hatch = [x, y]"
  std::string MemoryText() const override;
  void DescribeLine(TGenerationLine& line) const override;

  TPoint Hatch() const { return hatch_; }
  // For a bird read from a generation file, which takes its nest as its natal patch.
  void SetHatch(TPoint hatch) { hatch_ = hatch; }
  int32_t WaitTicks() const { return waitTicks_; }

 private:
  THatcheryBird(const THatcheryBird&) = default;
  THatcheryBird(Tmap* map, TBirdParameters* parameters, const THatcheryBird& parent);

  TPoint hatch_;
  int32_t waitTicks_ = 0;
};

// Imprinting: the young remembers signs of its natal patch.
class TImprintBird : public TMemoryBird {
 public:
  TImprintBird(Tmap* map, TMemoryBirdParameters* parameters);

  std::unique_ptr<TBird> Clone() const override {
    return std::unique_ptr<TBird>(new TImprintBird(*this));
  }
  std::unique_ptr<TBird> CreateYoung() override;
  bool PlaceInitially() override;
  bool WantsToNest(int32_t tick) override;
  std::string MemoryText() const override;
  void DescribeLine(TGenerationLine& line) const override;

  // Remembers min(maxSigns, present signs) distinct signs of the patch under the bird, drawn
  // uniformly among the present ones.
  void Imprint();

 protected:
  TImprintBird(const TImprintBird&) = default;
  TImprintBird(TBirdKind kind, Tmap* map, TMemoryBirdParameters* parameters);

 private:
  TImprintBird(Tmap* map, TMemoryBirdParameters* parameters, const TImprintBird& parent);
};

// Predetermined imprinting: each sign of the natal patch is remembered with an inherited,
// mutating probability.
class TImprintProbBird final : public TImprintBird {
 public:
  // Probabilities 0 for every sign of the map definition.
  TImprintProbBird(Tmap* map, TImprintProbBirdParameters* parameters);

  std::unique_ptr<TBird> Clone() const override {
    return std::unique_ptr<TBird>(new TImprintProbBird(*this));
  }
  // Nests like an Imprint bird and describes itself alike.
  std::unique_ptr<TBird> CreateYoung() override;
  bool PlaceInitially() override;
  void DescribeLine(TGenerationLine& line) const override;

  void CopyProbabilities(const TImprintProbBird& other);
  void ClearProbabilities();
  // 0 for a sign the bird has no entry for.
  double Probability(int32_t sign) const;
  // Stores the value for a sign of the map definition; false, nothing stored, for any other.
  bool SetProbability(int32_t sign, double value);
  // Moves each probability, with the probability mutation, by a uniform amount in [-1, 1)
  // and clamps it into [0, 1].
  void MutateProbabilities();
  // Remembers each present sign of the patch with its probability while there is room.
  void ImprintByProbability();
  // Every sign of the map definition with its probability.
  void ProbabilitiesInOrder(std::vector<std::pair<int32_t, double>>& probabilities) const;
  // " 0:0.5 1:0 …" of ProbabilitiesInOrder.
  std::string ProbabilitiesText() const;

 private:
  TImprintProbBird(const TImprintProbBird&) = default;
  TImprintProbBird(Tmap* map, TImprintProbBirdParameters* parameters,
                   const TImprintProbBird& parent);

  double Mutation() const;
  // Grows the entries with zeros to cover every sign of the map definition.
  void CoverSigns();

  // The usual map has few signs: their probabilities live in the bird.
  TSmallArray<double, 8> probabilities_;
};

}  // namespace ornavel
