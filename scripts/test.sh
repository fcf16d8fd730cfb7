#!/usr/bin/env bash
# Sets up and builds Quickshelf, then runs every test: as built (build/), again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), the settings file reader under libFuzzer for a minute
# (build-fuzz/), and the Windows build under Wine (build-win/). Ends with a summary whose last lines are
# CTest's; fails if any stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
since() { echo "$(($(date +%s) - $1)) s"; }
# CTest's closing line and the tests it lists as failed, or why there is none.
ctest_result() {
    grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess)' "$1" ||
        echo "no test result: see $1"
}

# ---- as built ----
start=$(date +%s)
scripts/setup.sh --tests
built=$(since "$start")
start=$(date +%s)
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 120 2>&1 | tee build/ctest.log || status=$?
[ "$status" -eq 0 ] || failed=1
plain_title="As built, build/ (setup and build $built, tests $(since "$start")):"
plain_result=$(ctest_result build/ctest.log)

# ---- under AddressSanitizer and UndefinedBehaviorSanitizer ----
# Every process writes its reports to a file in build-asan/sanitizer-reports/, so that a report from a
# program whose exit status no test looks at (the launcher in the end-to-end checks) fails this stage too.
# The leak suppressions, each with its reason, are in tests/lsan.supp.
start=$(date +%s)
status=0
{
    [ -f build-asan/CMakeCache.txt ] ||
        cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUICKSHELF_SANITIZE=ON
    cmake --build build-asan -j"$(nproc)"
} || status=$?
built=$(since "$start")
start=$(date +%s)
if [ "$status" -eq 0 ]; then
    reports=$PWD/build-asan/sanitizer-reports
    rm -rf "$reports" && mkdir -p "$reports"
    asan="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    ASAN_OPTIONS="$asan:log_path=$reports/asan" \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
        ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 300 2>&1 |
        tee build-asan/ctest.log || status=$?
    sanitized_result=$(ctest_result build-asan/ctest.log)
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports:"
        cat "$reports"/*
        status=1
        sanitized_result+=$'\n'"sanitizer reports of $(find "$reports" -type f | wc -l) processes in $reports"
    fi
else
    sanitized_result="the sanitizer build failed"
fi
[ "$status" -eq 0 ] || failed=1
sanitized_title="With AddressSanitizer and UndefinedBehaviorSanitizer, build-asan/ (build $built,"
sanitized_title+=" tests $(since "$start")):"

# ---- the settings file reader under libFuzzer ----
# The limits are explained in fuzz/README.md: inputs of at most 4096 bytes; an allocation of 1 MiB or more,
# more than 200 MB in the process, a leak, a crash, a broken property or an input taking 10 s fails the run.
start=$(date +%s)
status=0
{
    [ -f build-fuzz/CMakeCache.txt ] || cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DQUICKSHELF_FUZZ=ON -DQUICKSHELF_BUILD_TESTS=OFF
    cmake --build build-fuzz -j"$(nproc)" --target settings_reader_fuzz settings_corpus
} || status=$?
built=$(since "$start")
start=$(date +%s)
if [ "$status" -eq 0 ]; then
    # The seeds are made anew each time; what earlier runs found stays in build-fuzz/corpus/.
    rm -rf build-fuzz/seeds build-fuzz/artifacts && mkdir -p build-fuzz/corpus build-fuzz/artifacts
    build-fuzz/fuzz/settings_corpus build-fuzz/seeds 4096 || status=$?
fi
if [ "$status" -eq 0 ]; then
    echo "Fuzzing the settings file reader for 60 s (its output: build-fuzz/fuzz.log)"
    ASAN_OPTIONS=quarantine_size_mb=64 build-fuzz/fuzz/settings_reader_fuzz -max_len=4096 -malloc_limit_mb=1 \
        -rss_limit_mb=200 -timeout=10 -detect_leaks=1 -max_total_time=60 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus build-fuzz/seeds >build-fuzz/fuzz.log 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build-fuzz/fuzz.log)
    if [ "$status" -eq 0 ] && [ -z "$(ls -A build-fuzz/artifacts)" ]; then
        fuzz_result="${runs:-?} inputs: no crash, leak, broken property or allocation over the limits"
    else
        tail -n 60 build-fuzz/fuzz.log
        found=$(grep -m 1 -E '^SUMMARY|ERROR|^settings reader:' build-fuzz/fuzz.log ||
            echo "exit status $status")
        fuzz_result="FOUND $found; the input is in build-fuzz/artifacts/"
        status=1
    fi
else
    fuzz_result="the fuzz build or its seeds failed"
fi
[ "$status" -eq 0 ] || failed=1
fuzz_title="The settings file reader under libFuzzer, build-fuzz/ (build $built, run $(since "$start")):"

# ---- the Windows build: cross-built with mingw-w64, its tests run under Wine ----
# On a virtual X server of its own, with no window manager (on Windows none moves the windows), so that tests
# that open windows have a display where there is none. The Wine prefix is made by the build.
start=$(date +%s)
status=0
{
    [ -f build-win/CMakeCache.txt ] || cmake -S . -B build-win --toolchain cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-win -j"$(nproc)"
} || status=$?
built=$(since "$start")
start=$(date +%s)
if [ "$status" -eq 0 ]; then
    # Now and then (twice in ten whole runs) Wine fails to start a test's program: it ends at once, printing nothing
    # (cause not found). So a test that fails runs once more; the summary names every test that needed it.
    xvfb-run -a -s "-screen 0 1024x768x24" \
        ctest --test-dir build-win --output-on-failure -j"$(nproc)" --timeout 120 --repeat until-pass:2 2>&1 |
        tee build-win/ctest.log || status=$?
    windows_result=$(ctest_result build-win/ctest.log)
    again=$(grep -oE 'Test +#[0-9]+: [^ ]+ .*\*\*\*(Failed|Timeout|Exception: [A-Za-z]+) +[0-9.]+ sec' \
        build-win/ctest.log | sed -E 's/Test +#[0-9]+: ([^ ]+) .*\*\*\*(.+[a-z]) +([0-9.]+ sec)/\1 (\2 in \3)/' |
        paste -sd, - || true)
    [ -z "$again" ] || windows_result+=$'\n'"Run a second time after failing: ${again//,/, }"
else
    windows_result="the Windows build failed"
fi
[ "$status" -eq 0 ] || failed=1
windows_title="Windows, cross-built with mingw-w64 and run under Wine, build-win/ (build $built,"
windows_title+=" tests $(since "$start")):"

echo
echo "==== Summary ===="
# The fuzzing first, so that the last lines are CTest's, and the plain and sanitized builds' last of all.
printf '%s\n' "$fuzz_title" "$fuzz_result" "$windows_title" "$windows_result"
printf '%s\n' "$plain_title" "$plain_result" "$sanitized_title" "$sanitized_result"
exit "$failed"
