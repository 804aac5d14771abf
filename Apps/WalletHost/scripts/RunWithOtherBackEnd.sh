#!/usr/bin/env bash
# Runs a host script against a back end in another process: the sandbox program serves the wallet back
# end and writes its description; the host, started with --backend on that file, talks to it over
# HTTPS only. Fails when either fails.
#   RunWithOtherBackEnd.sh SANDBOX_PROGRAM HOST_PROGRAM OUTPUT_DIR SCRIPT
set -u
sandbox_program=$1 host_program=$2 out=$3 script=$4
rm -rf "$out"
mkdir -p "$out"
description="$out/backend.json"
"$sandbox_program" --home "$out/backend" --describe "$description" > "$out/sandbox.log" 2>&1 &
sandbox_pid=$!
trap 'kill "$sandbox_pid" 2>/dev/null; wait "$sandbox_pid" 2>/dev/null' EXIT
# The description appears whole once the back end serves: a few seconds, about forty under the
# sanitizers on a loaded machine (it makes its keys); bounded at 240 s.
for _ in $(seq 1 2400); do
  [ -s "$description" ] && break
  kill -0 "$sandbox_pid" 2>/dev/null || { cat "$out/sandbox.log"; echo "the sandbox program stopped"; exit 1; }
  sleep 0.1
done
[ -s "$description" ] || { cat "$out/sandbox.log"; echo "no back-end description"; exit 1; }
"$host_program" --home "$out/home" --backend "$description" --script "$script" --output "$out"
status=$?
grep -q "(.*backend.json)" <("$host_program" --home "$out/home" --backend "$description" --screenshot "$out/screen.png") \
  || { echo "the host did not name the described back end"; status=1; }
exit $status
