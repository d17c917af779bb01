#!/usr/bin/env bash
# The ticker as a screen reader sees it: the real ticker on a private Xvfb display and a private
# session bus with its own accessibility bus, looked at through AT-SPI. The strip window and its
# named buttons, the strip's list of headlines, then a second start with --command headlines that
# hands the command to the running ticker, ends with status 0, and leaves the Headlines menu open.
#
#   run-accessibility.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own python, which has the AT-SPI bindings (python3-pyatspi), whatever python is first on PATH.
. "$here/e2e-common.sh"

exe=$1 share=$2 site=$4
e2e_begin "$3" accessibility

e2e_make_home "$share" "$site"
e2e_preseed_language
e2e_start_display
e2e_start_session_bus
# The accessibility bus of this session, as a desktop session starts it (nothing is activated on
# the private session bus by itself).
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/$name-atspi.log" 2>&1 &
pids+=("$!")
e2e_wait_for 10 dbus-send --session --dest=org.a11y.Bus --type=method_call --print-reply /org/a11y/bus \
  org.a11y.Bus.GetAddress || e2e_fail "the accessibility bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

e2e_start_ticker "$exe"
e2e_answer_first_run 60
e2e_wait_for_log "ticker window shown" 30
e2e_wait_for_log "displayState -> \"Displaying_Cache\"" 30

"$here/atspi-look.py" tree >"$out/$name-tree.txt" 2>&1 || true
"$here/atspi-look.py" check-strip || { cat "$out/$name-tree.txt"; e2e_fail "the strip as a screen reader sees it"; }

"$here/atspi-look.py" check-menu "$exe" || e2e_fail "the Headlines menu as a screen reader sees it"
e2e_wait_for_log "request from a second start: \"command headlines\"" 5 || e2e_fail "the command did not reach the ticker"
e2e_screenshot headlines-menu

# A word that is not a command is refused by the second start itself, with status 2.
status=0
"$exe" --command shutdown >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || e2e_fail "a wrong command word ended with status $status, not 2"
kill -0 "$ticker" 2>/dev/null || e2e_fail "the ticker ended"
echo "PASS"
