#!/usr/bin/env bash
# Installs what is missing, builds Ornavel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [ -x build/shell/ornavel ]; then
  exec build/shell/ornavel "$@"
fi
echo "The simulation core and its tests are built. The Ornavel window arrives with the main" >&2
echo "window; until then there is nothing to start." >&2
