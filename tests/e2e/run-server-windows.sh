#!/usr/bin/env bash
# The windows the service switches on, with the real ticker against the sample service on a
# private Xvfb, screenshots kept:
#   flash-archive  the flash news popup appears and fades; an archived day chosen from the strip
#                  menu shows that day's strip with the day in the caption;
#   update         a minor update is announced; Not Now lets the live strip come;
#   update-download  Download Updates saves the sample installer, not executable, hands it to the
#                  opener (a stand-in xdg-open that records what it is given) and the ticker ends;
#   update-fails   the installer is missing on the server: the message is dismissed, the ticker
#                  and the dialog stay, Not Now lets the live strip come.
#
#   run-server-windows.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR NAME MODE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 service=$2 share=$3 out=$4 name=$5 mode=$6
service_args=()
case "$mode" in update*) service_args=(--update minor) ;; esac

mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to SECONDS for a fixed text in the ticker's log.
wait_for_log() {
  local text=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$out/$name.log" && return 0
    sleep 0.1
  done
  echo "not in the log after ${seconds}s: $text"; tail -30 "$out/$name.log"; return 1
}

root="$share/sample-service"
if [ "$mode" = update-fails ]; then
  cp -r "$root" "$work/tree"
  rm -r "$work/tree/quarranews/live/installer"
  root="$work/tree"
fi
# The desktop's opener, replaced by one that only records what it is given.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$out/$name-opened.txt" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
rm -f "$out/$name-opened.txt"
# Made here: the background job opens it only when it runs, which may be after the first look.
: >"$work/service.out"
"$service" "${service_args[@]}" --port 0 --root "$root" --log "$out/$name-service.log" >"$work/service.out" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/service.out" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the sample service did not start"; cat "$work/service.out"; exit 1; }
cat >"$work/site.ini" <<INI
[Site]
PrimaryServer=http://127.0.0.1:$port/
SecondaryServer=http://127.0.0.1:$port/
ProbeTarget1=http://127.0.0.1:$port/
ProbeTarget2=http://127.0.0.1:$port/
INI

mkdir -p "$work"/{home,config,data,machine,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" ZAVNEWS_MACHINE_DIR="$work/machine" ZAVNEWS_DATA_DIR="$share"
export ZAVNEWS_SITE="$work/site.ini" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zavnews.*=true"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# The interface language was chosen on an earlier run.
mkdir -p "$XDG_CONFIG_HOME/zavnews"
printf '[Settings]\nSelectedLanguage=english\n' >"$XDG_CONFIG_HOME/zavnews/settings.ini"

. "$here/../support/private-xvfb.sh"
start_private_xvfb "$out/$name-xvfb.log" || { echo "no private X display could be started"; exit 1; }
pids+=("$xvfb_pid")
export DISPLAY="$display"

"$exe" >"$out/$name.log" 2>&1 &
ticker=$!
pids=("$ticker" "${pids[@]}")
# The default-news question of the first configuration is answered with "Last Seen".
"$here/../../scripts/answer-first-run" 30 >"$out/$name-answers.log" 2>&1 &
pids+=($!)

# Presses Return in the newest message box (titled like the strip, so the last one made).
dismiss_message() {
  sleep 0.5
  local box
  box=$(xdotool search --name '^QuarraNews$' | tail -1)
  xdotool windowfocus --sync "$box" key Return
}

case "$mode" in update*)
  wait_for_log "update dialog shown" 40
  sleep 0.5
  import -display "$display" -window root "$out/$name-update-dialog.png"
  dialog=$(xdotool search --name '^QuarraNews update$' | head -1)
  [ -n "$dialog" ] || { echo "no update dialog on the display"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  if [ "$mode" = update-download ]; then
    # Download Updates sits at the left of the bottom line.
    xdotool mousemove $((X + 60)) $((Y + 259)) click 1
    wait_for_log "installer download finished" 20
    dismiss_message
    for _ in $(seq 100); do kill -0 "$ticker" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$ticker" 2>/dev/null; then echo "the ticker did not close for the update"; exit 1; fi
    wait "$ticker" || { echo "the ticker ended with status $?"; exit 1; }
    installer="$work/machine/Quarra News/install/zavnews-sample-installer.txt"
    [ -f "$installer" ] || { echo "no installer at $installer"; exit 1; }
    [ ! -x "$installer" ] || { echo "the installer was made executable"; exit 1; }
    grep -qF "zavnews-sample-installer.txt" "$out/$name-opened.txt" 2>/dev/null ||
      { echo "the installer was not handed to xdg-open"; exit 1; }
    grep -qF "closing for the update" "$out/$name.log" || { echo "no close for the update"; exit 1; }
    exit 0
  fi
  if [ "$mode" = update-fails ]; then
    xdotool mousemove $((X + 60)) $((Y + 259)) click 1
    wait_for_log "update download failed" 20
    dismiss_message
    sleep 0.5
    kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended after the failure message"; exit 1; }
    xdotool search --name '^QuarraNews update$' >/dev/null || { echo "the update dialog is gone"; exit 1; }
    [ ! -e "$out/$name-opened.txt" ] || { echo "something was opened"; exit 1; }
  fi
  # Not Now sits at the right of the bottom line.
  xdotool mousemove $((X + 290)) $((Y + 259)) click 1
  wait_for_log 'update dialog closed: "NotNow"' 10
  wait_for_log 'statusKey -> "Running online From Server"' 30
  kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended after Not Now"; exit 1; }
  exit 0
  ;;
esac

# The flash news of the sample service shows after the first strip, stays 5 s and fades.
wait_for_log "flash news popup shown" 40
sleep 1
import -display "$display" -window root "$out/$name-flash.png"
popup=$(xdotool search --name '^QuarraNews flash news$' | head -1)
[ -n "$popup" ] || { echo "no flash news window on the display"; exit 1; }
wait_for_log "flash news popup closed" 15

# The strip menu: the drop button at the strip's left end, then Archives (third from the end).
xdotool mousemove 14 14 click 1
sleep 0.5
xdotool key Up Up Up Return
wait_for_log "archive dialog shown" 10
dialog=$(xdotool search --name '^QuarraNews archive$' | head -1)
[ -n "$dialog" ] || { echo "no archive dialog on the display"; exit 1; }
import -display "$display" -window root "$out/$name-archive-dialog.png"
# The calendar opens on yesterday; Return in it takes the day.
xdotool windowfocus --sync "$dialog" key Return
wait_for_log "archive day chosen:" 10
day=$(sed -n 's/.*archive day chosen: "\(..-..-....\)".*/\1/p' "$out/$name.log" | head -1)
wait_for_log 'statusKey -> "Running online Archive From Server"' 20
# A few seconds for the first headlines to scroll in.
sleep 8
import -display "$display" -window root "$out/$name-archive-strip.png"

status=0
kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended early"; status=1; }
grep -qF "archive menu of \"$day\"" "$out/$name.log" || { echo "no archive menu for $day"; status=1; }
dayPath=$(date -d "$(echo "$day" | awk -F- '{print $3"-"$2"-"$1}')" +%Y-%m-%d)
grep -qF "/quarranews/backup/$dayPath/live/config.xml" "$out/$name-service.log" ||
  { echo "the day's configuration was not asked for"; status=1; }
echo "archive day shown: $day"
[ $status -eq 0 ] || tail -40 "$out/$name.log"
exit $status
