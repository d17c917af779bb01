#!/usr/bin/env bash
# Runs a test program on a private Xvfb display, which goes away with the run.
#
#   run-under-xvfb.sh PROGRAM [ARG...]
set -euo pipefail

xvfb=""
runtime=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# Other runs pick displays from the same range at the same time: a display is ours only once its
# lock file holds our server's pid; when another server won it, ours has ended and the next is tried.
display=""
for n in $(seq 200 260); do
  [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] || continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    kill -0 "$xvfb" 2>/dev/null || break
    if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb" ]; then
      display=":$n"; break
    fi
    sleep 0.1
  done
  [ -z "$display" ] || break
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
[ -n "$display" ] || { echo "no private X display could be started"; cat "$runtime/xvfb.log" 2>/dev/null; exit 1; }

export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
# Qt and the X libraries keep a few allocations until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$@"
