#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the programs, their data, the
# desktop entry and the icon are where an installed tree needs them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
status=0
for file in bin/ornavel bin/ornavel-batch share/ornavel/help/help_cz.html \
            share/ornavel/examples/meadow/meadow.mmap share/ornavel/examples/meadow/birds.mbpr \
            share/ornavel/tasks/task1.mmap share/ornavel/tasks/task1.mbpr \
            share/ornavel/tasks/task2.mmap share/ornavel/tasks/task2.mbpr \
            share/ornavel/tasks/task3.mmap share/ornavel/tasks/task3.mbpr \
            share/applications/ornavel.desktop share/icons/hicolor/scalable/apps/ornavel.svg; do
  if [ ! -e "$prefix/$file" ]; then
    echo "missing after install: $file" >&2
    status=1
  fi
done
exit $status
