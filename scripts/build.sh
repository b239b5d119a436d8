#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [<build-dir>] [extra cmake arguments...]
# The build tree is build/ at the top of the repository unless a folder is given first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
    -h | --help)
        echo "usage: $0 [<build-dir>] [extra cmake arguments...]   (default build dir: $root/build)"
        exit 0
        ;;
    "" | -*)
        build_dir=$root/build
        ;;
    *)
        build_dir=$1
        shift
        ;;
esac
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" --parallel
