#!/usr/bin/env bash
# The program binary itself: without a display it says so and ends with status 1 (no crash); on a
# display a termination signal ends it through its shut-down order with status 0.
#   program_exit_test.sh <path to velmora>   (under run_under_xvfb: a display and a temporary HOME)
set -uo pipefail
velmora=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$velmora" 2>&1)
status=$?
if [ "$status" -ne 1 ] || [[ "$out" != *"there is no display to show the window on"*"xvfb-run"* ]]; then
  echo "without a display: status $status, output: $out"
  exit 1
fi

VELMORA_LOG=velmora_session=debug "$velmora" > "$log" 2>&1 &
pid=$!
# Generous bounds: CI runs this beside every other test, and under the sanitizers.
started=0
for _ in $(seq 1 1200); do
  if grep -q "starting stage=ui callbacks" "$log"; then started=1; break; fi
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
if [ "$started" -ne 1 ]; then
  kill -KILL "$pid" 2> /dev/null
  echo "the program did not finish starting within 120 s"; cat "$log"; exit 1
fi
sleep 0.5
kill -TERM "$pid"
for _ in $(seq 1 600); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
  kill -KILL "$pid"
  echo "still running 60 s after SIGTERM"; cat "$log"; exit 1
fi
wait "$pid"
status=$?
if [ "$status" -ne 0 ] || ! grep -q "stopping stage=settings" "$log"; then
  echo "after SIGTERM: status $status"; cat "$log"; exit 1
fi
echo "ok"
