#!/usr/bin/env bash
# Runs the hover-to-popup benchmark on a private Xvfb display.
#
#   bench/pointer/run-hover-bench.sh [build dir]      (default: build-ticker-rel)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-ticker-rel}
exe="$build/bin/zavnews_bench_hover"
[ -x "$exe" ] || { echo "run-hover-bench: build zavnews_bench_hover first: cmake --build $build --target zavnews_bench_hover" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../../tests/support/private-xvfb.sh"
start_private_xvfb "$work/xvfb.log" || { echo "run-hover-bench: no private X display" >&2; exit 1; }
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$exe" "${@:2}"
