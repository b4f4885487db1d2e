/*
 * Checks TSmallArray, which must keep its values when it grows past its inline room of N, also
 * with N 0 and when copied. Also checks TLargeVector, whose blocks of at least a huge page start
 * on a kHugePageBytes boundary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/HugePages.h"
#include "core/SmallArray.h"

namespace ornavel {
namespace {

// Copied out by index so gmock matchers can compare the contents.
template <std::size_t N>
std::vector<int> Values(const TSmallArray<int, N>& array) {
  std::vector<int> values;
  for (std::size_t i = 0; i < array.size(); ++i) values.push_back(array[i]);
  return values;
}

TEST(SmallArray, KeepsItsValuesWhenItOutgrowsItsOwnRoom) {
  TSmallArray<int, 3> array;
  EXPECT_EQ(array.size(), 0u);
  array.assign(2, 7);
  array[1] = 8;
  array.resize(3, 9);
  EXPECT_THAT(Values(array), ::testing::ElementsAre(7, 8, 9));
  // Growing from 3 to 6 must carry 7, 8 and 9 over.
  array.resize(6, 1);  // beyond the inline room
  array[5] = 2;
  EXPECT_THAT(Values(array), ::testing::ElementsAre(7, 8, 9, 1, 1, 2));
  array.resize(2, 0);
  array.resize(4, 5);  // values past a shrink are new, not the old ones
  EXPECT_THAT(Values(array), ::testing::ElementsAre(7, 8, 5, 5));
  array.assign(0, 3);
  EXPECT_EQ(array.size(), 0u);
}

TEST(SmallArray, WithoutRoomOfItsOwnGrowsFromNothing) {
  TSmallArray<int, 0> array;
  for (int value = 1; value <= 5; ++value) array.push_back(value);
  EXPECT_THAT(Values(array), ::testing::ElementsAre(1, 2, 3, 4, 5));
  const TSmallArray<int, 0> copy(array);
  EXPECT_THAT(Values(copy), ::testing::ElementsAre(1, 2, 3, 4, 5));
  TSmallArray<int, 0> empty;
  const TSmallArray<int, 0> emptyCopy(empty);
  EXPECT_EQ(emptyCopy.size(), 0u);
}

TEST(LargeVector, SmallAndHugeBlocksHoldWhatIsWritten) {
  // Sizes 0, 5 and kHugePageBytes / 8 + 3 doubles, which is three more than one huge page holds.
  for (const std::size_t count : {std::size_t{0}, std::size_t{5}, kHugePageBytes / 8 + 3}) {
    TLargeVector<double> values(count, 1.5);
    if (count > 0) values.back() = 2.5;
    EXPECT_EQ(values.size(), count);
    // Only huge blocks are checked for page alignment and a middle value.
    if (count >= kHugePageBytes / 8) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kHugePageBytes, 0u);
      EXPECT_EQ(values[count / 2], 1.5);
    }
    if (count > 0) {
      EXPECT_EQ(values.back(), 2.5);
    }
  }
}

}  // namespace
}  // namespace ornavel
