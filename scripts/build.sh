#!/usr/bin/env bash
# Configures and builds the project in build/ (Release). Extra arguments name the targets to build;
# without any, everything is built. Used by install.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

juceDir=$(scripts/setup.sh | tail -n 1)
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# Relative paths let a fresh clone in another folder reuse the cached objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
ccache --max-size=5G >/dev/null 2>&1 || true

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELB_JUCE_DIR="$juceDir" >/dev/null

if (($#)); then
    cmake --build build --target "$@"
else
    cmake --build build
fi
