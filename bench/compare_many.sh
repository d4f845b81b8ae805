#!/bin/sh
# pnxcalc compare --all on many random proposals (1,000 unless told): writes
# them once through the program's proposal writer into a scratch copy of the
# kit, then reports the wall time of each output format, the instructions of
# the CSV run and the share of them spent allocating memory (callgrind), and
# the system calls it makes. Given a second pnxcalc, it times the two in turn
# and checks that every format's output is the same byte for byte.
#   bench/compare_many.sh BUILD [COUNT] [OTHER_PNXCALC]
set -u
build=${1:?usage: bench/compare_many.sh BUILD [COUNT] [OTHER_PNXCALC]}
count=${2:-1000}
other=${3:-}
pnxcalc=$build/src/calc/pnxcalc
for tool in "$pnxcalc" "$build/bench/model_runs"; do
  [ -x "$tool" ] || { echo "no $tool: build with -DPNX_BUILD_BENCHMARKS=ON" >&2; exit 2; }
done
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/kit" "$dir/out"
for f in PNX.PRM JOBS.REC CLASS.REC UNION1.PNX MGMT1.PNX RAISE5.PNX; do
  cp "$build/kit/$f" "$dir/kit/" || exit 2
done
"$build/bench/model_runs" proposals "$count" "$dir/kit" || exit 2
echo "$count random proposals and the kit's three in $dir/kit"

run() {  # run PNXCALC FORMAT: the command line of one format
  if [ "$2" = html ]; then echo "$1 compare --all --dir $dir/kit --html $dir/out/page.html"
  else echo "$1 compare --all --dir $dir/kit --format $2"; fi
}

time_it() {  # time_it FORMAT
  # shellcheck disable=SC2046
  if command -v farm-bench >/dev/null; then
    if [ -n "$other" ]; then farm-bench -n 10 --vs "$(run "$other" "$1")" -- $(run "$pnxcalc" "$1")
    else farm-bench -n 10 -- $(run "$pnxcalc" "$1"); fi | grep -E "wall|cpu|A/B"
  elif command -v hyperfine >/dev/null; then
    if [ -n "$other" ]; then hyperfine -N -r 10 "$(run "$pnxcalc" "$1")" "$(run "$other" "$1")"
    else hyperfine -N -r 10 "$(run "$pnxcalc" "$1")"; fi
  else
    echo "neither farm-bench nor hyperfine: one timed run"
    # shellcheck disable=SC2046
    /usr/bin/time -f "%e s wall" $(run "$pnxcalc" "$1") >/dev/null
  fi
}

for format in csv text json html; do
  echo "== $format"
  time_it "$format"
done

if command -v valgrind >/dev/null; then
  echo "== callgrind, csv"
  # shellcheck disable=SC2046
  valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" $(run "$pnxcalc" csv) \
    >/dev/null 2>"$dir/callgrind.log"
  grep Collected "$dir/callgrind.log"
  callgrind_annotate --threshold=100 "$dir/callgrind.out" 2>/dev/null | awk '
    /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
    /malloc\.c:|operator new|operator delete|realloc/ { v = $1; gsub(",", "", v); alloc += v }
    END { if (total) printf "allocation: %d of %d instructions, %.1f %%\n", alloc, total, 100 * alloc / total }'
fi
if command -v strace >/dev/null; then
  echo "== system calls, csv"
  # shellcheck disable=SC2046
  strace -c -o "$dir/strace.out" $(run "$pnxcalc" csv) >/dev/null
  sed -n '3,10p' "$dir/strace.out"
fi

if [ -n "$other" ]; then
  echo "== outputs against $other"
  differing=0
  for format in csv text json html; do
    # shellcheck disable=SC2046
    $(run "$pnxcalc" "$format") >"$dir/out/this.$format" 2>&1
    [ "$format" = html ] && mv "$dir/out/page.html" "$dir/out/this.$format"
    # shellcheck disable=SC2046
    $(run "$other" "$format") >"$dir/out/other.$format" 2>&1
    [ "$format" = html ] && mv "$dir/out/page.html" "$dir/out/other.$format"
    if cmp -s "$dir/out/this.$format" "$dir/out/other.$format"; then echo "$format: the same"
    else echo "$format: DIFFERS"; differing=1; fi
  done
  exit "$differing"
fi
