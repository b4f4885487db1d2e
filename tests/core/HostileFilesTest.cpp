// Every reader given what a careless or hostile user may name instead of one of our files: a
// named pipe, a device, a folder, or a file that is far too long. Each must end at once with
// its own error, never block or read without end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "tests/support/MapScenarios.h"
#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using namespace std::chrono_literals;

struct Reader {
  const char* name;
  bool readsLines;  // a text of lines (every reader but the map file and the XML script)
  std::function<void(const std::string&)> read;
  // The reader's own error text for the file; empty where any message will do.
  std::function<std::string(const std::string&)> error;
};

std::string Fixed(const char* text) {
  return text;
}

std::vector<Reader> Readers() {
  const auto err = [](const std::string&) { return Fixed("err"); };
  const auto any = [](const std::string&) { return std::string(); };
  return {
      {"signs", true, [](const std::string& f) { TSignVisualizationsList().LoadFromFile(f); }, err},
      {"landscapes", true, [](const std::string& f) { TLandscapeTypesList().LoadFromFile(f); },
       err},
      {"fitness", true, [](const std::string& f) { TFitnessModificatorsList().LoadFromFile(f); },
       err},
      {"general", true, [](const std::string& f) { TGeneralMapParameters().LoadFromFile(f); }, err},
      {"preferences", true, [](const std::string& f) { TPopulationParameters().LoadFromFile(f); },
       [](const std::string&) { return Fixed("Error occured while loading parameters"); }},
      {"generation", true,
       [](const std::string& f) {
         TModel model;
         model.MapParameters().Assign(*test::DefinitionBuilder(4, 4).Sign("a").Build());
         model.CreateMap();
         model.LoadGeneration(f);
       },
       any},
      {"script", false, [](const std::string& f) { TScriptNode().LoadFromFile(f); }, any},
      {"map", false,
       [](const std::string& f) {
         TMapParameters parameters;
         Tmap(&parameters).LoadFromFile(f);
       },
       [](const std::string& f) {
         return "Vyskytla se chyba během nahrávání mapy ze souboru " + f;
       }},
  };
}

// Reads the file within seconds and returns the error it raised ("(read)" when none).
std::string ReadingError(const Reader& reader, const std::string& file) {
  std::string message = "(read)";
  test::FinishWithin(20s, [&] {
    try {
      reader.read(file);
    } catch (const std::exception& e) {
      message = e.what();
    }
  });
  return message;
}

void ExpectRefused(const Reader& reader, const std::string& file, const char* what) {
  const std::string message = ReadingError(reader, file);
  const std::string expected = reader.error(file);
  if (expected.empty()) {
    EXPECT_NE(message, "(read)") << reader.name << " read " << what;
  } else {
    EXPECT_EQ(message, expected) << reader.name << " given " << what;
  }
}

TEST(HostileFiles, SpecialFilesAreRefusedWithoutBlocking) {
  test::TempDir dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const Reader& reader : Readers()) {
    ExpectRefused(reader, pipe, "a named pipe without a writer");
    ExpectRefused(reader, "/dev/zero", "an endless device");
    ExpectRefused(reader, "/dev/null", "an empty device");
    ExpectRefused(reader, dir.Path().string(), "a folder");
  }
}

TEST(HostileFiles, AnEndlessLineOrAHugeScriptEndsTheReading) {
  test::TempDir dir;
  // Sparse files: long to read, cheap to make.
  const std::string line = dir.File("line");
  test::WriteFile(line, "");
  std::filesystem::resize_file(line, kMaxLineLength + 100);
  const std::string huge = dir.File("huge.mmcs");
  test::WriteFile(huge, "<script>");
  std::filesystem::resize_file(huge, TScriptNode::kMaxFileBytes + 1);
  for (const Reader& reader : Readers()) {
    if (reader.readsLines) ExpectRefused(reader, line, "an overlong line");
    if (std::string(reader.name) == "script") {
      EXPECT_THAT(ReadingError(reader, huge), ::testing::HasSubstr("larger than"));
    }
  }
}

}  // namespace
}  // namespace ornavel
