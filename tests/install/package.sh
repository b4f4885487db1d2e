#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary folder (the system stays untouched) and
# checks it: its declared dependencies, ornavel-batch running the example, and the program's
# data found from the unpacked tree.
set -euo pipefail
build=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/ornavel_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 libpugixml1v5 qt6-qpa-plugins; do
  case "$depends" in
    *"$needed"*) ;;
    *) echo "Depends lacks $needed: $depends" >&2; exit 1 ;;
  esac
done

dpkg-deb -x "$deb" "$work/root"
share="$work/root/usr/share/ornavel"
"$work/root/usr/bin/ornavel-batch" --seed 1 --definition "$share/examples/meadow/meadow.mmcr" \
  --preferences "$share/examples/meadow/birds.mbpr" --add Imprint=20 --steps 3 --csv "$work/csv"
test -s "$work/csv/sizes.csv"
test -x "$work/root/usr/bin/ornavel"
cp "$probe" "$work/root/usr/bin/"
"$work/root/usr/bin/$(basename "$probe")"
