#!/usr/bin/env bash
# Fuzzes one fuzz target with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   tools/fuzz.sh fuzz_rtf [seconds]     (600 seconds unless given)
# Builds the target with clang in build-fuzz/ and starts from its committed
# inputs (the folder its test runs over); what the fuzzer learns stays in
# build-fuzz/corpus-<target>/. An input that crashes, leaks or hangs is
# written as build-fuzz/crash-*, leak-* or timeout-*; rerun it with
# build-fuzz/bin/<target> <file>, and once its fault is mended commit it into
# the target's inputs folder, where every build's test runs it again.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh <fuzz target> [seconds]}
seconds=${2:-600}
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVADUD_FUZZ=ON -DVADUD_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$target"

inputs=$(ctest --test-dir "$build" -N -V -R "^${target}\$" | sed -n 's/.*Test command: .* //p' | tr -d '"')
corpus=$build/corpus-$target
mkdir -p "$corpus"
source tools/sanitizers/environment.sh
# Targets that write a file per input (the settings file's) run in memory:
# there a file's sync costs nothing.
if [[ -z ${TMPDIR:-} && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
# A dictionary of the input's words (*.dict) beside the inputs guides it.
dict=()
for d in "$inputs"/*.dict; do
  [[ -f $d ]] && dict=(-dict="$d")
done
cd "$build"
QT_QPA_PLATFORM=offscreen "bin/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" "corpus-$target" "$inputs"
