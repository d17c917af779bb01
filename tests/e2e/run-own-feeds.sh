#!/usr/bin/env bash
# The user's own feeds, end to end, with no news service set up: an OPML list of three local feeds
# (RSS, Atom, RDF) served on 127.0.0.1 is imported with --import-opml, the real ticker shows
# their headlines on the strip, a headline under the pointer opens its own address through
# xdg-open (a stand-in records it), and after a restart with the feeds' server gone every feed's
# headlines show again from the kept copies. Screenshots are kept.
#
#   run-own-feeds.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR FEEDS_DIR
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 service=$2 share=$3 feeds=$5
e2e_begin "$4" own-feeds

command -v xdotool >/dev/null || e2e_fail "xdotool is missing (scripts/bootstrap installs it)"

e2e_start_service "$service" "$share/sample-service" --feeds "$feeds"
service_pid=${pids[-1]}
# No news service: the site file names only the sites the connectivity probe asks.
cat >"$work/site.ini" <<INI
[Site]
ProbeTarget1=http://127.0.0.1:$port/
ProbeTarget2=http://127.0.0.1:$port/
INI
e2e_stand_in_opener "$work/opened"
e2e_make_home "$share" "$work/site.ini"
e2e_preseed_language
# The list another reader exported, imported with no ticker running: the start runs it and ends.
sed "s/PORT/$port/g" "$feeds/subscriptions.opml" >"$work/subscriptions.opml"
"$exe" --import-opml "$work/subscriptions.opml" >"$work/import.out" 2>&1 || { cat "$work/import.out"; e2e_fail "the import failed"; }
cat "$work/import.out"
grep -qF 'imported 3 feeds' "$work/import.out" || e2e_fail "not every feed was imported"
[ "$("$exe" --list-feeds | wc -l)" -eq 3 ] || e2e_fail "--list-feeds does not list the three feeds"
e2e_start_display
xdotool mousemove 640 600

headlines='own feeds shown: 6 headlines'
e2e_start_ticker "$exe"
e2e_wait_for_log 'no news service is set up' 30 || e2e_fail "the ticker did not start without a service"
e2e_wait_for_log "$headlines" 30 || e2e_fail "the three feeds' headlines did not reach the strip"
for feed in rss atom rdf; do
  grep -qF "GET /feeds/$feed.xml 200" "$out/$name-service.log" || e2e_fail "the $feed feed was not fetched"
done
! grep -qF 'config.xml' "$out/$name-service.log" || e2e_fail "a news service's configuration was asked for"
! grep -qF 'server-unavailable' "$out/$name.log" || e2e_fail "a server failure was shown"
sleep 4
e2e_screenshot online

# Walk the pointer along the strip until a headline holds it, then click it.
shown=$(grep -cF 'window shown: "QuarraNews description"' "$out/$name.log" || true)
x=""
for try in $(seq 1 60); do
  px=$(( 240 + (try * 37) % 800 ))
  xdotool mousemove "$px" 15
  sleep 0.4
  now=$(grep -cF 'window shown: "QuarraNews description"' "$out/$name.log" || true)
  if [ "$now" -gt "$shown" ]; then x=$px; break; fi
done
[ -n "$x" ] || e2e_fail "no headline stopped under the pointer"
e2e_screenshot popup
xdotool click 1
e2e_wait_for 5 test -s "$work/opened" || e2e_fail "xdg-open was not called"
opened=$(head -1 "$work/opened")
echo "xdg-open was asked to open: $opened"
case "$opened" in
  https://harbour.example/news/* | https://hills.example/posts/* | https://river.example/notes/*) ;;
  *) e2e_fail "not a feed item's address: $opened" ;;
esac
xdotool mousemove 640 600

# Restart with the feeds' server gone: every feed shows again from the kept copies.
kill "$ticker"
wait "$ticker" 2>/dev/null || true
kill "$service_pid"
wait "$service_pid" 2>/dev/null || true
e2e_start_ticker "$exe"
e2e_wait_for_log "$headlines" 30 || e2e_fail "the feeds' headlines did not show offline after a restart"
sleep 3
e2e_screenshot offline

# With the ticker running, a feed added from the command line is taken at once.
"$exe" --add-feed "http://127.0.0.1:$port/feeds/extra.xml" || e2e_fail "the running ticker did not take --add-feed"
e2e_wait_for_log 'own feeds: the subscriptions were read again: 4 feeds' 10 || e2e_fail "the running ticker did not read the list again"
[ "$("$exe" --list-feeds | wc -l)" -eq 4 ] || e2e_fail "the added feed is not listed"
echo "PASS"
