#!/usr/bin/env bash
# Runs a command with a runtime folder (XDG_RUNTIME_DIR) when the caller has none, as a desktop
# login provides one: a fresh folder that only this user may enter (mode 0700), removed when the
# command ends. Without one, every program on the toolkit warns as it starts, and a warning in
# the output of the tests or the benchmarks should mean that something is wrong.
#   scripts/with-runtime-dir.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    exec "$@"
fi
runtime=$(mktemp -d "${TMPDIR:-/tmp}/runtime-$(id -u)-XXXXXX")
trap 'rm -rf "$runtime"' EXIT
chmod 0700 "$runtime"
XDG_RUNTIME_DIR=$runtime "$@"
