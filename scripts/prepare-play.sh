#!/usr/bin/env bash
# Copies the sample exercise kit into the working folder without overwriting
# files the user already has there.
set -euo pipefail
build=$1 play=$2
mkdir -p "$play"
kitout="$build/kit"
[ -d "$kitout" ] || exit 0
for f in "$kitout"/*; do
  name=$(basename "$f")
  # The kit shares its folder with the build system's own files.
  [ -f "$f" ] || continue
  case "$name" in Makefile | *.cmake) continue ;; esac
  # DOS names are case-insensitive: a user's "pnx.prm" counts as PNX.PRM.
  if ! ls "$play" | grep -qixF -- "$name"; then
    cp -p "$f" "$play/$name"
  fi
done
