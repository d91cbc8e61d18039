#!/usr/bin/env bash
# Builds the tree with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs the whole suite there. Any finding stops the
# program it happens in (no recovery), so a test that meets one fails.
#   tools/sanitize.sh              build in build-asan/ and run every test
#   tools/sanitize.sh -R Sync      the same, passing the arguments on to ctest
# QUOR_ASAN_BUILD_DIR names another build folder, QUOR_ASAN_JOBS the build's
# parallel jobs (default: the processors), QUOR_ASAN_TEST_JOBS the tests run
# at once (default: twice the processors, as ./build.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=${QUOR_ASAN_BUILD_DIR:-$top/build-asan}
jobs=${QUOR_ASAN_JOBS:-$(nproc)}

command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang" >&2; exit 2; }

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Optimised a little, so that the suite's waits keep their pace; warnings are
# not errors here, since clang warns of other things than the usual compiler.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 $flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

# Leaks are not looked for: Qt keeps some of its own until the process ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
exec ctest --output-on-failure -j "${QUOR_ASAN_TEST_JOBS:-$(($(nproc) * 2))}" "$@"
