#!/usr/bin/env bash
# Runs the real ticker on a private Xvfb display in a throw-away home, keeps a screenshot and the
# log, and checks the log for the words given. Bounded: the ticker runs for SECONDS seconds once its
# window is shown.
#
#   run-ticker.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR NAME SECONDS SITE_FILE WORD...
#
# With ZAVNEWS_E2E_FILE_LIMIT_KB set, no file the ticker writes may grow past that many KiB.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"

exe=$1 share=$2 seconds=$5 site=$6
e2e_begin "$3" "$4"
shift 6

e2e_make_home "$share" "$site"
e2e_preseed_language
e2e_start_display
e2e_start_ticker "$exe"
e2e_answer_first_run $((30 + seconds))
# The seconds count from the strip's showing: on a busy machine the splash before it takes longer,
# and a row that has only just set off has not reached the part of the strip looked at below.
e2e_wait_for_log "ticker window shown" 30
sleep "$seconds"

if ! kill -0 "$ticker" 2>/dev/null; then
  echo "the ticker ended early:"; tail -20 "$out/$name.log"; exit 1
fi
e2e_screenshot

status=0
# The row scrolls: half a second later the middle of the strip has changed.
e2e_row_change
echo "row pixels changed in half a second: $row_changed"
if ! [ "${row_changed%%.*}" -gt 200 ] 2>/dev/null; then
  echo "the row did not move in half a second (pixels changed: $row_changed)"; status=1
fi
for word in "$@"; do
  if ! grep -qF -- "$word" "$out/$name.log"; then
    echo "missing in the log: $word"; status=1
  fi
done
[ $status -eq 0 ] || tail -40 "$out/$name.log"
exit $status
