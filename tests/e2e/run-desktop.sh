#!/usr/bin/env bash
# The ticker on a private Xvfb with a window manager (openbox) and a tray host (trayer) that reserves
# the top edge: the strip docks below the tray's panel, its icon sits in the tray and opens the
# options menu, and the close button with its confirmation counts down and ends the program with
# status 0 within the closing time plus 2 s. Screenshots and the log stay in OUT_DIR.
#
#   run-desktop.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail

. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 share=$2 site=$4
e2e_begin "$3" desktop

e2e_make_home "$share" "$site"
e2e_preseed_language
# No desktop bus here: Qt uses the XEmbed tray that trayer offers.
unset DBUS_SESSION_BUS_ADDRESS
e2e_start_display

# A program now and then fails to open a display that has just come up: three tries each.
for attempt in 1 2 3; do
  openbox --sm-disable >"$out/$name-openbox.log" 2>&1 &
  pids+=("$!")
  e2e_wait_for 5 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" && break
  [ "$attempt" = 3 ] && e2e_fail "openbox did not start"
done
for attempt in 1 2 3; do
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
    --expand true --transparent false --tint 0x303030 >"$out/$name-trayer.log" 2>&1 &
  pids+=("$!")
  e2e_wait_for 5 xdotool search --class trayer && break
  [ "$attempt" = 3 ] && e2e_fail "trayer did not start"
done
# The ticker places itself by the panels it finds: wait until the window manager counts the tray's.
e2e_wait_for 20 bash -c "xprop -root _NET_WORKAREA | grep -q '= 0, 24,'" || e2e_fail "the tray panel reserves nothing"

e2e_start_ticker "$exe"
e2e_wait_for 20 grep -q 'displayState -> "Displaying_Cache"' "$out/$name.log" || e2e_fail "the ticker did not show its news"
sleep 1
# The strip is the wide window of that name; the tray icon's small window carries the name too.
strip="" trayicon=""
for w in $(xdotool search --onlyvisible --pid "$ticker" --name '^QuarraNews$'); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  if [ "$WIDTH" -gt 200 ] && [ "$HEIGHT" = 30 ]; then strip=$w; fi
  if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ] && [ "$Y" -lt 24 ]; then trayicon=$w; fi
done
[ -n "$strip" ] || e2e_fail "no strip window"
[ -n "$trayicon" ] || e2e_fail "no tray icon window"

# Docked below the tray's 24-pixel panel, full width, reserving down to its lower edge.
eval "$(xdotool getwindowgeometry --shell "$strip")"
echo "strip at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$Y" = 24 ] && [ "$HEIGHT" = 30 ] && [ "$WIDTH" = 1280 ] || e2e_fail "the strip is not docked below the tray panel"
strut=$(xprop -id "$strip" _NET_WM_STRUT_PARTIAL)
echo "$strut"
case "$strut" in *"= 0, 0, 54, 0,"*) ;; *) e2e_fail "unexpected strut: $strut" ;; esac
xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK || e2e_fail "the strip is no dock"
grep -q "tray icon shown" "$out/$name.log" || e2e_fail "no tray icon"
e2e_screenshot strip

# The tray icon's right button opens the options menu.
eval "$(xdotool getwindowgeometry --shell "$trayicon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
e2e_wait_for 5 grep -q "options menu shown" "$out/$name.log" || e2e_fail "the tray icon did not open the options menu"
sleep 0.5
e2e_screenshot tray-menu
xdotool key Escape
e2e_wait_for 5 grep -q "options menu hidden" "$out/$name.log" || e2e_fail "the options menu did not close"

# The right button of the drop button opens it too.
eval "$(xdotool getwindowgeometry --shell "$strip")"
xdotool mousemove $((X + 14)) $((Y + 14)) click 3
sleep 0.7
e2e_screenshot drop-menu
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
[ -n "$box" ] || e2e_fail "no confirmation box"
sleep 0.5
e2e_screenshot confirm
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
xdotool windowactivate --sync "$box" 2>/dev/null || true
# "Yes" by its key: Enter takes the answer that changes nothing.
xdotool key y
confirmed=$SECONDS
e2e_wait_for 3 grep -q 'closeState -> "Closed"' "$out/$name.log" || e2e_fail "closing did not start"
sleep 1.2
e2e_screenshot countdown
status=0
e2e_wait_for 9 bash -c "! kill -0 $ticker" || e2e_fail "the ticker did not end within the closing time plus 2 s"
wait "$ticker" || status=$?
elapsed=$((SECONDS - confirmed))
echo "ended $elapsed s after the confirmation with status $status"
pids=("${pids[@]:1}")
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$elapsed" -le 7 ] || e2e_fail "took $elapsed s"
echo "desktop run passed"
