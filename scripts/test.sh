#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the core again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests there too, and the
# window program's random-action pass and box tests as well; then fuzzes each reader of the core
# for a few seconds (scripts/fuzz.sh fuzzes for as long as asked).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORNAVEL_WERROR=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2 --timeout 600

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORNAVEL_WERROR=ON \
  -DORNAVEL_SANITIZE=ON -DORNAVEL_CORE_ONLY=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j2 --timeout 600

# The window program under the sanitizers: only the random-action pass and the boxes answered
# after their window closed, which is what finds freed windows (about five minutes on two cores).
cmake -S . -B build-sanitize-gui -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORNAVEL_WERROR=ON \
  -DORNAVEL_SANITIZE=ON
cmake --build build-sanitize-gui --target RandomActionsTest BoxAnswersTest
ctest --test-dir build-sanitize-gui --output-on-failure -j2 --timeout 600 \
  -R '^gui\.(RandomActionsTest|BoxAnswersTest)$'

# The fuzzing harnesses need clang with libFuzzer; without it the pass is left out.
if command -v clang++ > /dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORNAVEL_WERROR=ON -DORNAVEL_FUZZ=ON
  cmake --build build-fuzz
  ctest --test-dir build-fuzz --output-on-failure -j2 --timeout 600
else
  echo "test: no clang, so no fuzzing pass" >&2
fi
