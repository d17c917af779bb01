#!/usr/bin/env bash
# Runs a test program on a private Xvfb display, which goes away with the run.
#
#   run-under-xvfb.sh PROGRAM [ARG...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private-xvfb.sh"

xvfb_pid=""
runtime=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

start_private_xvfb "$runtime/xvfb.log" ||
  { echo "no private X display could be started"; cat "$runtime/xvfb.log" 2>/dev/null; exit 1; }

export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
# Qt and the X libraries keep a few allocations until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$@"
