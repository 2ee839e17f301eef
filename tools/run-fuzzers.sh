#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS: replays fuzz/corpus/<target>/ through each fuzz target, then fuzzes it for SECONDS.
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
found=0
for bin in "$build"/fuzz/fuzz_*; do
    [[ -x "$bin" && -f "$bin" ]] || continue
    found=1
    name=$(basename "$bin")
    corpus=fuzz/corpus/$name
    if [[ -z "$(ls -A "$corpus" 2>/dev/null)" ]]; then
        echo "$name has no seed corpus in $corpus" >&2
        exit 1
    fi
    work=$(mktemp -d)
    echo "== $name: corpus replay"
    "$bin" -runs=0 "$corpus" >"$work/replay.log" 2>&1 || { cat "$work/replay.log"; exit 1; }
    echo "== $name: fuzzing for ${seconds}s"
    # New inputs go to a scratch folder, so a test run never changes the checked-in corpus.
    mkdir -p "$work/new"
    "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$work/" \
        "$work/new" "$corpus" >"$work/fuzz.log" 2>&1 ||
        { tail -n 60 "$work/fuzz.log"; ls "$work"/crash-* "$work"/timeout-* "$work"/oom-* 2>/dev/null; exit 1; }
    tail -n 1 "$work/fuzz.log"
    rm -rf "$work"
done
if ((!found)); then
    echo "no fuzz targets in $build/fuzz" >&2
    exit 1
fi
