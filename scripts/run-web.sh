#!/usr/bin/env bash
# Builds the browser edition when it is not built yet (scripts/build-web.sh) and serves it on
# this computer; open the printed address in a browser. Ctrl+C ends the server.
# Usage: scripts/run-web.sh [PORT]   (default 8080)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build-web/site
if [ ! -f "$site/ornavel-web.wasm" ]; then
  "$root/scripts/build-web.sh" "$root/build-web"
fi
exec node "$root/web/serve.js" "$site" "${1:-8080}"
