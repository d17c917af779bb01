#!/usr/bin/env bash
# Runs a test program on a private Xvfb display, which goes away with the run.
#
#   run-under-xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] PROGRAM [ARG...]
#
# --screen sizes the root window (1280x720x24 otherwise); a test that lays out monitors of its own
# needs room for them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private-xvfb.sh"

screen=1280x720x24
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi

xvfb_pid=""
runtime=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

start_private_xvfb "$runtime/xvfb.log" "$screen" ||
  { echo "no private X display could be started"; cat "$runtime/xvfb.log" 2>/dev/null; exit 1; }

export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
# Qt and the X libraries keep a few allocations until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$@"
