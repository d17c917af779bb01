#!/bin/sh
# run-fuzzer.sh FUZZER SEED_CORPUS WORK_CORPUS SECONDS
# Runs one libFuzzer target for a bounded time. New inputs go to WORK_CORPUS (in the build tree),
# never into the seed corpus kept in the repository.
set -e
fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$work" "$seeds"
