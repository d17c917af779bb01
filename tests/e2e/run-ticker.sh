#!/usr/bin/env bash
# Runs the real ticker on a private Xvfb display in a throw-away home, keeps a screenshot and the
# log, and checks the log for the words given. Bounded: the ticker runs for SECONDS seconds.
#
#   run-ticker.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR NAME SECONDS SITE_FILE WORD...
#
# With ZAVNEWS_E2E_FILE_LIMIT_KB set, no file the ticker writes may grow past that many KiB.
set -euo pipefail

exe=$1 share=$2 out=$3 name=$4 seconds=$5 site=$6
shift 6

mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{home,config,data,machine,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" ZAVNEWS_MACHINE_DIR="$work/machine" ZAVNEWS_DATA_DIR="$share"
export ZAVNEWS_SITE="$site" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zavnews.*=true"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# The interface language was chosen on an earlier run (the first-run question has a test of its own).
mkdir -p "$XDG_CONFIG_HOME/zavnews"
printf '[Settings]\nSelectedLanguage=english\n' >"$XDG_CONFIG_HOME/zavnews/settings.ini"

. "$(cd "$(dirname "$0")" && pwd)/../support/private-xvfb.sh"
start_private_xvfb "$out/$name-xvfb.log" || { echo "no private X display could be started"; exit 1; }
pids+=("$xvfb_pid")
export DISPLAY="$display"

if [ -n "${ZAVNEWS_E2E_FILE_LIMIT_KB:-}" ]; then
  # The limit holds for the ticker alone; its log goes through a pipe, which no limit touches.
  ( ulimit -f "$ZAVNEWS_E2E_FILE_LIMIT_KB"; exec "$exe" ) > >(cat >"$out/$name.log") 2>&1 &
else
  "$exe" >"$out/$name.log" 2>&1 &
fi
ticker=$!
pids=("$ticker" "${pids[@]}")
# The default-news question of a first configuration is answered with "Last Seen".
"$(cd "$(dirname "$0")" && pwd)/../../scripts/answer-first-run" "$seconds" >"$out/$name-answers.log" 2>&1 &
pids+=($!)
sleep "$seconds"

if ! kill -0 "$ticker" 2>/dev/null; then
  echo "the ticker ended early:"; tail -20 "$out/$name.log"; exit 1
fi
import -display "$display" -window root "$out/$name.png"
echo "screenshot: $out/$name.png"

status=0
# The row scrolls: half a second later the middle of the strip (clear of the clock) has changed.
import -display "$display" -window root -crop 800x28+200+1 "$work/row-a.png"
sleep 0.5
import -display "$display" -window root -crop 800x28+200+1 "$work/row-b.png"
moved=$(compare -metric AE "$work/row-a.png" "$work/row-b.png" null: 2>&1 || true)
echo "row pixels changed in half a second: $moved"
if ! [ "${moved%%.*}" -gt 200 ] 2>/dev/null; then
  echo "the row did not move in half a second (pixels changed: $moved)"; status=1
fi
for word in "$@"; do
  if ! grep -qF -- "$word" "$out/$name.log"; then
    echo "missing in the log: $word"; status=1
  fi
done
[ $status -eq 0 ] || tail -40 "$out/$name.log"
exit $status
