#!/usr/bin/env bash
# The browser tests' runner for ctest.
#   run.sh site BUILD_FOLDER               builds the site (scripts/build-web.sh) into
#                                          BUILD_FOLDER/site and installs playwright-core from
#                                          web/package-lock.json into BUILD_FOLDER/npm
#   run.sh test BUILD_FOLDER BATCH FILE    runs one *.test.js file against that site in headless
#                                          chromium, comparing with the native runner BATCH
# Exits 77 (skipped) when Emscripten, node, npm or chromium is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=$1
build=$2

for tool in em++ node npm; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: no $tool here (scripts/setup.sh installs it)"
    exit 77
  fi
done
chromium=${ORNAVEL_CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
  echo "skipped: no $chromium here (scripts/setup.sh installs Debian's chromium)"
  exit 77
fi

npm_folder=$build/npm
if [ "$mode" = site ]; then
  "$root/scripts/build-web.sh" "$build"
  "$root/scripts/setup.sh" --npm "$npm_folder"
  exit 0
fi

batch=$(realpath "$3")
file=$4
export NODE_PATH=$npm_folder/node_modules ORNAVEL_SITE=$build/site ORNAVEL_BATCH=$batch
export ORNAVEL_CHROMIUM=$chromium
exec node --test "$file"
