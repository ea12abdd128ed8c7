#!/usr/bin/env bash
# The program's resident memory as a driver in the process plays exercise after exercise, with
# every part real: the boxes, the sounds (SDL's disk driver into /dev/null, quicker than real
# time), the voice, the score file and the progress database. It runs in a folder of its own,
# so the build's Data folder is left alone.
# Usage: bench/play-memory.sh BUILD_DIR [CHECKPOINTS] [-- wrapper ...]
#   CHECKPOINTS: exercises after which the memory is printed, e.g. 100,1000,3000 (the default).
#   PLAY_MEMORY_PROGRAM: another build of bench_play_memory to run with this build's files.
#   A wrapper runs the program under it, e.g. -- heaptrack -o /tmp/play
# With DISPLAY set it runs on that X server (start Xvfb and a window manager first): some
# growth shows only there, as every box is a window of its own. Without, offscreen.
# Measured under Xvfb with openbox (resident kB after 100 / 1000 / 3000 exercises):
#   each box reading the program icon anew   62800 / 68080 / 76548   (4.2 kB per exercise)
#   one program icon for every window        62048 / 62624 / 63556   (0.5 kB, the database's
#                                                                     page cache filling up)
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
checkpoints=${2:-100,1000,3000}
shift $(( $# < 2 ? $# : 2 ))
[[ ${1:-} == -- ]] && shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "${PLAY_MEMORY_PROGRAM:-$build/bench_play_memory}" "$folder/bench_play_memory"
ln -s "$build/zommel-voice" "$folder/zommel-voice"
ln -s "$build/Beeld" "$folder/Beeld"
ln -s "$build/Geluid" "$folder/Geluid"
ln -s "$build/views" "$folder/views"
cp -r "$build/Data" "$folder/Data"
mkdir -m 700 "$folder/run" "$folder/home"
export HOME=$folder/home XDG_RUNTIME_DIR=$folder/run XDG_CONFIG_HOME=$folder/home/.config
if [[ -n ${DISPLAY:-} ]]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
else
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=1
export ZOMMEL_BENCH_CHECKPOINTS=$checkpoints
unset ZOMMEL_SERVER
start=$(date +%s)
"$@" "$folder/bench_play_memory" --window 2>"${PLAY_MEMORY_LOG:-/dev/null}" </dev/null
echo "seconds $(( $(date +%s) - start ))"
