#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; with --npm FOLDER also the
# browser tests' npm packages, as web/package-lock.json pins them, into FOLDER/node_modules.
# Usage: scripts/setup.sh [--npm FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# npm ci starts afresh every time; the lock file decides when that is needed.
install_npm() {
  local folder=$1
  if cmp -s "$root/web/package-lock.json" "$folder/package-lock.json" &&
     [ -d "$folder/node_modules/playwright-core" ]; then
    return
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$folder/"
  # Debian's chromium drives the tests: no browser is downloaded.
  (cd "$folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
}
npm_folder=""
if [ "${1:-}" = --npm ]; then npm_folder=$2; fi

packages=(
  cmake g++ ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
  libpugixml-dev libfast-float-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  emscripten node-acorn nodejs chromium
  parallel slurm-wlm munge openssh-server openssh-client
  xvfb xauth
)
# The browser tests' npm: Debian's, unless the node installed brings its own.
command -v npm > /dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if [ -n "$npm_folder" ]; then install_npm "$npm_folder"; fi
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
if [ -n "$npm_folder" ]; then install_npm "$npm_folder"; fi
