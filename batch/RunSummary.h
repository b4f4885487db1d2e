// "--summary FILE": one CSV line per run with what varies between runs (the seed and the --set
// values) and where the run ended (sizes and mean fitness of the last generation), appended to a
// file that many runs share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/ParameterOverrides.h"

namespace ornavel {

class TModel;

// "seed", each override's key, "generation", then birds and fitness of all birds and of each
// strategy (Evo, Hatchery, Imprint, ImprintProb).
std::string SummaryHeader(const std::vector<TParameterOverride>& overrides);
// The values under that header; zeros for a run that made no generation.
std::string SummaryLine(uint32_t seed, const std::vector<TParameterOverride>& overrides,
                        TModel& model);

// Raises as AppendSummary would, before a long run; a missing file is fine.
void CheckSummary(const std::string& fileName, const std::string& header);
// Appends the line, with the header first when the file is new or empty. Runs that append to
// the same file at once each add their line whole. Raises Error naming the file when it is no
// regular file, cannot be written, or begins with another header (the runs would not compare);
// a write that fails part-way (a full disk) is taken back, leaving the file as it was.
void AppendSummary(const std::string& fileName, const std::string& header, const std::string& line);

}  // namespace ornavel
