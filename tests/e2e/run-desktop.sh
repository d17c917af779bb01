#!/usr/bin/env bash
# The ticker on a private Xvfb with a window manager (openbox) and a tray host (trayer) that reserves
# the top edge: the strip docks below the tray's panel, its icon sits in the tray and opens the
# options menu, and the close button with its confirmation counts down and ends the program with
# status 0 within the closing time plus 2 s. Screenshots and the log stay in OUT_DIR.
#
#   run-desktop.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail

exe=$1 share=$2 out=$3 site=$4
name=desktop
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
# No desktop bus here: Qt uses the XEmbed tray that trayer offers.
unset DBUS_SESSION_BUS_ADDRESS

. "$(cd "$(dirname "$0")" && pwd)/../support/private-xvfb.sh"
start_private_xvfb "$out/$name-xvfb.log" || { echo "no private X display could be started"; exit 1; }
pids+=("$xvfb_pid")
export DISPLAY="$display"

fail() { echo "FAIL: $*"; tail -30 "$out/$name.log" 2>/dev/null || true; exit 1; }
shot() { import -display "$display" -window root "$out/$name-$1.png"; echo "screenshot: $out/$name-$1.png"; }
wait_for() { # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local until=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $until ]; do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

# A program now and then fails to open a display that has just come up: three tries each.
for attempt in 1 2 3; do
  openbox --sm-disable >"$out/$name-openbox.log" 2>&1 &
  pids+=("$!")
  wait_for 5 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" && break
  [ "$attempt" = 3 ] && fail "openbox did not start"
done
for attempt in 1 2 3; do
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
    --expand true --transparent false --tint 0x303030 >"$out/$name-trayer.log" 2>&1 &
  pids+=("$!")
  wait_for 5 xdotool search --class trayer && break
  [ "$attempt" = 3 ] && fail "trayer did not start"
done
# The ticker places itself by the panels it finds: wait until the window manager counts the tray's.
wait_for 20 bash -c "xprop -root _NET_WORKAREA | grep -q '= 0, 24,'" || fail "the tray panel reserves nothing"

"$exe" >"$out/$name.log" 2>&1 &
ticker=$!
pids=("$ticker" "${pids[@]}")
wait_for 20 grep -q 'displayState -> "Displaying_Cache"' "$out/$name.log" || fail "the ticker did not show its news"
sleep 1
# The strip is the wide window of that name; the tray icon's small window carries the name too.
strip="" trayicon=""
for w in $(xdotool search --onlyvisible --pid "$ticker" --name '^QuarraNews$'); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  if [ "$WIDTH" -gt 200 ] && [ "$HEIGHT" = 30 ]; then strip=$w; fi
  if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ] && [ "$Y" -lt 24 ]; then trayicon=$w; fi
done
[ -n "$strip" ] || fail "no strip window"
[ -n "$trayicon" ] || fail "no tray icon window"

# Docked below the tray's 24-pixel panel, full width, reserving down to its lower edge.
eval "$(xdotool getwindowgeometry --shell "$strip")"
echo "strip at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$Y" = 24 ] && [ "$HEIGHT" = 30 ] && [ "$WIDTH" = 1280 ] || fail "the strip is not docked below the tray panel"
strut=$(xprop -id "$strip" _NET_WM_STRUT_PARTIAL)
echo "$strut"
case "$strut" in *"= 0, 0, 54, 0,"*) ;; *) fail "unexpected strut: $strut" ;; esac
xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK || fail "the strip is no dock"
grep -q "tray icon shown" "$out/$name.log" || fail "no tray icon"
shot strip

# The tray icon's right button opens the options menu.
eval "$(xdotool getwindowgeometry --shell "$trayicon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_for 5 grep -q "options menu shown" "$out/$name.log" || fail "the tray icon did not open the options menu"
sleep 0.5
shot tray-menu
xdotool key Escape
wait_for 5 grep -q "options menu hidden" "$out/$name.log" || fail "the options menu did not close"

# The right button of the drop button opens it too.
eval "$(xdotool getwindowgeometry --shell "$strip")"
xdotool mousemove $((X + 14)) $((Y + 14)) click 3
sleep 0.7
shot drop-menu
xdotool key Escape
sleep 0.3

# Close: the button at the strip's right end, then "Yes".
xdotool mousemove $((X + WIDTH - 16)) $((Y + 15)) click 1
# The question is the one window of that name with a frame-sized height.
confirmation() {
  for w in $(xdotool search --onlyvisible --pid "$ticker" --name '^QuarraNews$'); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$HEIGHT" -gt 60 ] && echo "$w"
  done
  return 0
}
box=""
for _ in $(seq 25); do box=$(confirmation | tail -1); [ -n "$box" ] && break; sleep 0.2; done
[ -n "$box" ] || fail "no confirmation box"
sleep 0.5
shot confirm
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
confirmed=$SECONDS
wait_for 3 grep -q 'closeState -> "Closed"' "$out/$name.log" || fail "closing did not start"
sleep 1.2
shot countdown
status=0
wait_for 9 bash -c "! kill -0 $ticker" || fail "the ticker did not end within the closing time plus 2 s"
wait "$ticker" || status=$?
elapsed=$((SECONDS - confirmed))
echo "ended $elapsed s after the confirmation with status $status"
pids=("${pids[@]:1}")
[ "$status" = 0 ] || fail "exit status $status"
[ "$elapsed" -le 7 ] || fail "took $elapsed s"
echo "desktop run passed"
