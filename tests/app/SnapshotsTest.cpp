// What the views are handed after a generation: only the parts asked for, as copies that
// outlive the model's later changes.
#include "app/Snapshots.h"

#include <gtest/gtest.h>

#include "core/Model.h"
#include "tests/support/ModelScenarios.h"

namespace ornavel {
namespace {

TEST(SnapshotsTest, TakesOnlyWhatIsAskedFor) {
  auto model = test::SearchModel(20, 5);
  test::AddSearchers(*model, 10);
  // One generation gives the snapshot a generation number, bird rows and archive values to take.
  model->Step();

  // An empty request still fills the status and nest limit, but takes no picture, rows or
  // archives.
  TViewSnapshot nothing = TakeSnapshot(*model, {});
  EXPECT_EQ(nothing.Status.Generation, model->GetGeneration());
  EXPECT_EQ(nothing.NestLimit, model->MapParameters().MaxNestCnt());
  EXPECT_FALSE(nothing.HasPicture);
  EXPECT_FALSE(nothing.HasBirdRows);
  for (const TArchiveKindInfo& info : kArchiveKinds) EXPECT_EQ(nothing.Archive(info.kind), nullptr);

  TSnapshotRequest request;
  request.Picture = request.BirdRows = true;
  // Archives are asked for one by one, indexed by kind; only Fitness is set here, so Size stays
  // absent.
  request.Archives[static_cast<std::size_t>(TArchiveKind::Fitness)] = true;
  const TViewSnapshot some = TakeSnapshot(*model, request);
  EXPECT_TRUE(some.HasPicture);
  EXPECT_EQ(some.Picture.Width(), 20);
  EXPECT_TRUE(some.HasBirdRows);
  EXPECT_EQ(some.BirdRows.Count(), model->GetBirdInfo().Count());
  EXPECT_EQ(some.Archive(TArchiveKind::Size), nullptr);
  ASSERT_NE(some.Archive(TArchiveKind::Fitness), nullptr);
}

TEST(SnapshotsTest, SeriesAreCopiesOfTheArchive) {
  const TRGBColor red(255, 0, 0);
  TArchive archive;
  archive.SetValue("a", &red, 1);
  archive.AddGeneration();
  archive.SetValue("a", &red, 2);
  archive.SetValue("b", nullptr, 3);  // joins later: zero before

  // Taken after two generations; the third generation and the value 9 set afterwards must not
  // reach it.
  const TSeriesSnapshot series = TakeSeries(archive);
  archive.AddGeneration();
  archive.SetValue("a", &red, 9);

  EXPECT_EQ(series.Generations, 2);
  EXPECT_EQ(series.First, 0);
  EXPECT_EQ(series.Names, (std::vector<std::string>{"a", "b"}));
  // Before b joined, its first value reads as zero, giving {0, 3}.
  EXPECT_EQ(series.Values, (std::vector<std::vector<double>>{{1, 2}, {0, 3}}));
  ASSERT_EQ(series.Colors.size(), 2u);
  EXPECT_TRUE(series.Colors[0] == red);
  // A name set with no color gets the archive's own color for its index, here 1.
  EXPECT_TRUE(series.Colors[1] == archive.Color(1));
}

}  // namespace
}  // namespace ornavel
