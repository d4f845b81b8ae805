#!/usr/bin/env bash
# Checks for the tools, headers and libraries the build needs and installs
# what is missing through apt where apt exists and we run as root; anywhere
# else it names what is missing and how to get it.
#   install-deps.sh        everything `make test` and `make bench` need
#   install-deps.sh run    only what building and running the program needs
#   install-deps.sh fuzz   what the program needs, and clang with libFuzzer
set -euo pipefail
mode=${1:-all}

cxx=${CXX:-g++}
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

have_tool() { command -v "$1" >/dev/null 2>&1; }

# Compiles (and links, when libraries are given) a one-line program.
compiles() {
  local header=$1
  shift
  printf '#include <%s>\nint main() { return 0; }\n' "$header" >"$probe_dir/probe.cpp"
  "$cxx" -std=c++20 "$probe_dir/probe.cpp" -o "$probe_dir/probe" "$@" >/dev/null 2>&1
}

# name | Debian package | check
missing=()
need() { missing+=("$1|$2"); }

have_tool "$cxx" || need "C++ compiler ($cxx)" g++
have_tool cmake || need cmake cmake
have_tool make || need make make
if have_tool "$cxx"; then
  compiles ncurses.h -lncursesw || compiles ncursesw/ncurses.h -lncursesw ||
    need "ncursesw headers and library" libncurses-dev
  compiles xlsxwriter.h -lxlsxwriter || need "libxlsxwriter (pnxcalc compare --xlsx)" libxlsxwriter-dev
fi
if [ "$mode" = fuzz ]; then
  printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    >"$probe_dir/fuzz.cpp"
  if ! have_tool clang++; then
    need "clang" clang
    need "libFuzzer" libclang-rt-14-dev
  elif ! clang++ -fsanitize=fuzzer,address,undefined "$probe_dir/fuzz.cpp" -o "$probe_dir/fuzz" >/dev/null 2>&1; then
    need "libFuzzer" libclang-rt-14-dev
  fi
fi
if [ "$mode" = all ]; then
  have_tool tmux || need tmux tmux
  have_tool python3 || need "python3 (the compare tests read its CSV, JSON and page)" python3
  # The workbook tests read it back with openpyxl (Debian's, also when another python3 comes first).
  python3 -c 'import openpyxl' >/dev/null 2>&1 || /usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1 ||
    need "openpyxl (the workbook tests)" python3-openpyxl
  if have_tool "$cxx"; then
    compiles gtest/gtest.h -lgtest -pthread || need "GoogleTest" libgtest-dev
    compiles gmock/gmock.h -lgmock -lgtest -pthread || need "GoogleMock" libgmock-dev
    compiles benchmark/benchmark.h -lbenchmark -pthread || need "Google Benchmark" libbenchmark-dev
  fi
fi

[ ${#missing[@]} -eq 0 ] && exit 0

packages=()
echo "Missing:" >&2
for entry in "${missing[@]}"; do
  echo "  ${entry%%|*}" >&2
  packages+=("${entry##*|}")
done

if have_tool apt-get && [ "$(id -u)" -eq 0 ]; then
  echo "Installing with apt-get: ${packages[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${packages[@]}" >/dev/null
  exit 0
fi

{
  if have_tool apt-get; then
    echo "Install them as root:  apt-get install ${packages[*]}"
  else
    echo "Install them with your system's package manager (Debian names: ${packages[*]})."
  fi
} >&2
exit 1
