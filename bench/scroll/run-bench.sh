#!/usr/bin/env bash
# Side-by-side CPU cost of scrolling: zavnews and Debian's tickr under one private Xvfb server,
# both showing the same 60 headlines at the same speed (2 pixels every 25 ms, 80 pixels per
# second). Prints each program's share of one core over the same window and their ratio.
#
#   bench/scroll/run-bench.sh [build dir] [seconds]      (defaults: build-ticker-rel, 30)
#
# ZAVNEWS_BENCH_POINTER=over rests the pointer on zavnews's strip for the measured window (the row
# then holds still under it at the next item); by default it stays away from both windows.
#
# Needs Xvfb, python3, xdotool and tickr (apt-get install tickr); takes about seconds + 15 s.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build-ticker-rel}
seconds=${2:-30}
pointer=${ZAVNEWS_BENCH_POINTER:-away}
warmup=${ZAVNEWS_BENCH_WARMUP:-6}
items=60
width=1280

for tool in Xvfb python3 tickr xdotool; do
  command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing" >&2; exit 2; }
done
[ -x "$build/bin/zavnews" ] && [ -x "$build/bin/zavnews-crypt" ] ||
  { echo "run-bench: build zavnews first: cmake --build $build" >&2; exit 2; }

work=$(mktemp -d)
pids=()
# tickr keeps its settings in ~/.tickr of the passwd home, whatever $HOME says; an instance id of
# its own keeps ours apart, and they are removed afterwards.
tickr_dir="$(getent passwd "$(id -u)" | cut -d: -f6)/.tickr"
tickr_id=97
made_tickr_dir=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -f "$tickr_dir"/*"$tickr_id"
  [ -n "$made_tickr_dir" ] && rmdir "$tickr_dir" 2>/dev/null || true
  if [ -n "${ZAVNEWS_BENCH_KEEP:-}" ]; then echo "run-bench: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# One feed for both: RSS 2.0, English and Arabic headlines of ordinary length.
python3 - "$work/feed.xml" "$items" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
en = ["City council approves a new cycle lane along the river", "Local bakery wins the regional bread prize",
      "Weather service expects a dry and mild weekend", "Museum reopens its hall of old maps after repairs"]
ar = ["افتتاح معرض الكتاب السنوي في وسط المدينة", "الأرصاد تتوقع طقساً معتدلاً في نهاية الأسبوع"]
with open(path, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0"><channel>'
            '<title>Bench</title><link>http://127.0.0.1/</link><description>bench</description>\n')
    for i in range(n):
        title = (ar if i % 3 == 2 else en)[i % 4 % (2 if i % 3 == 2 else 4)] + f" ({i + 1})"
        f.write(f"<item><title>{title}</title><description>Item {i + 1}.</description>"
                f"<link>http://127.0.0.1/story-{i + 1}.html</link></item>\n")
    f.write("</channel></rss>\n")
PY

# zavnews: an offline start on a machine that has received news shows its enciphered cache.
machine="$work/machine"
mkdir -p "$machine/Quarra News/data/cache/news" "$work/config/zavnews" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
"$build/bin/zavnews-crypt" encrypt "$work/feed.xml" "$machine/Quarra News/data/cache/news/bench"
cat > "$machine/settings.ini" <<'INI'
[Settings]
AppInstalled\Exists=1
ConnectionEstablished=
Title=Bench
XMLNewsFile=bench
XMLAdsFile=
INI
cat > "$work/config/zavnews/settings.ini" <<'INI'
[Settings]
Direction=R to L
Speed=7
FontName=DejaVu Sans
FontSize=12
FontColor=clWhite
Sound=off
Docked=Up
INI
# ZAVNEWS_BENCH_COLLAPSED=1: the strip is auto-hidden (collapsed to its 2-pixel line) the whole time.
collapsed=${ZAVNEWS_BENCH_COLLAPSED:-0}
[ "$collapsed" = 1 ] && echo "AppBarHideOrShow=Hide" >>"$work/config/zavnews/settings.ini"
# Every address on a closed local port: the ticker stays offline.
cat > "$work/site.ini" <<'INI'
[Site]
PrimaryServer=http://127.0.0.1:9/
SecondaryServer=http://127.0.0.1:9/
ProbeTarget1=http://127.0.0.1:9/
ProbeTarget2=http://127.0.0.1:9/
INI

# tickr reads the same feed over HTTP from this machine.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >"$work/http.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done

# A display of our own, safe when other runs start theirs at the same time (1280x720).
. tests/support/private-xvfb.sh
start_private_xvfb "$work/xvfb.log" || { echo "run-bench: no private X display could be started" >&2; exit 1; }
pids+=("$xvfb_pid")

DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/runtime" ZAVNEWS_MACHINE_DIR="$machine" ZAVNEWS_SITE="$work/site.ini" \
  QT_LOGGING_RULES="zavnews.*.info=true" "$build/bin/zavnews" >"$work/zavnews.log" 2>&1 &
zavnews=$!
pids+=($zavnews)
if [ "$collapsed" = 1 ]; then
  # The start-up asks whether the hidden strip should show: "No" (Escape) keeps it hidden.
  for _ in $(seq 100); do
    box=$(DISPLAY="$display" xdotool search --onlyvisible --pid "$zavnews" --name '^QuarraNews$' 2>/dev/null | head -1 || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "run-bench: no start-up question" >&2; exit 1; }
  DISPLAY="$display" xdotool windowactivate --sync "$box" key Escape 2>/dev/null ||
    DISPLAY="$display" xdotool key Escape
fi

# A configuration and a feed list of its own spare tickr its first-run questions.
[ -e "$tickr_dir/tickr-conf$tickr_id" ] && { echo "run-bench: $tickr_dir/tickr-conf$tickr_id exists; not touching it" >&2; exit 2; }
[ -d "$tickr_dir" ] || { mkdir -p "$tickr_dir"; made_tickr_dir=1; }
: >"$tickr_dir/tickr-conf$tickr_id"
echo "http://127.0.0.1:$port/feed.xml" >"$tickr_dir/tickr-url-list$tickr_id"
DISPLAY="$display" tickr -instance-id=$tickr_id -delay=25 -shiftsize=2 -win_x=0 -win_y=60 -win_w=$width -win_h=30 \
  -windec=n -feedtitle=n -itemdescription=n -clock=n -disablepopups=y -revsc=n \
  "http://127.0.0.1:$port/feed.xml" >"$work/tickr.log" 2>&1 &
tickr=$!
pids+=($tickr)

# Away from both windows until the measured window; "over" then rests it on zavnews's row.
DISPLAY="$display" xdotool mousemove 640 600
sleep "$warmup"
if [ "$pointer" = over ]; then
  DISPLAY="$display" xdotool mousemove 640 15
  sleep 2
fi
for pid in $zavnews $tickr; do
  kill -0 "$pid" 2>/dev/null || { echo "run-bench: process $pid ended early" >&2; cat "$work"/*.log >&2; exit 1; }
done
if ! grep -q 'GET /feed.xml' "$work/http.log"; then
  echo "run-bench: tickr did not read the feed; its log:" >&2
  cat "$work/tickr.log" >&2
  exit 1
fi
if ! grep -q 'Cache_SetupTicker_Executed' "$work/zavnews.log"; then
  echo "run-bench: zavnews is not showing the cached feed; its log:" >&2
  cat "$work/zavnews.log" >&2
  exit 1
fi

# utime + stime in clock ticks, fields 14 and 15 of /proc/<pid>/stat (after the command name).
cpu() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
# Per thread, the nanoseconds on a CPU (first field of schedstat): finer than clock ticks.
threads() { for t in /proc/$zavnews/task/*; do echo "$(basename "$t") $(cut -d' ' -f1 "$t/schedstat") $(tr ' ' '_' <"$t/comm")"; done; }
threads >"$work/threads0"
z0=$(cpu $zavnews); t0=$(cpu $tickr); s0=$(date +%s.%N)
sleep "$seconds"
z1=$(cpu $zavnews); t1=$(cpu $tickr); s1=$(date +%s.%N)
threads >"$work/threads1"
if [ -n "${ZAVNEWS_BENCH_KEEP:-}" ] && command -v import >/dev/null; then
  DISPLAY="$display" import -window root "$work/screen.png" || true
fi

[ "$collapsed" = 1 ] && echo "zavnews auto-hidden: collapsed to its 2-pixel line for the whole window"
python3 - "$z0" "$z1" "$t0" "$t1" "$s0" "$s1" "$hz" "$work/threads0" "$work/threads1" "$pointer" <<'PY'
import sys
z0, z1, t0, t1 = map(int, sys.argv[1:5])
s0, s1, hz = float(sys.argv[5]), float(sys.argv[6]), int(sys.argv[7])
wall = s1 - s0
z = (z1 - z0) / hz / wall * 100
t = (t1 - t0) / hz / wall * 100
print(f"window {wall:.1f} s, 60 items, 2 px per 25 ms (80 px/s), Xvfb 1280x720, pointer {sys.argv[10]}")
print(f"zavnews CPU: {z:.2f} % of one core")
before = {l.split()[0]: int(l.split()[1]) for l in open(sys.argv[8])}
for line in open(sys.argv[9]):
    tid, ticks, name = line.split()
    share = (int(ticks) - before.get(tid, 0)) / 1e9 / wall * 100
    print(f"  thread {name}: {share:.2f} %")
print(f"tickr   CPU: {t:.2f} % of one core")
print(f"ratio zavnews/tickr: {z / t:.3f}" if t > 0 else "ratio: tickr used no CPU")
PY
if [ "$pointer" = over ]; then
  echo "under the pointer: $(grep -cF 'window shown: "QuarraNews description"' "$work/zavnews.log" || true) description popup(s) shown"
fi
