#!/usr/bin/env bash
# The man pages render without warnings and hold the sections users look for.
set -euo pipefail
pages=$1
if ! command -v man >/dev/null 2>&1; then
  echo "man is missing: the pages are not rendered (apt-get install man-db)"
  exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
# Some minimal images ship a stand-in for man that renders nothing.
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
printf '.TH PROBE 1\n.SH NAME\nprobe \\- a page\n' >"$probe"
if ! man -l "$probe" 2>/dev/null | grep -qx NAME; then
  echo "man cannot render pages here: the pages are not rendered"
  exit 77
fi
check() {
  local page=$1
  shift
  local text warnings
  warnings=$(MANWIDTH=80 man --warnings -l "$pages/$page" 2>&1 >/dev/null) || fail "$page does not render"
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(MANWIDTH=80 man -l "$pages/$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION "$@" FILES "EXIT STATUS" "SEE ALSO"; do
    echo "$text" | grep -qx "$section" || fail "$page has no $section section"
  done
}
check pnx.1 SWITCHES KEYS
check pnxcalc.1 OPTIONS
echo "pnx(1) and pnxcalc(1) render"
