#!/usr/bin/env bash
# Passes when every DLL that these Windows programs import is part of Windows itself, so that each one runs
# from a bare folder with nothing beside it; otherwise names the others. Usage: check-imports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift

# DLLs in System32 of every Windows from 10 on (and in Wine): the C runtime (msvcrt; the Universal CRT,
# ucrtbase and its api-ms-win-crt-* sets), the kernel, windows and messages, GDI and its script shaping (usp10),
# the shell (drops, ShellExecute), the common dialogs and controls, the registry, COM, visual styles,
# accessibility (oleacc), the window manager's extras, input methods and file versions. Not here, on purpose:
# the compiler's runtime (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) and any toolkit, which would have to
# travel beside the program.
system='kernel32|user32|gdi32|usp10|shell32|comdlg32|comctl32|advapi32|ole32|oleaut32|oleacc|shlwapi|uxtheme|dwmapi|imm32'
system+='|version|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+'

status=0
for program in "$@"; do
    name=$(basename "$program")
    if ! dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p'); then
        echo "$name: objdump cannot read it"
        status=1
        continue
    fi
    if [ -z "$dlls" ]; then
        echo "$name: no imported DLL found: not a Windows program, or objdump's output has changed"
        status=1
        continue
    fi
    others=$(grep -viE "^($system)\.dll$" <<<"$dlls" || true)
    if [ -n "$others" ]; then
        echo "$name imports DLLs that are not part of Windows:" $others
        status=1
    else
        echo "$name imports only Windows's own DLLs:" $dlls
    fi
done
exit "$status"
