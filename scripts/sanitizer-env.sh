# Sourced by the sanitizer and fuzzing scripts: the JUCE folder, the compiler cache, and runtime
# options that make every sanitizer report fatal (the process aborts, so its test fails).
# Suppressions cover JUCE's own frames only; each line in sanitizers/ gives its reason.
juceDir=$(scripts/setup.sh | tail -n 1)
export VELB_JUCE_DIR="$juceDir"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# These builds keep debug information for readable reports; relative paths let a fresh clone in
# another folder reuse the cached objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
ccache --max-size=5G >/dev/null 2>&1 || true

supp="$PWD/sanitizers"
export ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"

# Configures the named preset and builds the given targets (all without any), printing only the
# errors. Build steps that run a sanitized program (the bundle's manifest helper) fail it too.
buildPreset() {
    local preset=$1
    shift
    local targets=() log
    (($#)) && targets=(--target "$@")
    log=$(mktemp)
    cmake --preset "$preset" >"$log" 2>&1 || { cat "$log"; rm -f "$log"; return 1; }
    if ! cmake --build "build-$preset" "${targets[@]}" >"$log" 2>&1; then
        grep -E "error|FAILED|Sanitizer|runtime error" "$log" | head -n 60
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
