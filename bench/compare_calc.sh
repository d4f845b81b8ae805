#!/bin/sh
# Runs two pnxcalc builds on the sample kit's proposals (and none) in every
# mode, equipment choice and a few pay stub selections and pay periods, and
# reports any case whose JSON output differs byte for byte.
#   bench/compare_calc.sh BEFORE/pnxcalc AFTER/pnxcalc KITDIR
set -u
before=$1 after=$2 kit=$3
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
cases=0 differing=0
for proposal in none UNION1 MGMT1 RAISE5; do
  if [ "$proposal" = none ]; then chosen=""; else chosen="--proposal $proposal"; fi
  for mode in 1 2 3 4 5 6 7 8 9 10; do
    for equipment in 1 2 3; do
      for job in 0 2 3 4 30 53; do
        for period in 0 2 3 4; do
          args="--dir $kit $chosen --mode $mode --equipment $equipment --job $job --period $period --json -"
          # shellcheck disable=SC2086
          "$before" $args >"$tmp/before" 2>&1
          # shellcheck disable=SC2086
          "$after" $args >"$tmp/after" 2>&1
          cases=$((cases + 1))
          if ! cmp -s "$tmp/before" "$tmp/after"; then
            differing=$((differing + 1))
            echo "differs: $args"
          fi
        done
      done
    done
  done
done
echo "$cases cases, $differing differing"
[ "$differing" -eq 0 ]
