#!/bin/sh
# Runs a Windows program under Wine for the tests: wine-run.sh WINE PROGRAM [ARGUMENT...].
# Now and then Wine ends a program in a few hundredths of a second with a failing status and prints nothing,
# before any code of the program runs (even a missing program takes Wine longer). This says so on the error
# output, with the status, so that such a start can be told from a test that failed (scripts/test.sh).
start=$(date +%s%N)
status=0
"$@" || status=$?
elapsed=$((($(date +%s%N) - start) / 1000000))
if [ "$status" -ne 0 ] && [ "$elapsed" -lt 100 ]; then
    echo "wine-run.sh: Wine ended the program after $elapsed ms with status $status" >&2
fi
exit "$status"
