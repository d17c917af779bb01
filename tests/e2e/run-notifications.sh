#!/usr/bin/env bash
# News that speaks up, with the real ticker against the sample service: a private session bus with
# a stand-in notification service, the user's alert and mute words set. The flash news and the
# headline with an alert word each reach the desktop once; a muted headline leaves the strip; the
# flash news bubble's action opens its first link through the opener.
#
#   run-notifications.sh ZAVNEWS_EXE SERVICE_EXE NOTIFICATION_SERVICE_EXE SHARE_DIR OUT_DIR
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 service=$2 notifications=$3 share=$4
e2e_begin "$5" notifications

rm -f "$out/$name-opened.txt"
e2e_stand_in_opener "$out/$name-opened.txt"
e2e_start_service "$service" "$share/sample-service"
e2e_make_home "$share" "$work/site.ini"
mkdir -p "$XDG_CONFIG_HOME/zavnews"
# Quoted: QSettings reads a bare comma as a list.
cat >"$XDG_CONFIG_HOME/zavnews/settings.ini" <<'INI'
[Settings]
SelectedLanguage=english
NotifyAlerts=yes
AlertWords="ferry, عبارات"
MuteWords="observatory, مرصد"
INI
e2e_start_display
e2e_start_session_bus

# The desktop's side of the stand-in takes requests from this pipe.
mkfifo "$work/desktop"
exec 3<>"$work/desktop"
bubbles="$out/$name-bubbles.txt"
"$notifications" <&3 >"$bubbles" 2>&1 &
pids+=("$!")
e2e_wait_for 10 grep -q "service ready" "$bubbles" || e2e_fail "the stand-in notification service did not start"

e2e_start_ticker "$exe"
e2e_answer_first_run 40
e2e_wait_for_log "displayState -> \"SetupTicker_Completed\"" 40 || e2e_fail "no live strip"
e2e_wait_for_log "flash news popup shown" 30 || e2e_fail "no flash news"
e2e_wait_for 10 grep -q "| Sample service |" "$bubbles" || e2e_fail "no bubble for the flash news: $(cat "$bubbles")"
e2e_wait_for 10 grep -qiE "ferry|عب" "$bubbles" || e2e_fail "no bubble for the alert headline: $(cat "$bubbles")"
sleep 2 # anything sent twice would be here by now
cat "$bubbles"
[ "$(grep -c '| Sample service |' "$bubbles")" -eq 1 ] || e2e_fail "the flash news was sent more than once"
alerts=$(grep -ciE "ferry|عب" "$bubbles")
[ "$alerts" -eq 1 ] || e2e_fail "the alert headline was sent $alerts times"
grep -qiE "observatory|مرصد" "$bubbles" && e2e_fail "a muted headline was sent"
grep -qF "alert headline notified" "$out/$name.log" || e2e_fail "the log does not say what was notified"

# The user clicks the flash news bubble.
id=$(sed -n 's/^notify \([0-9]*\): .*| Sample service |.*/\1/p' "$bubbles" | head -1)
echo "action $id default" >&3
e2e_wait_for 10 grep -q "flash-sample.html" "$out/$name-opened.txt" || e2e_fail "the bubble's action opened nothing"
[ "$(wc -l <"$out/$name-opened.txt")" -eq 1 ] || e2e_fail "the bubble opened more than its first link: $(cat "$out/$name-opened.txt")"
e2e_screenshot
echo "PASS"
