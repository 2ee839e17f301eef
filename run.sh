#!/usr/bin/env bash
# Builds the program and starts it on the bundled sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
source tools/build-common.sh
# Only the program (and the settings file its build puts beside it); the tests and benchmarks are test.sh's.
configure_and_build build RelWithDebInfo halvora
# The writable folder (program log, downloaded updates) stays out of the source tree.
args=(-workdir "$PWD/sample" -writable-path "${XDG_DATA_HOME:-$HOME/.local/share}/Halvora/")
# The system's Python when there is one: a version manager's wrapper on PATH can take seconds to start.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
# The demonstration's game server: our test peer on 127.0.0.1, speaking the packet format with the same
# settings; it stops when this script ends (its standard input closes) or after a minute.
# Only its first line (the port) is wanted; the rest of its log is drained so it never blocks on a full pipe.
coproc PEER {
    "$python" tools/gameserver/server.py sample/demo-server.json --settings settings.json --max-seconds 60 |
        { read -r port && echo "$port" && cat >/dev/null; }
}
read -r -t 10 peer_port <&"${PEER[0]}" || peer_port=""
if [[ -z "$peer_port" ]]; then
    echo "run.sh: the sample's game server (tools/gameserver/server.py) did not start" >&2
    exit 1
fi
export HALVORA_SAMPLE_SERVER="127.0.0.1:$peer_port"

launcher=()
if [[ -z "${DISPLAY:-}" ]]; then
    # No display: run under a virtual one; the sample ends by itself once its demonstration has run.
    export HALVORA_SAMPLE_SECONDS="${HALVORA_SAMPLE_SECONDS:-4}"
    launcher=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
status=0
"${launcher[@]}" build/halvora "${args[@]}" "$@" || status=$?
# The program ends with status 1 however it ends (a refused start says why on stderr); only a crash stands out.
if ((status > 1)); then
    echo "halvora ended with status $status" >&2
    exit "$status"
fi
