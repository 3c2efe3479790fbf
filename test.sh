#!/usr/bin/env bash
# Builds everything optimised in build/ and runs all tests. Needs no display.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_packages
build release build
run_tests build
