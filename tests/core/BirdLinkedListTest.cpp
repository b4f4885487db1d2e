#include "core/BirdLinkedList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Birds.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bird that only tells when it is destroyed; the list never looks inside its birds.
class TTrackedBird final : public TBird {
 public:
  TTrackedBird(int id, std::vector<int>& destroyed)
      : TBird(TBirdKind::Hatchery, nullptr, &Parameters()), id_(id), destroyed_(destroyed) {}
  ~TTrackedBird() override { destroyed_.push_back(id_); }

  int Id() const { return id_; }

  std::unique_ptr<TBird> Clone() const override { return nullptr; }
  std::unique_ptr<TBird> CreateYoung() override { return nullptr; }
  bool PlaceInitially() override { return false; }
  bool WantsToNest(int32_t) override { return false; }
  std::string MemoryText() const override { return {}; }
  void DescribeLine(TGenerationLine&) const override {}

 private:
  static TBirdParameters& Parameters() {
    static TBirdParameters parameters;
    return parameters;
  }

  int id_;
  std::vector<int>& destroyed_;
};

class BirdLinkedListTest : public ::testing::Test {
 protected:
  ~BirdLinkedListTest() override {
    for (TTrackedBird* bird : alive_) delete bird;
  }

  // A bird owned by the fixture unless a test lets the list destroy it.
  TTrackedBird* Bird(int id) { return alive_.emplace_back(new TTrackedBird(id, destroyed_)); }
  // Birds the list destroyed must not be deleted again by the fixture.
  void Forget(int id) {
    std::erase_if(alive_, [id](TTrackedBird* b) { return b->Id() == id; });
  }

  static int IdOf(TBird* bird) { return static_cast<TTrackedBird*>(bird)->Id(); }

  // Walks the list from First and gives the ids in order.
  static std::vector<int> Ids(TBirdLinkedList& list) {
    std::vector<int> ids;
    for (TBird* b = list.First(); b != nullptr; b = list.Next()) ids.push_back(IdOf(b));
    return ids;
  }

  static void Fill(TBirdLinkedList& list, std::initializer_list<TTrackedBird*> birds) {
    for (TTrackedBird* b : birds) list.Add(b);
  }

  std::vector<int> destroyed_;
  std::vector<TTrackedBird*> alive_;
};

TEST_F(BirdLinkedListTest, NewListHasNilCursorNotBeforeFirst) {
  TBirdLinkedList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_FALSE(list.HasNext());
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.First(), nullptr);

  // Add does not move a nil cursor: Next still has nowhere to go from it.
  TBirdLinkedList fresh;
  fresh.Add(Bird(1));
  EXPECT_EQ(fresh.Count(), 1);
  EXPECT_EQ(fresh.Current(), nullptr);
  EXPECT_FALSE(fresh.HasNext());
  EXPECT_EQ(fresh.Next(), nullptr);
  fresh.Rewind();
  EXPECT_EQ(fresh.Current(), nullptr);
  EXPECT_TRUE(fresh.HasNext());
}

TEST_F(BirdLinkedListTest, NextStopsOnTheLastBird) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2), Bird(3)});
  EXPECT_EQ(IdOf(list.First()), 1);
  EXPECT_EQ(IdOf(list.Next()), 2);
  EXPECT_EQ(IdOf(list.Next()), 3);
  EXPECT_FALSE(list.HasNext());
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(IdOf(list.Current()), 3);

  // A walk in progress sees birds added behind it.
  list.Add(Bird(4));
  EXPECT_EQ(IdOf(list.Current()), 3);
  EXPECT_EQ(IdOf(list.Next()), 4);
}

TEST_F(BirdLinkedListTest, RemoveCurrentMovesToTheSuccessor) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2), Bird(3)});
  list.First();
  list.Next();
  list.RemoveCurrent();
  EXPECT_EQ(IdOf(list.Current()), 3);
  EXPECT_EQ(list.Count(), 2);

  // On the last bird the cursor becomes nil, so a walk by Current ends.
  list.RemoveCurrent();
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_THAT(Ids(list), ElementsAre(1));

  // On the only bird the list becomes empty.
  list.First();
  list.RemoveCurrent();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
  list.Add(Bird(5));
  EXPECT_THAT(Ids(list), ElementsAre(5));
  EXPECT_THAT(destroyed_, IsEmpty());
}

TEST_F(BirdLinkedListTest, RemovalWithoutABirdUnderTheCursorDoesNothing) {
  TBirdLinkedList list;
  list.RemoveCurrent();
  list.FreeCurrent();
  Fill(list, {Bird(1), Bird(2)});
  list.RemoveCurrent();  // nil cursor
  list.FreeCurrent();
  list.Rewind();  // before the first bird
  list.RemoveCurrent();
  list.FreeCurrent();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THAT(Ids(list), ElementsAre(1, 2));
  EXPECT_THAT(destroyed_, IsEmpty());
}

TEST_F(BirdLinkedListTest, WalkWithRemovalVisitsEveryBirdOnceAndDropsFirstAndLast) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2), Bird(3), Bird(4)});
  std::vector<int> visited;
  for (TBird* b = list.First(); b != nullptr;) {
    visited.push_back(IdOf(b));
    if (IdOf(b) == 1 || IdOf(b) == 4) {
      Forget(IdOf(b));
      list.FreeCurrent();
      b = list.Current();
    } else {
      b = list.Next();
    }
  }
  EXPECT_THAT(visited, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(destroyed_, ElementsAre(1, 4));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(IdOf(list.First()), 2);
  // The new last bird links correctly to what comes after it.
  list.Add(Bird(5));
  EXPECT_THAT(Ids(list), ElementsAre(2, 3, 5));
}

TEST_F(BirdLinkedListTest, AppendMovesTheOtherListsBirdsBehindInOrder) {
  struct Case {
    const char* name;
    std::vector<int> target;
    std::vector<int> source;
  };
  const Case cases[] = {
      {"both filled", {1, 2}, {3, 4, 5}},
      {"empty source", {1, 2}, {}},
      {"empty target", {}, {3, 4}},
      {"both empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBirdLinkedList target;
    TBirdLinkedList source;
    for (int id : c.target) target.Add(Bird(id));
    for (int id : c.source) source.Add(Bird(id));
    target.Rewind();
    target.Append(source);

    std::vector<int> all = c.target;
    all.insert(all.end(), c.source.begin(), c.source.end());
    EXPECT_EQ(target.Count(), static_cast<int32_t>(all.size()));
    // The target's cursor stayed before the first bird.
    EXPECT_EQ(target.Current(), nullptr);
    EXPECT_EQ(target.HasNext(), !all.empty());
    EXPECT_EQ(Ids(target), all);
    EXPECT_EQ(source.Count(), 0);
    source.Rewind();
    EXPECT_EQ(source.Next(), nullptr);
    // Both lists stay usable: the target's last link and the source's emptiness.
    target.Add(Bird(9));
    source.Add(Bird(8));
    all.push_back(9);
    EXPECT_EQ(Ids(target), all);
    EXPECT_THAT(Ids(source), ElementsAre(8));
  }
}

TEST_F(BirdLinkedListTest, AppendingAListToItselfChangesNothing) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2)});
  list.Append(list);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THAT(Ids(list), ElementsAre(1, 2));
}

TEST_F(BirdLinkedListTest, OnlyTheFreeingOperationsDestroyBirds) {
  {
    TBirdLinkedList list;
    Fill(list, {Bird(1), Bird(2)});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    Fill(list, {Bird(3)});
  }  // destroyed holding bird 3
  EXPECT_THAT(destroyed_, IsEmpty());

  TBirdLinkedList list;
  Fill(list, {Bird(4), Bird(5), Bird(6)});
  for (int id : {4, 5, 6}) Forget(id);
  list.First();
  list.Next();
  list.FreeCurrent();
  EXPECT_THAT(destroyed_, ElementsAre(5));
  EXPECT_EQ(IdOf(list.Current()), 6);
  list.ClearAndFree();
  EXPECT_THAT(destroyed_, ElementsAre(5, 4, 6));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.First(), nullptr);
}

// A walk that removes birds and stops half-way (as the search does at the nest limit) leaves the
// list whole and in order for everything that follows, in this list and in one it is appended to.
TEST_F(BirdLinkedListTest, InterruptedWalkWithRemovalKeepsTheOrder) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2), Bird(3), Bird(4), Bird(5), Bird(6)});
  for (TBird* b = list.First(); b != nullptr && IdOf(b) != 5;) {
    if (IdOf(b) % 2 == 0) {
      list.RemoveCurrent();
      b = list.Current();
    } else {
      b = list.Next();
    }
  }
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(IdOf(list.Current()), 5);
  EXPECT_EQ(IdOf(list.Ahead(1)), 6);
  EXPECT_EQ(list.Ahead(2), nullptr);
  list.Add(Bird(7));
  EXPECT_EQ(IdOf(list.Next()), 6);
  EXPECT_EQ(IdOf(list.Next()), 7);

  TBirdLinkedList source;
  Fill(source, {Bird(10), Bird(11), Bird(12), Bird(13)});
  source.First();
  source.Next();
  source.RemoveCurrent();
  EXPECT_EQ(IdOf(source.Current()), 12);
  list.Append(source);
  EXPECT_EQ(source.Count(), 0);
  EXPECT_EQ(IdOf(source.Current()), 12);
  EXPECT_EQ(source.Next(), nullptr);
  EXPECT_THAT(Ids(list), ElementsAre(1, 3, 5, 6, 7, 10, 12, 13));
  EXPECT_EQ(list.Count(), 8);
  EXPECT_THAT(destroyed_, IsEmpty());
}

TEST_F(BirdLinkedListTest, DetachForgetsNodesButKeepsTheCursor) {
  TBirdLinkedList list;
  Fill(list, {Bird(1), Bird(2)});
  list.First();
  TBirdLinkedList target;
  target.Append(list);
  EXPECT_EQ(list.Count(), 0);
  // The stale cursor still names the moved node until the list is rewound.
  EXPECT_EQ(IdOf(list.Current()), 1);
  list.Rewind();
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_THAT(Ids(target), ElementsAre(1, 2));
}

}  // namespace
}  // namespace ornavel
