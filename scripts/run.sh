#!/usr/bin/env bash
# Installs what is missing, builds Ornavel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target ornavel
exec build/shell/ornavel "$@"
