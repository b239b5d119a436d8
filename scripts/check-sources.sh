#!/usr/bin/env bash
# Static checks of the sources that need no build: every include looks down the layers
# (scripts/check-layers.py), and every C++ file is formatted as .clang-format says.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

python3 scripts/check-layers.py src

find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 clang-format-14 --style=file --dry-run -Werror
