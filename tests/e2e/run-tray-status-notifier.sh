#!/usr/bin/env bash
# The tray icon where the desktop draws StatusNotifierItems (KDE, GNOME with AppIndicator): on a
# private Xvfb and a private session bus with a stand-in watcher, the ticker registers its item,
# whose properties show the tip "QuarraNews", an icon and the status Active, and whose exported
# menu is the options menu. SIGTERM ends the ticker with status 0 and takes the item off the bus.
#
#   run-tray-status-notifier.sh ZAVNEWS_EXE WATCHER_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail

. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 watcher=$2 share=$3 site=$5
e2e_begin "$4" tray-status-notifier

e2e_make_home "$share" "$site"
e2e_preseed_language
e2e_start_display
e2e_start_session_bus

# Qt looks for the watcher once, when the icon is first asked for: it is there before the ticker.
: >"$out/$name-watcher.log"
"$watcher" >"$out/$name-watcher.log" 2>&1 &
pids+=("$!")
e2e_wait_for 5 grep -q '^watcher ready$' "$out/$name-watcher.log" || { cat "$out/$name-watcher.log"; e2e_fail "the watcher did not start"; }

e2e_start_ticker "$exe"
e2e_wait_for_log "tray icon shown" 20 || e2e_fail "no tray icon"
# The check marks are those of the settled start-up.
e2e_wait_for_log 'displayState -> "Displaying_Cache"' 20 || e2e_fail "the ticker did not show its news"
e2e_wait_for 10 grep -q '^item registered: ' "$out/$name-watcher.log" || e2e_fail "no item registered with the watcher"
item=$(sed -n 's/^item registered: //p' "$out/$name-watcher.log" | head -1)
echo "item: $item"
# A bus name, whose item has the usual object path, or a bus name with the object's path.
service=${item%%/*} object=/StatusNotifierItem
[ "$service" = "$item" ] || object=/${item#*/}
[ -n "$service" ] || e2e_fail "the item names no bus name: $item"

# One value of the item, in gdbus's notation.
property() {
  gdbus call --session --dest "$service" --object-path "$object" --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierItem "$1"
}
status=$(property Status) || e2e_fail "the item has no Status"
tooltip=$(property ToolTip) || e2e_fail "the item has no ToolTip"
iconname=$(property IconName) || e2e_fail "the item has no IconName"
# Only how many bytes the pixmaps hold: the listing of the pixels is long.
pixmap_bytes=$(property IconPixmap | { grep -o '0x[0-9a-f][0-9a-f]' || true; } | wc -l)
menu=$(property Menu) || e2e_fail "the item has no Menu"
echo "Status: $status"
echo "ToolTip: $tooltip"
echo "IconName: $iconname; IconPixmap: $pixmap_bytes bytes"
echo "Menu: $menu"
[ "$status" = "(<'Active'>,)" ] || e2e_fail "the item is not Active: $status"
case "$tooltip" in *"'QuarraNews'"*) ;; *) e2e_fail "the tip does not say QuarraNews: $tooltip" ;; esac
[ "$pixmap_bytes" -gt 0 ] || [ "$iconname" != "(<''>,)" ] || e2e_fail "the item has no icon"
menu_path=$(sed -n "s/^(<objectpath '\(.*\)'>,)\$/\1/p" <<<"$menu")
if [ -z "$menu_path" ] || [ "$menu_path" = / ]; then e2e_fail "the item exports no menu: $menu"; fi

# The options menu as the desktop reads it: the top level in order, one "ID TEXT" line per entry,
# a separator as "-", a check item with its mark.
menu_entries() {
  gdbus call --session --dest "$service" --object-path "$menu_path" --method com.canonical.dbusmenu.GetLayout \
    0 1 "[]" >"$work/layout.txt" || return 1
  cp "$work/layout.txt" "$out/$name-menu.txt"
  grep -oE "<\([0-9]+, \{[^}]*\}" "$work/layout.txt" | sed -E \
    -e "s/^<\(([0-9]+), \{(.*)\}\$/\1 \2/" \
    -e "s/^([0-9]+) .*'type': <'separator'>.*/\1 -/" \
    -e "s/^([0-9]+) .*'label': <'([^']*)'>.*'toggle-state': <1>.*/\1 \2 [x]/" \
    -e "s/^([0-9]+) .*'label': <'([^']*)'>.*'toggle-state': <0>.*/\1 \2 [ ]/" \
    -e "s/^([0-9]+) .*'label': <'([^']*)'>.*/\1 \2/"
}
entries=$(menu_entries) || e2e_fail "the item's menu cannot be read"
shown=$(cut -d' ' -f2- <<<"$entries" | paste -sd '|')
echo "menu: $shown"
expected="Settings|Hide QuarraNews|Always On Top [x]|Sound Alerts [x]|-|Docked Up [x]|Docked Down [ ]|-"
expected+="|Tell A Friend|About QuarraNews|Help|Language|-|Close"
# The way in without a pointer: the row's headlines and the main commands.
expected+="|-|Headlines"
[ "$shown" = "$expected" ] || e2e_fail "the item's menu is not the options menu: $shown"

# Opened and clicked on the desktop's side: the ticker's menu opens, "Always On Top" runs its command
# and the mark the desktop shows follows.
menu_event() {
  gdbus call --session --dest "$service" --object-path "$menu_path" --method com.canonical.dbusmenu.Event \
    "$1" "$2" "<int32 0>" 0 >/dev/null
}
# A host asks before it shows a menu (the "opened" event only tells); "closed" is the end of it.
gdbus call --session --dest "$service" --object-path "$menu_path" --method com.canonical.dbusmenu.AboutToShow 0 \
  >/dev/null || e2e_fail "the menu did not take AboutToShow"
e2e_wait_for_log "options menu shown" 5 || e2e_fail "opening the item's menu did not open the options menu"
on_top=$(sed -n 's/^\([0-9]*\) Always On Top .*/\1/p' <<<"$entries")
menu_event "$on_top" clicked || e2e_fail "the menu did not take the click"
e2e_wait_for_log "strip sent to the bottom" 5 || e2e_fail "Always On Top from the item's menu did nothing"
unmarked=""
for _ in $(seq 25); do
  if menu_entries | grep -qx "$on_top Always On Top \[ \]"; then unmarked=yes; break; fi
  sleep 0.2
done
[ -n "$unmarked" ] || e2e_fail "the mark of Always On Top did not follow: $(menu_entries | paste -sd '|')"
menu_event 0 closed || e2e_fail "the menu did not take the closed event"
e2e_wait_for_log "options menu hidden" 5 || e2e_fail "closing the item's menu did not close the options menu"

# SIGTERM: the ticker ends with status 0 and its item leaves the watcher and the bus.
kill -TERM "$ticker"
e2e_wait_for 10 bash -c "! kill -0 $ticker" || e2e_fail "the ticker did not end within 10 s of SIGTERM"
code=0
wait "$ticker" || code=$?
pids=("${pids[@]:1}")
echo "ended with status $code"
[ "$code" = 0 ] || e2e_fail "exit status $code"
grep -q "tray icon removed" "$out/$name.log" || e2e_fail "the ticker did not take its icon away"
e2e_wait_for 5 grep -qxF "item unregistered: $item" "$out/$name-watcher.log" || e2e_fail "the item stayed with the watcher"
owned=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner "$service")
[ "$owned" = "(false,)" ] || e2e_fail "$service still has an owner: $owned"
echo "status notifier run passed"
