#!/usr/bin/env bash
# A first run from an empty home on a private Xvfb display: the interface language question comes
# first, Arabic is chosen with the keyboard (XTest), the choice is stored, the splash counts down in
# Arabic and the strip, its menu and its hints come up in Arabic, laid out right to left.
# Screenshots of the question, the splash, the strip, its open menu and a hint are kept in OUT_DIR.
#
#   run-first-run-arabic.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 share=$2 site=$4
e2e_begin "$3" first-run-arabic

e2e_make_home "$share" "$site"
e2e_start_display
log="$out/$name.log"
status=0
fail() { echo "FAIL: $*"; status=1; }

e2e_start_ticker "$exe"

if ! timeout 20 xdotool search --sync --onlyvisible --name '^QuarraNews User Interface$' >/dev/null; then
  echo "the language question did not come up"; tail -20 "$log"; exit 1
fi
sleep 0.5
e2e_screenshot 1-language-dialog
grep -q "welcome splash shown" "$log" && fail "the splash came before the language question"

# Arabic is the second entry of the shipped list.
"$e2e_here/../../scripts/answer-first-run" 5 1
sleep 1
e2e_screenshot 2-splash
grep -qF 'interface language chosen: "arabic"' "$log" || fail "Arabic was not chosen"
grep -q '^SelectedLanguage=arabic$' "$XDG_CONFIG_HOME/zavnews/settings.ini" || fail "SelectedLanguage is not stored"

e2e_wait_for_log "ticker window shown" 10 || fail "the ticker window did not come up"
sleep 3
e2e_screenshot 3-strip

# The strip's menu, opened at its drop button (the left end of the strip).
xdotool mousemove 12 14 click 1
sleep 1
e2e_screenshot 4-menu

# A control hint, shown by resting the pointer on the close button at the right end of the strip.
xdotool key Escape
xdotool mousemove 1027 14
sleep 2
e2e_screenshot 5-hint

grep -qF 'labels loaded from' "$log" || fail "the Arabic labels were not loaded"
grep -qF 'layout direction -> right to left' "$log" || fail "the layout did not turn right to left"
grep -q '^MsgAlreadyRunning=زاف نيوز يعمل بالفعل$' "$XDG_CONFIG_HOME/zavnews/settings.ini" ||
  fail "the early messages are not stored in Arabic"
kill -0 "$ticker" 2>/dev/null || fail "the ticker ended early"
[ $status -eq 0 ] || tail -40 "$log"
exit $status
