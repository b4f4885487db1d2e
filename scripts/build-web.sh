#!/usr/bin/env bash
# Installs what is missing and builds the browser edition with Emscripten into BUILD_FOLDER
# (default build-web/): the core, ornavel-batch for node (batch/ornavel-batch.js with its .wasm,
# on the real file system like the native runner) and the web page's simulation module; then
# puts the static site together in BUILD_FOLDER/site: the page, its scripts, the module, the
# guided tasks' scenario files, the example map with its preferences and the help's sections.
# Any static web server can serve that folder (scripts/run-web.sh does).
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

site=$build/site
rm -rf "$site"
mkdir -p "$site/tasks" "$site/examples/meadow"
cp "$root"/web/{index.html,style.css,page.js,graphs.js,worker.js} "$site/"
cp "$build"/web/ornavel-web.{js,wasm} "$site/"
cp "$root"/data/tasks/task[123].{mmap,mbpr} "$site/tasks/"
cp "$root"/data/examples/meadow/{meadow.mmap,birds.mbpr} "$site/examples/meadow/"
node "$root/web/make-help.js" "$root/data/help/help_cz.html" "$site/help.html"

# A classroom on a slow line must not wait for the page: the whole site stays small.
limit=$((3 * 1024 * 1024))
size=$(find "$site" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
if [ "$size" -gt "$limit" ]; then
  echo "build-web: the site takes $size bytes, more than $limit" >&2
  exit 1
fi
echo "site: $site ($size bytes)"
