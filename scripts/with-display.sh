#!/usr/bin/env bash
# Runs a test program on the X display there is, or on a virtual one (Xvfb) where there is none, so
# that ctest and IDE test panels run the GUI and host tests outside scripts/test.sh too.
set -euo pipefail
if [[ -n "${DISPLAY:-}" ]]; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
