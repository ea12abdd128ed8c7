#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for the given time (seconds, default 600), two at a time on the committed seeds.
# Usage: tools/fuzz.sh [seconds] [target ...]   (targets: score_file gif_frames sound_file help_file midi_file)
# New inputs go to build-fuzz/corpus/<target> (the committed seeds under fuzz/corpus stay as
# they are); a finding is written to build-fuzz/findings/<target> and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(score_file gif_frames sound_file help_file midi_file)
build="${ZOMMEL_FUZZ_BUILD:-build-fuzz}"
jobs="${ZOMMEL_FUZZ_JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# Qt and SDL keep a few allocations until exit; a leak report there is no finding of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZOMMEL_FUZZ=ON -DZOMMEL_SANITIZE=ON -DZOMMEL_BUILD_TESTS=OFF -DZOMMEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

declare -A dict=([score_file]=score.dict [gif_frames]=gif.dict [sound_file]=wave.dict [midi_file]=midi.dict)
declare -A maxlen=([score_file]=8192 [gif_frames]=32768 [sound_file]=16384 [help_file]=65536 [midi_file]=32768)

run_one() {
    local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
    mkdir -p "$corpus" "$findings"
    local args=(-max_total_time="$seconds" -max_len="${maxlen[$t]}" -timeout=10 -rss_limit_mb=2048
                -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$findings/")
    [ -n "${dict[$t]:-}" ] && args+=(-dict="fuzz/${dict[$t]}")
    "$build/fuzz/fuzz_$t" "${args[@]}" "$corpus" "fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    names+=("$t")
    if [ ${#pids[@]} -ge "$jobs" ]; then
        if ! wait "${pids[0]}"; then echo "fuzz_${names[0]}: FINDING, see $build/fuzz-${names[0]}.log"; status=1; fi
        pids=("${pids[@]:1}")
        names=("${names[@]:1}")
    fi
done
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then echo "fuzz_${names[$i]}: FINDING, see $build/fuzz-${names[$i]}.log"; status=1; fi
done
for t in "${targets[@]}"; do
    echo "fuzz_$t: $(grep -E '^Done' "$build/fuzz-$t.log" | tail -1 || true);" \
         "corpus $(ls "$build/corpus/$t" | wc -l) files"
    # An input that took seconds is no crash, but the program must not hang on it either.
    for slow in "$build/findings/$t"/slow-unit-*; do
        [ -e "$slow" ] && echo "fuzz_$t: slow input $slow"
    done
done
exit $status
