#!/usr/bin/env bash
# The pointer on the strip, end to end: the real ticker against the sample news service on a
# private Xvfb. The pointer (xdotool) is walked along the row until a headline stops it; the
# strip must stand still with the description popup below it at the pointer, a click must hand
# the headline's tracking address to xdg-open (a stand-in first on PATH records it), and moving
# away must hide the popup and set the row going again. Screenshots are kept.
#
#   run-pointer.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR
set -euo pipefail
exe=$1 service=$2 share=$3 out=$4
name=pointer
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -30 "$out/$name.log" 2>/dev/null || true; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/bootstrap installs it)"

"$service" --port 0 --root "$share/sample-service" --log "$out/$name-service.log" >"$work/service.out" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/service.out" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the sample service did not start"
cat >"$work/site.ini" <<INI
[Site]
PrimaryServer=http://127.0.0.1:$port/
SecondaryServer=http://127.0.0.1:$port/
ProbeTarget1=http://127.0.0.1:$port/
ProbeTarget2=http://127.0.0.1:$port/
INI

# The stand-in browser: records what it was asked to open.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
SH
chmod +x "$work/bin/xdg-open"

mkdir -p "$work"/{home,config,data,machine,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" ZAVNEWS_MACHINE_DIR="$work/machine" ZAVNEWS_DATA_DIR="$share"
export ZAVNEWS_SITE="$work/site.ini" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zavnews.*=true"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" PATH="$work/bin:$PATH"
unset BROWSER DEFAULT_BROWSER
# The interface language was chosen on an earlier run.
mkdir -p "$XDG_CONFIG_HOME/zavnews"
printf '[Settings]\nSelectedLanguage=english\n' >"$XDG_CONFIG_HOME/zavnews/settings.ini"

. "$(cd "$(dirname "$0")" && pwd)/../support/private-xvfb.sh"
start_private_xvfb "$out/$name-xvfb.log" || fail "no private X display could be started"
pids+=("$xvfb_pid")
export DISPLAY="$display"
xdotool mousemove 640 600

"$exe" >"$out/$name.log" 2>&1 &
ticker=$!
pids=("$ticker" "${pids[@]}")
# The default-news question of the first configuration is answered with "Last Seen".
"$(cd "$(dirname "$0")" && pwd)/../../scripts/answer-first-run" 30 >"$out/$name-answers.log" 2>&1 &
pids+=($!)

for _ in $(seq 150); do
  grep -qF 'displayState -> "SetupTicker_Completed"' "$out/$name.log" && break
  kill -0 "$ticker" 2>/dev/null || fail "the ticker ended early"
  sleep 0.2
done
grep -qF 'displayState -> "SetupTicker_Completed"' "$out/$name.log" || fail "the strip was not built"
# Let the row fill the view.
sleep 8

strip() { import -display "$display" -window root -crop 800x28+200+1 "$1"; }
changed() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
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
[ -n "$x" ] || fail "no headline stopped under the pointer"
echo "a headline holds the pointer at x $x"
sleep 0.3
grep -F 'window shown: "QuarraNews description"' "$out/$name.log" | tail -1

# The popup is below the strip, its left 150 pixels left of the pointer.
line=$(grep -F 'window shown: "QuarraNews description"' "$out/$name.log" | tail -1)
expected="QRect($(( x - 150 )),30 354x135)"
case "$line" in *"$expected"*) ;; *) fail "the popup is not at $expected: $line" ;; esac

strip "$work/a.png"; sleep 0.5; strip "$work/b.png"
held=$(changed "$work/a.png" "$work/b.png")
echo "strip pixels changed in half a second while held: $held"
[ "${held%%.*}" -eq 0 ] 2>/dev/null || fail "the strip moved under the pointer ($held pixels)"
import -display "$display" -window root "$out/$name-popup.png"
echo "screenshot: $out/$name-popup.png"

xdotool click 1
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ -s "$work/opened" ] || fail "xdg-open was not called"
opened=$(head -1 "$work/opened")
echo "xdg-open was asked to open: $opened"
# A headline's tracking address; the one sample headline without one opens its link.
case "$opened" in
  "http://127.0.0.1:$port/quarranews/redirect/en-world-"*.html) ;;
  "https://zavnews.example/sample/en-world-03.html") ;;
  *) fail "not a headline's address: $opened" ;;
esac

xdotool mousemove 640 600
for _ in $(seq 30); do
  grep -qF 'window hidden: "QuarraNews description"' "$out/$name.log" && break
  sleep 0.1
done
grep -qF 'window hidden: "QuarraNews description"' "$out/$name.log" || fail "the popup stayed"
strip "$work/c.png"; sleep 0.5; strip "$work/d.png"
moved=$(changed "$work/c.png" "$work/d.png")
echo "strip pixels changed in half a second after moving away: $moved"
[ "${moved%%.*}" -gt 200 ] 2>/dev/null || fail "the row did not move again ($moved pixels)"
echo "PASS"
