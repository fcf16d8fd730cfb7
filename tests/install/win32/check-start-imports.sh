#!/usr/bin/env bash
# Passes when the launcher imports none of the system's libraries that only later commands use (the common
# dialogs, COM, automation, accessibility, the shell), which it loads at their first use: otherwise names them.
# Usage: check-start-imports.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2

later='comdlg32|ole32|oleaut32|oleacc|shell32'
dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$dlls" ] || { echo "$(basename "$program"): no imported DLL found"; exit 1; }
early=$(grep -iE "^($later)\.dll$" <<<"$dlls" || true)
if [ -n "$early" ]; then
    echo "$(basename "$program") loads at its start what only later commands use:" $early
    exit 1
fi
echo "$(basename "$program") imports:" $dlls
