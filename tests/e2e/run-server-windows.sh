#!/usr/bin/env bash
# The windows the service switches on, with the real ticker against the sample service on a
# private Xvfb, screenshots kept:
#   flash-archive  the flash news popup appears and fades; an archived day chosen from the strip
#                  menu shows that day's strip with the day in the caption;
#   update         a minor update is announced; Not Now lets the live strip come;
#   update-download  Download Updates saves the sample installer (its SHA-256 checked) in the
#                  user's private cache folder, mode 0600, hands it to the opener (a stand-in
#                  xdg-open that records what it is given) and the ticker ends;
#   update-fails   the installer is missing on the server: the message is dismissed, the ticker
#                  and the dialog stay, Not Now lets the live strip come.
#
#   run-server-windows.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR NAME MODE
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 service=$2 share=$3 mode=$6
e2e_begin "$4" "$5"
service_args=()
case "$mode" in update*) service_args=(--update minor) ;; esac

root="$share/sample-service"
if [ "$mode" = update-fails ]; then
  cp -r "$root" "$work/tree"
  rm -r "$work/tree/quarranews/live/installer"
  root="$work/tree"
fi
# The desktop's opener, replaced by one that only records what it is given.
rm -f "$out/$name-opened.txt"
e2e_stand_in_opener "$out/$name-opened.txt"
e2e_start_service "$service" "$root" "${service_args[@]}"
e2e_make_home "$share" "$work/site.ini"
e2e_preseed_language
e2e_start_display
e2e_start_ticker "$exe"
e2e_answer_first_run 30

# Presses Return in the newest message box (titled like the strip, so the last one made).
dismiss_message() {
  sleep 0.5
  local box
  box=$(xdotool search --name '^QuarraNews$' | tail -1)
  xdotool windowfocus --sync "$box" key Return
}

case "$mode" in update*)
  e2e_wait_for_log "update dialog shown" 40
  sleep 0.5
  e2e_screenshot update-dialog
  dialog=$(xdotool search --name '^QuarraNews update$' | head -1)
  [ -n "$dialog" ] || { echo "no update dialog on the display"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  if [ "$mode" = update-download ]; then
    # Download Updates sits at the left of the bottom line.
    xdotool mousemove $((X + 60)) $((Y + 259)) click 1
    e2e_wait_for_log "installer download finished" 20
    dismiss_message
    for _ in $(seq 100); do kill -0 "$ticker" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$ticker" 2>/dev/null; then echo "the ticker did not close for the update"; exit 1; fi
    wait "$ticker" || { echo "the ticker ended with status $?"; exit 1; }
    installer="$XDG_CACHE_HOME/zavnews/install/zavnews-update.deb"
    [ -f "$installer" ] || { echo "no installer at $installer"; exit 1; }
    [ "$(stat -c %a "$installer")" = 600 ] || { echo "the installer is not mode 0600"; exit 1; }
    [ "$(stat -c %a "$(dirname "$installer")")" = 700 ] || { echo "the install folder is not mode 0700"; exit 1; }
    [ -z "$(ls -A "$work/machine/Quarra News/install" 2>/dev/null)" ] ||
      { echo "the installer went to the shared data folder"; exit 1; }
    grep -qF "zavnews-update.deb" "$out/$name-opened.txt" 2>/dev/null ||
      { echo "the installer was not handed to xdg-open"; exit 1; }
    grep -qF "closing for the update" "$out/$name.log" || { echo "no close for the update"; exit 1; }
    exit 0
  fi
  if [ "$mode" = update-fails ]; then
    xdotool mousemove $((X + 60)) $((Y + 259)) click 1
    e2e_wait_for_log "update download failed" 20
    dismiss_message
    sleep 0.5
    kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended after the failure message"; exit 1; }
    xdotool search --name '^QuarraNews update$' >/dev/null || { echo "the update dialog is gone"; exit 1; }
    [ ! -e "$out/$name-opened.txt" ] || { echo "something was opened"; exit 1; }
  fi
  # Not Now sits at the right of the bottom line.
  xdotool mousemove $((X + 290)) $((Y + 259)) click 1
  e2e_wait_for_log 'update dialog closed: "NotNow"' 10
  e2e_wait_for_log 'statusKey -> "Running online From Server"' 30
  kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended after Not Now"; exit 1; }
  exit 0
  ;;
esac

# The flash news of the sample service shows after the first strip, stays 5 s and fades.
e2e_wait_for_log "flash news popup shown" 40
sleep 1
e2e_screenshot flash
popup=$(xdotool search --name '^QuarraNews flash news$' | head -1)
[ -n "$popup" ] || { echo "no flash news window on the display"; exit 1; }
e2e_wait_for_log "flash news popup closed" 15

# The strip menu: the drop button at the strip's left end, then Archives (third from the end).
xdotool mousemove 14 14 click 1
sleep 0.5
xdotool key Up Up Up Return
e2e_wait_for_log "archive dialog shown" 10
dialog=$(xdotool search --name '^QuarraNews archive$' | head -1)
[ -n "$dialog" ] || { echo "no archive dialog on the display"; exit 1; }
e2e_screenshot archive-dialog
# The calendar opens on yesterday; Return in it takes the day.
xdotool windowfocus --sync "$dialog" key Return
e2e_wait_for_log "archive day chosen:" 10
day=$(sed -n 's/.*archive day chosen: "\(..-..-....\)".*/\1/p' "$out/$name.log" | head -1)
e2e_wait_for_log 'statusKey -> "Running online Archive From Server"' 20
# A few seconds for the first headlines to scroll in.
sleep 8
e2e_screenshot archive-strip

status=0
kill -0 "$ticker" 2>/dev/null || { echo "the ticker ended early"; status=1; }
grep -qF "archive menu of \"$day\"" "$out/$name.log" || { echo "no archive menu for $day"; status=1; }
dayPath=$(date -d "$(echo "$day" | awk -F- '{print $3"-"$2"-"$1}')" +%Y-%m-%d)
grep -qF "/quarranews/backup/$dayPath/live/config.xml" "$out/$name-service.log" ||
  { echo "the day's configuration was not asked for"; status=1; }
echo "archive day shown: $day"
[ $status -eq 0 ] || tail -40 "$out/$name.log"
exit $status
