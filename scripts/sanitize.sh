#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer and runs the concurrency tests, then builds them with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test (unit, GUI and host) under a
# virtual X display. Any sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh

echo "== ThreadSanitizer: concurrency tests"
buildPreset tsan VelbProcessorTests
build-tsan/VelbProcessorTests --gtest_color=no --gtest_filter='Concurrency.*'

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: every test"
buildPreset asan
mkdir -p build-asan/test-output
runTests() { xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan --output-on-failure --timeout 1800 "$@"; }
runTests -E VelbHostTests
# ASan's quarantine holds freed memory back on purpose, which the host tests' check of memory
# growth over a hundred instances would read as a leak; LeakSanitizer still reports real leaks.
ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=0:thread_local_quarantine_size_kb=0" runTests -R VelbHostTests
