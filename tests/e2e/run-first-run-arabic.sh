#!/usr/bin/env bash
# A first run from an empty home on a private Xvfb display: the interface language question comes
# first, Arabic is chosen with the keyboard (XTest), the choice is stored, the splash counts down in
# Arabic and the strip, its menu and its hints come up in Arabic, laid out right to left.
# Screenshots of the question, the splash, the strip, its open menu and a hint are kept in OUT_DIR.
#
#   run-first-run-arabic.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 share=$2 out=$3 site=$4
name=first-run-arabic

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

. "$here/../support/private-xvfb.sh"
start_private_xvfb "$out/$name-xvfb.log" || { echo "no private X display could be started"; exit 1; }
pids+=("$xvfb_pid")
export DISPLAY="$display"
log="$out/$name.log"
status=0
fail() { echo "FAIL: $*"; status=1; }

"$exe" >"$log" 2>&1 &
ticker=$!
pids=("$ticker" "${pids[@]}")

if ! timeout 20 xdotool search --sync --onlyvisible --name '^QuarraNews User Interface$' >/dev/null; then
  echo "the language question did not come up"; tail -20 "$log"; exit 1
fi
sleep 0.5
import -display "$display" -window root "$out/$name-1-language-dialog.png"
grep -q "welcome splash shown" "$log" && fail "the splash came before the language question"

# Arabic is the second entry of the shipped list.
"$here/../../scripts/answer-first-run" 5 1
sleep 1
import -display "$display" -window root "$out/$name-2-splash.png"
grep -qF 'interface language chosen: "arabic"' "$log" || fail "Arabic was not chosen"
grep -q '^SelectedLanguage=arabic$' "$XDG_CONFIG_HOME/zavnews/settings.ini" || fail "SelectedLanguage is not stored"

for _ in $(seq 100); do
  grep -q "ticker window shown" "$log" && break
  sleep 0.1
done
grep -q "ticker window shown" "$log" || fail "the ticker window did not come up"
sleep 3
import -display "$display" -window root "$out/$name-3-strip.png"

# The strip's menu, opened at its drop button (the left end of the strip).
xdotool mousemove 12 14 click 1
sleep 1
import -display "$display" -window root "$out/$name-4-menu.png"

# A control hint, shown by resting the pointer on the close button at the right end of the strip.
xdotool key Escape
xdotool mousemove 1027 14
sleep 2
import -display "$display" -window root "$out/$name-5-hint.png"

grep -qF 'labels loaded from' "$log" || fail "the Arabic labels were not loaded"
grep -qF 'layout direction -> right to left' "$log" || fail "the layout did not turn right to left"
grep -q '^MsgAlreadyRunning=زاف نيوز يعمل بالفعل$' "$XDG_CONFIG_HOME/zavnews/settings.ini" ||
  fail "the early messages are not stored in Arabic"
kill -0 "$ticker" 2>/dev/null || fail "the ticker ended early"
echo "screenshots: $out/$name-*.png"
[ $status -eq 0 ] || tail -40 "$log"
exit $status
