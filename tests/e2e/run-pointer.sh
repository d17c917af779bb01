#!/usr/bin/env bash
# The pointer on the strip, end to end: the real ticker against the sample news service on a
# private Xvfb. The pointer (xdotool) is walked along the row until a headline stops it; the
# strip must stand still with the description popup below it at the pointer, a click must hand
# the headline's tracking address to xdg-open (a stand-in first on PATH records it), and moving
# away must hide the popup and set the row going again. Screenshots are kept.
#
#   run-pointer.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 service=$2 share=$3
e2e_begin "$4" pointer

command -v xdotool >/dev/null || e2e_fail "xdotool is missing (scripts/bootstrap installs it)"

e2e_start_service "$service" "$share/sample-service"
# The stand-in browser: records what it was asked to open.
e2e_stand_in_opener "$work/opened"
e2e_make_home "$share" "$work/site.ini"
e2e_preseed_language
e2e_start_display
xdotool mousemove 640 600

e2e_start_ticker "$exe"
e2e_answer_first_run 30

e2e_wait_for_log 'displayState -> "SetupTicker_Completed"' 30
# Let the row fill the view.
sleep 8

shown=$(grep -cF 'window shown: "QuarraNews description"' "$out/$name.log" || true)

# Walk the pointer along the strip until a headline holds it.
x=""
for try in $(seq 1 60); do
  px=$(( 240 + (try * 37) % 800 ))
  xdotool mousemove "$px" 15
  sleep 0.4
  now=$(grep -cF 'window shown: "QuarraNews description"' "$out/$name.log" || true)
  if [ "$now" -gt "$shown" ]; then x=$px; break; fi
done
[ -n "$x" ] || e2e_fail "no headline stopped under the pointer"
echo "a headline holds the pointer at x $x"
sleep 0.3
grep -F 'window shown: "QuarraNews description"' "$out/$name.log" | tail -1

# The popup is below the strip, its left 150 pixels left of the pointer.
line=$(grep -F 'window shown: "QuarraNews description"' "$out/$name.log" | tail -1)
expected="QRect($(( x - 150 )),30 354x135)"
case "$line" in *"$expected"*) ;; *) e2e_fail "the popup is not at $expected: $line" ;; esac

e2e_row_change
held=$row_changed
echo "strip pixels changed in half a second while held: $held"
[ "${held%%.*}" -eq 0 ] 2>/dev/null || e2e_fail "the strip moved under the pointer ($held pixels)"
e2e_screenshot popup

xdotool click 1
e2e_wait_for 5 test -s "$work/opened" || e2e_fail "xdg-open was not called"
opened=$(head -1 "$work/opened")
echo "xdg-open was asked to open: $opened"
# A headline's tracking address; the one sample headline without one opens its link.
case "$opened" in
  "http://127.0.0.1:$port/quarranews/redirect/en-world-"*.html) ;;
  "https://zavnews.example/sample/en-world-03.html") ;;
  *) e2e_fail "not a headline's address: $opened" ;;
esac

xdotool mousemove 640 600
e2e_wait_for_log 'window hidden: "QuarraNews description"' 3
e2e_row_change
moved=$row_changed
echo "strip pixels changed in half a second after moving away: $moved"
[ "${moved%%.*}" -gt 200 ] 2>/dev/null || e2e_fail "the row did not move again ($moved pixels)"
echo "PASS"
