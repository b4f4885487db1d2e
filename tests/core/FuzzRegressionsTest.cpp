// Every case fuzzing has found (fuzz/regressions/<target>/) read again by its reader, in every
// build: the reader may refuse it, but must neither crash, hang nor break a promise.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "fuzz/FuzzReaders.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

TEST(FuzzRegressions, EveryFoundCaseIsHandled) {
  const std::filesystem::path root =
      std::filesystem::path(ORNAVEL_SOURCE_DIR) / "fuzz" / "regressions";
  int cases = 0;
  for (const fuzz::TTarget& target : fuzz::Targets()) {
    const std::filesystem::path folder = root / target.name;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::string bytes = test::ReadFile(entry.path().string());
      test::FinishWithin(std::chrono::seconds(60), [&] { EXPECT_NO_THROW(target.run(bytes)); });
      ++cases;
    }
  }
  EXPECT_GT(cases, 0) << "no regression cases under " << root;
}

}  // namespace
}  // namespace ornavel
