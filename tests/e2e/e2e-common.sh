# shellcheck shell=bash
# Sourced by the end-to-end scripts: the steps every run of the real ticker shares. Each run gets a
# throw-away folder, its own home and X display, and on exit ends every program it started.
#
#   e2e_begin OUT_DIR NAME          $out (absolute), $name, $work (removed on exit), the cleanup trap
#   e2e_make_home SHARE_DIR SITE    the ticker's folders in $work and the environment that points there
#   e2e_preseed_language            the interface language as chosen on an earlier run (English)
#   e2e_start_display               a private Xvfb: $display, exported as DISPLAY
#   e2e_start_session_bus           a private D-Bus session bus, exported as DBUS_SESSION_BUS_ADDRESS
#   e2e_start_service SERVICE_EXE ROOT [ARG...]
#                                   the sample news service on a free loopback port: $port, and
#                                   $work/site.ini pointing the ticker at it
#   e2e_stand_in_opener RECORD      xdg-open replaced by one that only appends its arguments to RECORD
#   e2e_start_ticker EXE            the ticker, its output in $out/$name.log: $ticker
#   e2e_answer_first_run SECONDS    answers the first-run questions in the background
#   e2e_screenshot [TAG]            the whole display as $out/$name-TAG.png ($out/$name.png without TAG)
#   e2e_row_change                  $row_changed: pixels of the row that changed in half a second
#   e2e_wait_for SECONDS COMMAND... true once COMMAND succeeds
#   e2e_wait_for_log TEXT SECONDS   true once the ticker's log holds TEXT; says what was missing
#   e2e_fail TEXT                   ends the run as failed, with the end of the ticker's log
#
# With ZAVNEWS_E2E_FILE_LIMIT_KB set, no file the ticker writes may grow past that many KiB.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$e2e_here/../support/private-xvfb.sh"

# What this run started, ended on exit in this order: the ticker first, before what it uses.
pids=()

e2e_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

e2e_begin() {
  mkdir -p "$1"
  out=$(realpath "$1") name=$2
  work=$(mktemp -d)
  trap e2e_cleanup EXIT
}

e2e_make_home() {
  local share=$1 site=$2
  mkdir -p "$work"/{home,config,data,machine,runtime}
  chmod 700 "$work/runtime"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  export XDG_RUNTIME_DIR="$work/runtime" ZAVNEWS_MACHINE_DIR="$work/machine" ZAVNEWS_DATA_DIR="$share"
  export ZAVNEWS_SITE="$site" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zavnews.*=true"
  # Qt and the X libraries keep a few allocations until exit.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
}

# The first-run language question has a test of its own; the other runs start past it.
e2e_preseed_language() {
  mkdir -p "$XDG_CONFIG_HOME/zavnews"
  printf '[Settings]\nSelectedLanguage=english\n' >"$XDG_CONFIG_HOME/zavnews/settings.ini"
}

e2e_start_display() {
  if ! start_private_xvfb "$out/$name-xvfb.log"; then
    echo "no private X display could be started"
    tail -5 "$out/$name-xvfb.log" 2>/dev/null || true
    exit 1
  fi
  pids+=("$xvfb_pid")
  export DISPLAY="$display"
}

# Its own socket in $work and nothing activated on demand: no desktop service of the machine starts
# on it, and runs side by side never meet.
e2e_start_session_bus() {
  cat >"$work/session-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$work/session-bus.conf" --nofork --nopidfile >"$out/$name-bus.log" 2>&1 &
  pids+=("$!")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
  e2e_wait_for 5 dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply \
    /org/freedesktop/DBus org.freedesktop.DBus.GetId || { echo "the session bus did not start"; cat "$out/$name-bus.log"; exit 1; }
}

e2e_start_service() {
  local service=$1 root=$2
  shift 2
  # Made here: the background job opens it only when it runs, which may be after the first look.
  # The request log is appended to: this run's starts empty, so no check finds an earlier run's lines.
  : >"$work/service.out"
  : >"$out/$name-service.log"
  "$service" "$@" --port 0 --root "$root" --log "$out/$name-service.log" >"$work/service.out" 2>&1 &
  pids+=("$!")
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
}

# Qt asks a browser named in the environment before xdg-open: those are cleared.
e2e_stand_in_opener() {
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$1" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
  unset BROWSER DEFAULT_BROWSER
}

e2e_start_ticker() {
  local exe=$1
  # Emptied here: the background job opens it only when it runs, and until then a look at the log
  # would find an earlier run's lines.
  : >"$out/$name.log"
  if [ -n "${ZAVNEWS_E2E_FILE_LIMIT_KB:-}" ]; then
    # The limit holds for the ticker alone; its log goes through a pipe, which no limit touches.
    ( ulimit -f "$ZAVNEWS_E2E_FILE_LIMIT_KB"; exec "$exe" ) > >(cat >"$out/$name.log") 2>&1 &
  else
    "$exe" >"$out/$name.log" 2>&1 &
  fi
  ticker=$!
  pids=("$ticker" "${pids[@]}")
}

# The default-news question of a first configuration is answered with "Last Seen".
e2e_answer_first_run() {
  "$e2e_here/../../scripts/answer-first-run" "$1" >"$out/$name-answers.log" 2>&1 &
  pids+=("$!")
}

e2e_screenshot() {
  local file="$out/$name${1:+-$1}.png"
  import -display "$display" -window root "$file"
  echo "screenshot: $file"
}

# The middle of the strip, clear of the clock and of the buttons at its ends.
# shellcheck disable=SC2034  # read by the caller
e2e_row_change() {
  import -display "$display" -window root -crop 800x28+200+1 "$work/row-a.png"
  sleep 0.5
  import -display "$display" -window root -crop 800x28+200+1 "$work/row-b.png"
  row_changed=$(compare -metric AE "$work/row-a.png" "$work/row-b.png" null: 2>&1 || true)
}

e2e_wait_for() {
  local until=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt $until ]; do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

# Gives up at once when the ticker has ended: its log will not grow any more.
e2e_wait_for_log() {
  local text=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$out/$name.log" && return 0
    if ! kill -0 "$ticker" 2>/dev/null; then
      grep -qF -- "$text" "$out/$name.log" && return 0
      echo "the ticker ended without logging: $text"; tail -30 "$out/$name.log"; return 1
    fi
    sleep 0.1
  done
  echo "not in the log after ${seconds}s: $text"; tail -30 "$out/$name.log"; return 1
}

e2e_fail() {
  echo "FAIL: $*"
  tail -30 "$out/$name.log" 2>/dev/null || true
  exit 1
}
