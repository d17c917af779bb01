#!/usr/bin/env bash
# Starts the sample news service on a free loopback port, then runs the real ticker against it
# through run-ticker.sh with the words to find in the log.
#
#   run-online.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR NAME SECONDS WORD...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 service=$2 share=$3 out=$4 name=$5 seconds=$6
shift 6

mkdir -p "$out"
work=$(mktemp -d)
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$service" --port 0 --root "$share/sample-service" --log "$out/$name-service.log" >"$work/service.out" 2>&1 &
service_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/service.out" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the sample service did not start"; cat "$work/service.out"; exit 1; }

cat >"$work/site.ini" <<INI
[Site]
PrimaryServer=http://127.0.0.1:$port/
SecondaryServer=http://127.0.0.1:$port/
ProbeTarget1=http://127.0.0.1:$port/
ProbeTarget2=http://127.0.0.1:$port/
INI
"$here/run-ticker.sh" "$exe" "$share" "$out" "$name" "$seconds" "$work/site.ini" "$@"
