#!/usr/bin/env bash
# make run SIDE=...: each side's own folder (shown by make -n, without
# building or starting anything), and the prepare script giving the union's
# folder the union's parameter file and keeping what the team changed.
set -euo pipefail
src=$1 build=$2 pnxcalc=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if command -v make >/dev/null 2>&1; then
  # Run from `make test`, the outer make's flags and variables stay out.
  unset MAKEFLAGS MFLAGS MAKELEVEL SIDE PLAY BUILD
  while read -r side folder who; do
    # "-": no SIDE given
    [ "$side" = - ] && side=
    plan=$(make -s -n -C "$src" run ${side:+SIDE=$side} BUILD="$build")
    first=$(echo "$plan" | head -1)
    echo "$first" | grep -qF "PNX for $who in $folder/" || fail "SIDE=$side: first line $first"
    echo "$plan" | grep -qF "prepare-play.sh $build $folder ${side:-instructor}" || fail "SIDE=$side: $plan"
    echo "$plan" | grep -qF "cd $folder &&" || fail "SIDE=$side does not start in $folder"
  done <<'SIDES'
- play the instructor
union play-union the union
management play-management management
instructor play the instructor
SIDES
  make -s -n -C "$src" run SIDE=boss >/dev/null 2>&1 && fail "SIDE=boss was taken"
else
  echo "make is missing: the Makefile's sides are not checked"
fi

bash "$src/scripts/prepare-play.sh" "$build" "$tmp/play-union" union
cmp -s "$tmp/play-union/PNX.PRM" "$build/kit/PNXU.PRM" || fail "play-union/PNX.PRM is not the union's"
[ ! -e "$tmp/play-union/PNXM.PRM" ] && [ ! -e "$tmp/play-union/PNXHELP1.MTX" ] ||
  fail "play-union holds management's files"
"$pnxcalc" --dir "$tmp/play-union" --mode 1 >/dev/null || fail "pnxcalc on play-union exited $?"

# A second run keeps the team's own copy, whatever its case.
rm "$tmp/play-union/PNX.PRM"
printf 'the team' >"$tmp/play-union/pnx.prm"
bash "$src/scripts/prepare-play.sh" "$build" "$tmp/play-union" union
[ "$(cat "$tmp/play-union/pnx.prm")" = "the team" ] || fail "the team's pnx.prm was overwritten"
[ ! -e "$tmp/play-union/PNX.PRM" ] || fail "a second PNX.PRM beside the team's pnx.prm"

bash "$src/scripts/prepare-play.sh" "$build" "$tmp/play"
cmp -s "$tmp/play/PNX.PRM" "$build/kit/PNX.PRM" || fail "play/PNX.PRM is not the instructor's"
"$pnxcalc" --dir "$tmp/play" --proposal UNION1 --mode 1 >/dev/null || fail "pnxcalc UNION1 in play exited $?"
echo "play/, play-union/ and play-management/ prepared as make run does"
