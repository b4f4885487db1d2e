#!/usr/bin/env bash
# Installs what is missing and builds the core and the batch runner to WebAssembly with
# Emscripten into BUILD_FOLDER (default build-web/): batch/ornavel-batch.js with its .wasm runs
# under node on the real file system, like the native ornavel-batch.
# Usage: scripts/build-web.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-web}

"$root/scripts/setup.sh"

# Emscripten's tools are partly JavaScript and need Debian's modules (acorn) when the node on
# the path is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORNAVEL_WASM=ON \
  -DORNAVEL_WERROR=ON
cmake --build "$build"
