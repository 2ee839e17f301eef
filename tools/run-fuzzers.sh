#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS: replays fuzz/corpus/<target>/ through each fuzz target, then fuzzes it for
# SECONDS. Targets run side by side, as many at once as there are cores; each prints its summary when done.
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob

# fuzz_one NAME BIN WORK: replay, then fuzz; the log and any finding stay in WORK.
fuzz_one() {
    local name=$1 bin=$2 work=$3
    local corpus=fuzz/corpus/$name
    if [[ -z "$(ls -A "$corpus" 2>/dev/null)" ]]; then
        echo "$name has no seed corpus in $corpus" >"$work/summary"
        return 1
    fi
    if ! "$bin" -runs=0 "$corpus" >"$work/replay.log" 2>&1; then
        { echo "== $name: corpus replay failed"; cat "$work/replay.log"; } >"$work/summary"
        return 1
    fi
    # New inputs go to a scratch folder, so a test run never changes the checked-in corpus.
    mkdir -p "$work/new"
    if ! "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$work/" \
        "$work/new" "$corpus" >"$work/fuzz.log" 2>&1; then
        { echo "== $name: fuzzing found a fault"; tail -n 60 "$work/fuzz.log"
          ls "$work"/crash-* "$work"/timeout-* "$work"/oom-* 2>/dev/null; } >"$work/summary"
        return 1
    fi
    echo "== $name: corpus replayed, fuzzed ${seconds}s: $(tail -n 1 "$work/fuzz.log")" >"$work/summary"
}

bins=()
for bin in "$build"/fuzz/fuzz_*; do
    [[ -x "$bin" && -f "$bin" ]] && bins+=("$bin")
done
if ((${#bins[@]} == 0)); then
    echo "no fuzz targets in $build/fuzz" >&2
    exit 1
fi

root=$(mktemp -d)
slots=$(nproc)
declare -A pids
for bin in "${bins[@]}"; do
    while (($(jobs -rp | wc -l) >= slots)); do wait -n || true; done
    name=$(basename "$bin")
    mkdir -p "$root/$name"
    fuzz_one "$name" "$bin" "$root/$name" &
    pids[$name]=$!
done

status=0
for bin in "${bins[@]}"; do
    name=$(basename "$bin")
    if ! wait "${pids[$name]}"; then
        status=1
        echo "finding kept in $root/$name" >>"$root/$name/summary"
    fi
    cat "$root/$name/summary"
done
((status == 0)) && rm -rf "$root"
exit "$status"
