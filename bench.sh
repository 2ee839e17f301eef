#!/usr/bin/env bash
# Builds and runs every benchmark, printing the results side by side; nothing is asserted.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
source tools/build-common.sh
configure_and_build build RelWithDebInfo
shopt -s nullglob
benches=()
for b in build/bench/bench_*; do
    if [[ -x "$b" && -f "$b" ]]; then benches+=("$b"); fi
done
if ((${#benches[@]} == 0)); then
    echo "no benchmarks in build/bench" >&2
    exit 1
fi
for b in "${benches[@]}"; do
    echo "== $(basename "$b")"
    if [[ -z "${DISPLAY:-}" ]]; then
        xvfb-run -a -s "-screen 0 1920x1080x24" "$b" "$@"
    else
        "$b" "$@"
    fi
done
