#!/usr/bin/env bash
# make deb: the package holds what make install puts under /usr.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "$tool is missing: the package is not built"
    exit 77
  fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null || fail "cpack exited $?"
deb=$(ls "$out"/*.deb)
listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in usr/bin/pnx usr/bin/pnxcalc usr/share/man/man1/pnx.1 usr/share/man/man1/pnxcalc.1 \
  usr/share/pnx/PNX.PRM usr/share/pnx/PNXM.PRM usr/share/pnx/PNXU.PRM usr/share/pnx/JOBS.REC \
  usr/share/pnx/CLASS.REC usr/share/pnx/WBase.rec usr/share/pnx/PNXM.LST usr/share/pnx/PNXU.LST \
  usr/share/pnx/PNXHELP1.MTX usr/share/pnx/PNXHELP4.UTX usr/share/pnx/UNION1.PNX; do
  echo "$listing" | grep -qx "./$path" || fail "$(basename "$deb") lacks /$path"
done
if echo "$listing" | grep -E 'CMakeFiles|Makefile|\.cmake$'; then fail "the package holds build files"; fi
[ "$(dpkg-deb -f "$deb" Package)" = pnx ] || fail "the package is not named pnx"
echo "$(basename "$deb"): $(echo "$listing" | grep -vc '/$') files"
