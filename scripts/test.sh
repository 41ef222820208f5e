#!/bin/sh
# Builds everything and runs all tests. Usage: scripts/test.sh [build-dir] [cmake args...]
set -e
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${1:-build}
[ $# -gt 0 ] && shift
cmake -S . -B "$BUILD" -G Ninja "$@"
cmake --build "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure --timeout 600 -j"$(nproc)"
