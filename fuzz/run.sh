#!/usr/bin/env bash
# Runs every libFuzzer harness built in BUILD for FUZZ_SECONDS each (default
# 60), one after the other, on a working corpus seeded from the regression
# corpus (fuzz/corpus/<name>/) and the sample kit (BUILD/kit). Inputs that
# fail are kept in BUILD/fuzz-artifacts/<name>/; copy them into
# fuzz/corpus/<name>/ once the fault is mended, so the tests replay them.
#   fuzz/run.sh BUILD [NAME...]       NAMEs: prm jobs classes wbase pnx nid jcd cjd viewer calc
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD [NAME...]}
shift
seconds=${FUZZ_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
kit=$build/kit
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(prm jobs classes wbase pnx nid jcd cjd viewer calc)

# The kit's files each harness starts from, besides the regression corpus.
seeds() {
  case $1 in
    prm) echo "$kit/PNX.PRM $kit/PNXM.PRM $kit/PNXU.PRM" ;;
    jobs) echo "$kit/JOBS.REC" ;;
    classes | jcd) echo "$kit/CLASS.REC" ;;
    wbase) echo "$kit/WBase.rec" ;;
    pnx) echo "$kit"/*.PNX ;;
    viewer) echo "$kit"/PNXHELP*.?TX ;;
    *) echo "" ;;
  esac
}

status=0
for name in "${names[@]}"; do
  program=$build/fuzz/fuzz_$name
  [ -x "$program" ] || { echo "no harness $program (make fuzz builds them)" >&2; exit 2; }
  corpus=$build/fuzz-corpus/$name
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  cp -n "$here/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  for seed in $(seeds "$name"); do cp -n "$seed" "$corpus/kit-$(basename "$seed")" || true; done
  echo "== $name: $seconds s"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$corpus" >"$build/fuzz-$name.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz-$name.log" | tr '\n' ' '
    echo
  else
    echo "$name FAILED: see $build/fuzz-$name.log and $artifacts/" >&2
    status=1
  fi
done
exit $status
