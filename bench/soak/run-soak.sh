#!/usr/bin/env bash
# Soak run: the real ticker against the sample news service while its probe target opens and
# closes every 2 s, so the connection comes and goes and the chain starts again over and over.
# Prints the ticker's resident memory at the start and at the end, the downloads and threads still
# alive at the end, and every warning it logged. Not a test: it runs for minutes.
#
#   nice -n 19 bench/soak/run-soak.sh [build dir] [seconds]     (defaults: build, 600)
#
# Needs Xvfb; the build dir needs bin/zavnews and bin/zavnews-sample-service (a Release build
# gives the memory figures that matter: make build).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
seconds=${2:-600}
warmup=${ZAVNEWS_SOAK_WARMUP:-20}
share="$build/share/zavnews"
for program in "$build/bin/zavnews" "$build/bin/zavnews-sample-service"; do
  [ -x "$program" ] || { echo "run-soak: $program is missing; build it first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "run-soak: Xvfb is missing" >&2; exit 2; }

work=$(mktemp -d)
pids=()
probe_pid=""
toggler_pid=""
cleanup() {
  local status=$?
  set +e # every step runs, whatever the one before returned
  [ -n "$toggler_pid" ] && kill "$toggler_pid" 2>/dev/null && wait "$toggler_pid" 2>/dev/null
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# Starts the sample service on PORT (0: any) and prints the port it listens on.
start_service() {
  local port=$1 out=$2
  "$build/bin/zavnews-sample-service" --port "$port" --root "$share/sample-service" >"$out" 2>&1 &
  service_pid=$!
  for _ in $(seq 100); do
    listening=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out" | head -1)
    [ -n "$listening" ] && return 0
    sleep 0.1
  done
  return 1
}

start_service 0 "$work/service.out" || { echo "run-soak: the news service did not start" >&2; exit 1; }
pids+=("$service_pid")
news_port=$listening

# The probe target: another service that is up for 2 s, then gone for 2 s, on the same port.
start_service 0 "$work/probe.out" || { echo "run-soak: the probe target did not start" >&2; exit 1; }
probe_port=$listening
kill "$service_pid"; wait "$service_pid" 2>/dev/null || true
(
  trap 'kill "$up" 2>/dev/null; exit 0' TERM
  while :; do
    "$build/bin/zavnews-sample-service" --port "$probe_port" --root "$share/sample-service" >/dev/null 2>&1 &
    up=$!
    sleep 2
    kill "$up" 2>/dev/null; wait "$up" 2>/dev/null || true
    sleep 2
  done
) &
toggler_pid=$!

mkdir -p "$work"/{home,config,data,machine,runtime}
chmod 700 "$work/runtime"
cat >"$work/site.ini" <<INI
[Site]
PrimaryServer=http://127.0.0.1:$news_port/
SecondaryServer=http://127.0.0.1:$news_port/
ProbeTarget1=http://127.0.0.1:$probe_port/
ProbeTarget2=http://127.0.0.1:$probe_port/
INI

. tests/support/private-xvfb.sh
start_private_xvfb "$work/xvfb.log" || { echo "run-soak: no private X display could be started" >&2; exit 1; }
pids+=("$xvfb_pid")

log="$work/ticker.log"
# The interface language was chosen on an earlier run; the default-news question is answered below.
mkdir -p "$work/config/zavnews"
printf '[Settings]\nSelectedLanguage=english\n' >"$work/config/zavnews/settings.ini"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
  ZAVNEWS_MACHINE_DIR="$work/machine" ZAVNEWS_DATA_DIR="$share" ZAVNEWS_SITE="$work/site.ini" \
  DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zavnews.*=true" \
  QT_MESSAGE_PATTERN="%{type} %{category}: %{message}" \
  "$build/bin/zavnews" >"$log" 2>&1 &
ticker=$!
pids=("$ticker" "${pids[@]}")
DISPLAY="$display" scripts/answer-first-run 30 >"$work/answers.log" 2>&1 &
pids+=($!)

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$ticker/status"; }
threads() { ls "/proc/$ticker/task" | wc -l; }
alive() { kill -0 "$ticker" 2>/dev/null; }

sleep "$warmup"
alive || { echo "run-soak: the ticker ended during the warm-up"; tail -20 "$log"; exit 1; }
rss_start=$(rss)
threads_start=$(threads)
echo "start (after ${warmup} s): resident ${rss_start} kB, ${threads_start} threads"

sleep $((seconds > warmup ? seconds - warmup : 0))
alive || { echo "run-soak: the ticker ended early"; tail -20 "$log"; exit 1; }
rss_end=$(rss)
threads_end=$(threads)
started=$(grep -c 'download started' "$log" || true)
finished=$(grep -c 'download finished' "$log" || true)
lost=$(grep -c 'the network is lost' "$log" || true)
back=$(grep -c 'the network is back' "$log" || true)

echo "end (after ${seconds} s): resident ${rss_end} kB, ${threads_end} threads"
echo "resident memory grew by $((rss_end - rss_start)) kB"
echo "downloads: ${started} started, ${finished} finished, $((started - finished)) still running"
echo "connection lost ${lost} times, back ${back} times"
echo "warnings (count, text):"
grep -E '^(warning|critical|fatal) ' "$log" | sort | uniq -c | sort -rn | head -20 || true
grep -qE '^(warning|critical|fatal) ' "$log" || echo "  none"
