#!/usr/bin/env bash
# Takes the README's pictures without a screen (Qt's offscreen platform): the main window after a
# short run on the example map and each guided task, at 1366 × 768 and 1920 × 1080, the two
# population dialogs, every map dialog and the step animation, written to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target gui_screenshots
QT_QPA_PLATFORM=offscreen build/tests/gui/gui_screenshots docs
