#!/usr/bin/env bash
# Starts the sample news service on a free loopback port, then runs the real ticker against it
# through run-ticker.sh with the words to find in the log.
#
#   run-online.sh ZAVNEWS_EXE SERVICE_EXE SHARE_DIR OUT_DIR NAME SECONDS WORD...
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
exe=$1 service=$2 share=$3 seconds=$6
e2e_begin "$4" "$5"
shift 6

e2e_start_service "$service" "$share/sample-service"
"$e2e_here/run-ticker.sh" "$exe" "$share" "$out" "$name" "$seconds" "$work/site.ini" "$@"
