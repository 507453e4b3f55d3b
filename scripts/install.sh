#!/usr/bin/env bash
# Builds the VST3 plug-in and installs it into the invoking user's ~/.vst3 ("QEL VELB.vst3"). Run it
# under your own account: set-up asks for sudo only to install packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh VelbPlugin_VST3
bundle="$HOME/.vst3/QEL VELB.vst3"
[[ -d "$bundle" ]] || { echo "install: the build did not copy the plug-in to $bundle" >&2; exit 1; }
echo "Installed: $bundle"
