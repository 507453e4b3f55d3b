#!/usr/bin/env bash
# Builds the state fuzzer with clang (the "fuzz" preset) and runs it for the given number of
# seconds (60 without an argument), starting from the committed saved states in fuzz/corpus.
# New inputs go to a temporary folder; a crashing input is kept in build-fuzz/artifacts/ and its
# report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh
seconds=${1:-60}

echo "== State fuzzer, ${seconds} s"
buildPreset fuzz VelbStateFuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" build-fuzz/artifacts

if ! build-fuzz/VelbStateFuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/ "$work/corpus" fuzz/corpus >"$work/log" 2>&1; then
    grep -vE "^#[0-9]+ +(NEW|REDUCE|pulse)|NEW_FUNC" "$work/log" | tail -n 120
    exit 1
fi
grep -E "^(Done|stat::)" "$work/log"
