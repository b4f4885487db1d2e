// ornavel-batch: the simulation without a window, for experiments beyond the classroom.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/Session.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "core/Model.h"

int main(int argc, char** argv) {
  using namespace ornavel;
  // A file size limit (a cluster's job limit) must fail a write as a full disk does, so that a
  // half-appended summary line is taken back, instead of ending the process in the middle.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  TBatchOptions options;
  try {
    options = ParseBatchOptions(arguments);
  } catch (const TUsageError& e) {
    std::cerr << "ornavel-batch: " << e.what() << "\nTry 'ornavel-batch --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << BatchUsage();
    return 0;
  }

  // A progress line only for a person watching a terminal; logs and pipes stay clean.
  TBatchProgress progress;
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  if (terminal) {
    progress = [](const std::string& text) { std::cerr << "\r\033[K" << text << std::flush; };
  }
  try {
    TSession session;
    RunBatch(options, session, progress);
  } catch (const std::bad_alloc&) {
    if (terminal) std::cerr << "\r\033[K";
    std::cerr << "ornavel-batch: not enough memory for this run; try a smaller map or "
                 "population, or fewer young per bird\n";
    return 1;
  } catch (const std::exception& e) {
    if (terminal) std::cerr << "\r\033[K";
    std::cerr << "ornavel-batch: " << e.what() << "\n";
    return 1;
  }
  if (terminal && progress) std::cerr << "\r\033[K" << std::flush;
  return 0;
}
