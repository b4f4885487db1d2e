// Every reader of the core driven by arbitrary bytes, for the fuzzing harnesses and for the
// regression tests that replay what fuzzing once found. A reader may refuse the bytes with its
// error; anything else that goes wrong (a crash, an unexpected error, a value read that its
// writer refuses or writes so that it reads back different) is a finding.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace ornavel::fuzz {

// A broken promise of a reader or a writer, as opposed to an error the reader may raise.
class TFinding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The bytes as the text of one record, read by every record kind; whatever a kind reads it
// must write, and what it writes must read back into the same text.
void RecordText(std::string_view bytes);
// The bytes as a bird preferences file; the preferences read then drive a bird of each
// strategy for a few ticks.
void Preferences(std::string_view bytes);
// The bytes as a sign visualizations, landscape types or fitness modificators file.
void Signs(std::string_view bytes);
void Landscapes(std::string_view bytes);
void Fitness(std::string_view bytes);
// The bytes as a general map parameters file; what it reads must be a map that may be made.
void General(std::string_view bytes);
// The bytes as a landscape script; a script that reads is generated on a small map when its
// placements are few.
void Script(std::string_view bytes);
// The bytes as a map file; a map that loads is drawn, saved and loaded again.
void MapFile(std::string_view bytes);
// The bytes as a generation file on a 20 x 15 map of five signs; the birds read are written,
// read again and run for one step.
void Generation(std::string_view bytes);

struct TTarget {
  const char* name;  // the folder of its cases under fuzz/regressions
  void (*run)(std::string_view bytes);
};
// Every target, in the order above.
const std::vector<TTarget>& Targets();

}  // namespace ornavel::fuzz
