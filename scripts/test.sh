#!/usr/bin/env bash
# Sets up and builds Quickshelf, then runs every test: as built (build/), again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), the settings file reader under libFuzzer for a minute
# (build-fuzz/), and the Windows build under Wine (build-win/). Ends with a summary whose last lines are
# CTest's; fails if any stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."

since() { echo "$(($(date +%s) - $1)) s"; }

# A build folder configured once with the given options, then built (the targets in $targets, else all).
build() {
    local folder=$1
    shift
    [ -f "$folder/CMakeCache.txt" ] || cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$folder" -j"$(nproc)" ${targets:+--target $targets}
}

# run_ctest FOLDER TIMEOUT [COMMAND...] [-- CTEST_ARGUMENT...]: CTest in a build folder, through the command (an
# environment, a virtual X server); its output also in the folder's ctest.log (or $log). Sets `result` to CTest's
# closing line and the tests it lists as failed.
run_ctest() {
    local folder=$1 timeout=$2 status=0 through=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        through+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    "${through[@]}" ctest --test-dir "$folder" --output-on-failure -j"$(nproc)" --timeout "$timeout" "$@" 2>&1 |
        tee "$folder/${log:-ctest.log}" || status=$?
    result=$(grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess)' \
        "$folder/${log:-ctest.log}" || echo "no test result: see $folder/${log:-ctest.log}")
    return "$status"
}

# stage NAME TITLE: builds with NAME_build, then, if that worked, runs NAME_tests, which sets `result`. The title
# with both times and the result go to the summary.
failed=0
declare -A titles results
stage() {
    local name=$1 title=$2 start built status=0
    result=""
    start=$(date +%s)
    "${name}_build" || status=$?
    built=$(since "$start")
    start=$(date +%s)
    if [ "$status" -eq 0 ]; then
        "${name}_tests" || status=$?
    else
        result="the build failed"
    fi
    [ "$status" -eq 0 ] || failed=1
    titles[$name]="$title (build $built, tests $(since "$start")):"
    results[$name]=$result
}

# ---- as built ----
plain_build() { scripts/setup.sh --tests; }
plain_tests() { run_ctest build 120; }

# ---- under AddressSanitizer and UndefinedBehaviorSanitizer ----
# Every process writes its reports to a file in build-asan/sanitizer-reports/, so that a report from a program
# whose exit status no test looks at (the launcher in the end-to-end checks) fails this stage too. The leak
# suppressions, each with its reason, are in tests/lsan.supp.
sanitized_build() { build build-asan -DQUICKSHELF_SANITIZE=ON; }
sanitized_tests() {
    local reports=$PWD/build-asan/sanitizer-reports status=0
    local asan="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    rm -rf "$reports" && mkdir -p "$reports"
    run_ctest build-asan 300 env ASAN_OPTIONS="$asan:log_path=$reports/asan" \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" || status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports:"
        cat "$reports"/*
        result+=$'\n'"sanitizer reports of $(find "$reports" -type f | wc -l) processes in $reports"
        status=1
    fi
    return "$status"
}

# ---- the settings file reader under libFuzzer ----
# The limits are explained in fuzz/README.md: inputs of at most 4096 bytes; an allocation of 1 MiB or more,
# more than 200 MB in the process, a leak, a crash, a broken property or an input taking 10 s fails the run.
fuzz_build() {
    targets="settings_reader_fuzz settings_corpus" build build-fuzz -DCMAKE_CXX_COMPILER=clang++ \
        -DQUICKSHELF_FUZZ=ON -DQUICKSHELF_BUILD_TESTS=OFF
}
fuzz_tests() {
    local status=0 runs found
    # The seeds are made anew each time; what earlier runs found stays in build-fuzz/corpus/.
    rm -rf build-fuzz/seeds build-fuzz/artifacts && mkdir -p build-fuzz/corpus build-fuzz/artifacts
    if ! build-fuzz/fuzz/settings_corpus build-fuzz/seeds 4096; then
        result="the seeds could not be made"
        return 1
    fi
    echo "Fuzzing the settings file reader for 60 s (its output: build-fuzz/fuzz.log)"
    ASAN_OPTIONS=quarantine_size_mb=64 build-fuzz/fuzz/settings_reader_fuzz -max_len=4096 -malloc_limit_mb=1 \
        -rss_limit_mb=200 -timeout=10 -detect_leaks=1 -max_total_time=60 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus build-fuzz/seeds >build-fuzz/fuzz.log 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build-fuzz/fuzz.log)
    if [ "$status" -eq 0 ] && [ -z "$(ls -A build-fuzz/artifacts)" ]; then
        result="${runs:-?} inputs: no crash, leak, broken property or allocation over the limits"
        return 0
    fi
    tail -n 60 build-fuzz/fuzz.log
    found=$(grep -m 1 -E '^SUMMARY|ERROR|^settings reader:' build-fuzz/fuzz.log || echo "exit status $status")
    result="FOUND $found; the input is in build-fuzz/artifacts/"
    return 1
}

# ---- the Windows build: cross-built with mingw-w64, its tests run under Wine ----
# On a virtual X server of its own, with no window manager (on Windows none moves the windows), so that tests
# that open windows have a display where there is none. The Wine prefix is made by the build. The checks beside
# the Linux program use build/, made by the first stage.
windows_build() { build build-win --toolchain cmake/mingw-w64-x86_64.cmake; }
windows_tests() {
    local status=0 unstarted=() silent=() other=() name kind pattern first again=0
    run_ctest build-win 120 xvfb-run -a -s "-screen 0 1024x768x24" -- --output-junit "$PWD/build-win/ctest.xml" ||
        status=$?
    # Now and then (twice in ten whole runs, never in 2,300 starts in a loop beside a busy core) Wine ends a
    # test's program in a few hundredths of a second with a failing status, printing nothing: before any code of
    # the program runs. Its cause is not found; tests/support/win32/wine-run.sh says when it happens. A test that
    # failed so, and only so, runs once more; the summary names each one. A test program that passed printing
    # nothing at all did not run either.
    while read -r kind name; do
        case $kind in
        unstarted) unstarted+=("$name") ;;
        silent) silent+=("$name") ;;
        *) other+=("$name") ;;
        esac
    done < <(python3 - build-win/ctest.xml <<'PYTHON'
import re
import sys
import xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    output = (case.findtext("system-out") or "").strip()
    if case.get("status") == "fail":
        unstarted = re.fullmatch(r"wine-run\.sh: Wine ended the program after \d+ ms with status \d+", output)
        print("unstarted" if unstarted else "failed", case.get("name"))
    elif case.get("status") == "run" and not output and not case.get("name").startswith("Wine."):
        print("silent", case.get("name"))
PYTHON
    )
    if [ ${#silent[@]} -gt 0 ]; then
        result+=$'\n'"Passed printing nothing, so never ran: ${silent[*]}"
        status=1
    fi
    [ "$status" -ne 0 ] && [ ${#unstarted[@]} -gt 0 ] || return "$status"
    pattern="^($(printf '%s\n' "${unstarted[@]}" | sed 's/[][\.*^$()+?{}|]/\\&/g' | paste -sd'|'))\$"
    first=$result
    log=ctest-again.log run_ctest build-win 120 xvfb-run -a -s "-screen 0 1024x768x24" -- -R "$pattern" || again=$?
    result="$first"$'\n'"Wine ended ${#unstarted[@]} test program(s) before they ran: ${unstarted[*]} ($(grep -ho \
        'after [0-9]* ms with status [0-9]*' build-win/ctest.log | paste -sd, -)); run again: $([ "$again" -eq 0 ] &&
        echo passed || echo "FAILED, see build-win/ctest-again.log")"
    [ ${#other[@]} -eq 0 ] && [ ${#silent[@]} -eq 0 ] && [ "$again" -eq 0 ]
}

stage plain "As built, build/"
stage sanitized "With AddressSanitizer and UndefinedBehaviorSanitizer, build-asan/"
stage fuzz "The settings file reader under libFuzzer, build-fuzz/"
stage windows "Windows, cross-built with mingw-w64 and run under Wine, build-win/"

echo
echo "==== Summary ===="
# The fuzzing first, so that the last lines are CTest's, and the plain and sanitized builds' last of all.
for name in fuzz windows plain sanitized; do
    printf '%s\n' "${titles[$name]}" "${results[$name]}"
done
exit "$failed"
