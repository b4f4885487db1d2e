#!/usr/bin/env bash
# Takes the README's pictures under a virtual display: the main window after a short run on the
# example map, the two population dialogs and every map dialog, written to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target gui_screenshots
xvfb-run -a -s "-screen 0 1440x900x24" build/tests/gui/gui_screenshots docs
