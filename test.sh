#!/usr/bin/env bash
# Builds everything (the program, benchmarks, the optimised and sanitized test builds, the fuzzers) and runs
# every test in both test builds.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
source tools/build-common.sh
jobs=$(nproc)

# Every step runs whatever an earlier one did, so one run shows every failure; the steps that failed are listed
# at the end and make the exit status non-zero. A step stops at its own first failing command.
failed=()
step() {
    local name=$1
    shift
    echo "== $name"
    set +e
    (set -e; "$@")
    local status=$?
    set -e
    if ((status != 0)); then
        echo "== $name: failed (status $status)" >&2
        failed+=("$name")
    fi
}

# The program, the benchmarks and the tests, optimised as run.sh and bench.sh build them.
step "optimised build" configure_and_build build RelWithDebInfo

# The tests, under AddressSanitizer and UndefinedBehaviorSanitizer.
asan_build() {
    CONFIGURE_EXTRA="-DHALVORA_SANITIZE=ON -DHALVORA_BENCH=OFF" configure_and_build build-asan Debug
}
step "sanitizer build" asan_build

# The tests of code shared between threads (in a tests/<area>/threads/ folder), again under ThreadSanitizer.
tsan_tests() {
    CONFIGURE_EXTRA="-DHALVORA_TSAN=ON -DHALVORA_BENCH=OFF" configure_and_build build-tsan Debug thread_tests
    cd build-tsan
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -j"$jobs" --timeout 600 -L threads
}
step "thread sanitizer tests" tsan_tests

# The fuzz targets, built with clang and libFuzzer: replay each corpus, then fuzz each target briefly.
fuzz() {
    CONFIGURE_EXTRA="-DHALVORA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++" \
        configure_and_build build-fuzz RelWithDebInfo fuzzers
    bash tools/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-20}"
}
step "fuzzers" fuzz

# GCC 12's leak checker follows __tls_get_addr to find dynamic TLS blocks and, after Mesa's driver has grown a
# thread's TLS vector, can read a freed one and crash at exit ("Tracer caught signal 11"). Our own thread-local
# data is static TLS in the executable, which the checker still scans without that interception.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_suite() {
    cd "$1"
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$jobs" --timeout 600
}
# Every test twice: in the optimised build that ships, where a fault the sanitizers' memory layout hides can
# still show, and under the sanitizers.
step "tests (optimised build)" run_suite build
step "tests (sanitizer build)" run_suite build-asan

if ((${#failed[@]})); then
    printf 'test.sh: failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test.sh: every step passed"
