#!/usr/bin/env bash
# Takes the README's picture of the web page (docs/web.png) in headless chromium: guided task 2
# after a short run. Builds the site into build-web/ first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/web/run.sh site build-web
NODE_PATH=build-web/npm/node_modules ORNAVEL_SITE=build-web/site node tests/web/screenshot.js docs/web.png
