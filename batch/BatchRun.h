// Runs the simulation as the command line asks, on the same core as the window program.
#pragma once

#include <functional>
#include <string>

#include "batch/BatchOptions.h"

namespace ornavel {

class TModel;
class TSession;

// Progress of the stepping and the replay, e.g. for a line on a terminal.
using TBatchProgress = std::function<void(const std::string& text)>;

// Acts on the options in their fixed order (seed, map, save map, preferences, --set, birds,
// record, steps, replay, CSV, summary). Raises the core's errors; before anything else, an error
// naming a recording folder that a preferences file cannot hold or that holds another recording,
// or a summary file that is no regular file or has other columns; and an error naming a replay
// folder that is missing or a file.
void RunBatch(const TBatchOptions& options, TSession& session,
              const TBatchProgress& progress = {});

// The five archives as sizes.csv, fitness.csv, evo.csv, imprint.csv, imprintprob.csv in the
// folder, which is created when missing. On failure the files there before stay as they were.
void WriteArchiveCsvFiles(TModel& model, const std::string& folder);

}  // namespace ornavel
