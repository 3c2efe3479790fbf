#!/usr/bin/env bash
# Builds Zorvik, puts it into a program folder and starts it.
#
#   ./run.sh [FOLDER]    (default: instance/)
#
# A new or empty folder gets the sample installation. In any other, only the program itself is replaced.
set -euo pipefail

folder=$(realpath -m "${1:-$(dirname "$0")/instance}")
source "$(dirname "$0")/scripts/common.sh"

install_packages
build release build Zorvik make-sample

if [[ ! -d $folder || -z $(ls -A "$folder") ]]; then
    build/bin/make-sample "$folder"
fi
install -m 755 build/bin/Zorvik "$folder/Zorvik"
exec "$folder/Zorvik"
