#!/bin/sh
# Installs the build and test dependencies on a Debian machine when any is missing.
set -e
PKGS="cmake ninja-build g++ tcl-dev libedit-dev libgtest-dev libbenchmark-dev"
missing=""
for p in $PKGS; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
$SUDO apt-get install -y $missing
