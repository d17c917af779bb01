# Sourced by the scripts that run programs on an X display of their own.
#
#   start_private_xvfb LOG_FILE [SCREEN]    sets $display (":N") and $xvfb_pid, or returns 1
#
# SCREEN is the root window's WIDTHxHEIGHTxDEPTH, 1280x720x24 when not given.
#
# Runs started at the same time pick from the same range of displays: a display is ours only once
# its lock file holds our server's pid; when another server won it, ours has ended and the next
# number is tried.
#
# -noreset: by default the server resets when its last client leaves, and a client that connects
# during that reset is dropped. The readiness probe below is such a last client.
start_private_xvfb() {
  local log=$1 screen=${2:-1280x720x24} n
  display="" xvfb_pid=""
  for n in $(seq 200 260); do
    [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] || continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
        # The socket may appear before the server takes connections: wait until a client gets in.
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then
          display=":$n"
          return 0
        fi
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  return 1
}
