#!/usr/bin/env bash
# Drives the window program with a long seeded sequence of random user actions
# (tests/gui/RandomActionsTest.cpp): the same seed gives the same actions, so a failing seed
# replays. The test command runs a short pass of it; this runs as many actions as asked.
#   scripts/random-actions.sh [SEED [COUNT]]     (a seed from the clock and 3000 actions by default)
# ORNAVEL_BUILD names another build folder than build/ (e.g. a build with the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."

seed=${1:-$(date +%s)}
count=${2:-3000}
build=${ORNAVEL_BUILD:-build}

cmake --build "$build" --target RandomActionsTest
# Qt Test ends a test function after five minutes unless told otherwise.
export QTEST_FUNCTION_TIMEOUT=$(( count * 3000 + 600000 ))
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
ORNAVEL_RANDOM_SEED=$seed ORNAVEL_RANDOM_ACTIONS=$count \
  exec "$build/tests/gui/RandomActionsTest" randomActions
