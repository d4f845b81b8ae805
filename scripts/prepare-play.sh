#!/usr/bin/env bash
# Prepares a play folder for one side from the build's sample exercise:
#   prepare-play.sh BUILD FOLDER [instructor|management|union]
# The instructor's folder gets the whole kit; a team's folder what its team
# disk would hold, with the side's parameter file as PNX.PRM. Files the
# folder already has (compared without regard to case) are never overwritten.
set -euo pipefail
build=$1 play=$2 side=${3:-instructor}
exec "$build/src/shell/pnx" --setup "$play" --side "$side" >/dev/null
