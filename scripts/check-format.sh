#!/usr/bin/env bash
# Fails when a C++ source or header of ours drifts from .clang-format (Debian's clang-format 14);
# the drift is printed. Files git ignores (build folders) are not ours and are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' file; do
    [[ -f "$file" ]] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
