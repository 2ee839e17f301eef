# Shared by run.sh, test.sh and bench.sh: configure a build folder once, then build incrementally.
cmake_launcher=()
if command -v ccache >/dev/null; then
    # Hash paths relative to the checkout, so a fresh clone elsewhere (as CI makes) still hits the cache.
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    cmake_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# configure_and_build DIR BUILD_TYPE [TARGET...] -- extra cmake options come from CONFIGURE_EXTRA
configure_and_build() {
    local dir=$1 type=$2
    shift 2
    if [[ ! -f "$dir/build.ninja" ]]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${cmake_launcher[@]}" ${CONFIGURE_EXTRA:-}
    fi
    if (($#)); then
        cmake --build "$dir" --target "$@"
    else
        cmake --build "$dir"
    fi
}
