#!/usr/bin/env bash
# What CI runs, in this order: the format check; the Release build and every test (unit, GUI and
# host tests) under a virtual X display; the saved-state fuzzer for a minute; the concurrency tests
# under ThreadSanitizer; every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
echo "== Format"
scripts/check-format.sh
scripts/build.sh
mkdir -p build/test-output
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure --timeout 900
scripts/fuzz.sh 60
scripts/sanitize.sh
