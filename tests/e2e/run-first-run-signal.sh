#!/usr/bin/env bash
# A termination signal while the first-run language question is up, before the main event loop
# runs: the question goes, the program ends with status 0 at once, the ticker never comes, and the
# question is asked again on the next start (no language is stored).
#
#   run-first-run-signal.sh ZAVNEWS_EXE SHARE_DIR OUT_DIR SITE_FILE
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 share=$2 site=$4
e2e_begin "$3" first-run-signal

e2e_make_home "$share" "$site"
# Nothing here is looked at: no display is needed.
export QT_QPA_PLATFORM=offscreen
status=0
fail() { echo "FAIL: $*"; status=1; }

e2e_start_ticker "$exe"
e2e_wait_for_log "interface language dialog shown" 20 || exit 1

# Ended: gone, or a zombie this shell has not waited for yet.
ended() { [ "$(awk '{print $3}' "/proc/$ticker/stat" 2>/dev/null || echo Z)" = Z ]; }
kill -TERM "$ticker"
if ! e2e_wait_for 10 ended; then
  kill -KILL "$ticker" # it would ignore the cleanup's signal as it ignored this one
  e2e_fail "the signal did not end the program while the question was up"
fi
code=0
wait "$ticker" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with status $code"
grep -q "ticker window shown" "$out/$name.log" && fail "the ticker came after the signal"
grep -qs '^SelectedLanguage=.' "$XDG_CONFIG_HOME/zavnews/settings.ini" &&
  fail "a language was stored although the question was not answered"
[ $status -eq 0 ] || tail -40 "$out/$name.log"
exit $status
