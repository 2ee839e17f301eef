#!/usr/bin/env bash
# Builds and runs every benchmark, printing the results side by side; nothing is asserted.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
source tools/build-common.sh
configure_and_build build RelWithDebInfo
shopt -s nullglob
for b in build/bench/bench_*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== $(basename "$b")"
    if [[ -z "${DISPLAY:-}" ]]; then
        xvfb-run -a -s "-screen 0 1920x1080x24" "$b" "$@"
    else
        "$b" "$@"
    fi
done
