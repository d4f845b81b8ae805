#!/usr/bin/env bash
# make install into a temporary prefix: both programs, the sample exercise and
# the man pages; then a union team's folder set up from the installed kit and
# costed with the installed pnxcalc.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in pnx pnxcalc; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
for page in pnx pnxcalc; do
  cmp -s "$prefix/share/man/man1/$page.1" "$(dirname "$0")/../../man/$page.1" || fail "share/man/man1/$page.1"
done
# The kit as built, without the build system's own files.
for f in "$build"/kit/*; do
  name=$(basename "$f")
  case "$name" in Makefile | *.cmake | CMakeFiles) continue ;; esac
  cmp -s "$f" "$prefix/share/pnx/$name" || fail "share/pnx/$name differs from the built kit"
done
for stray in Makefile cmake_install.cmake CMakeFiles; do
  [ ! -e "$prefix/share/pnx/$stray" ] || fail "share/pnx holds $stray"
done

cd "$prefix"
out=$("$prefix/bin/pnx" --setup ours --side union) || fail "pnx --setup exited $?"
echo "$out" | grep -qF "from $prefix/share/pnx" || fail "the installed kit was not the one used: $out"
cmp -s ours/PNX.PRM "$prefix/share/pnx/PNXU.PRM" || fail "ours/PNX.PRM is not the union's"
"$prefix/bin/pnxcalc" --dir ours --mode 1 >/dev/null || fail "pnxcalc on the folder exited $?"
echo "installed into $prefix: programs, kit, man pages; pnx --setup and pnxcalc work from there"
