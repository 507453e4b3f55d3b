#!/usr/bin/env bash
# Builds the VST3 plug-in and installs it into ~/.vst3 ("QEL VELB.vst3").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh VelbPlugin_VST3
echo "Installed: $HOME/.vst3/QEL VELB.vst3"
