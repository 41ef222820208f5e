#!/bin/sh
# Builds the model and runs the demo script.
set -e
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target ddr_w_queue
cd examples && ../build/entry/ddr_w_queue demo.tcl
