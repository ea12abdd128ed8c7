#!/bin/sh
# Makes the small animated GIFs that the mascot tests cut and decode, into
# tests/media/fixtures. Plain colour blocks, drawn by ImageMagick and put together by gifsicle
# (gifsicle writes the NETSCAPE2.0 block first, so every graphic control extension follows a
# 00 byte, as in a real mascot file).
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/tests/media/fixtures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
convert=/usr/bin/convert

# three.gif: 40x30 screen. Red all over for 100 ms, then a blue 10x8 block at (12,6) for
# 200 ms, then a green 8x4 block at (2,20) for 300 ms.
"$convert" -size 40x30 xc:'#FF0000' "$work/red.gif"
"$convert" -size 10x8 xc:'#0000FF' "$work/blue.gif"
"$convert" -size 8x4 xc:'#00FF00' "$work/green.gif"
gifsicle --no-warnings --loopcount=forever --logical-screen 40x30 \
    -d 10 -p 0,0 "$work/red.gif" \
    -d 20 -p 12,6 "$work/blue.gif" \
    -d 30 -p 2,20 "$work/green.gif" > "$out/three.gif"

# huge.gif: one small frame on a logical screen of 60000x60000, a size no mascot has.
gifsicle --no-warnings --logical-screen 60000x60000 -d 10 "$work/red.gif" > "$out/huge.gif"

# hundred.gif: 100 frames of 64x64, each a different grey, 50 ms each; for the benchmark.
set --
i=0
while [ $i -lt 100 ]; do
    grey=$(printf '#%02X%02X%02X' $((i * 2)) $((i * 2)) $((i * 2)))
    "$convert" -size 64x64 xc:"$grey" -fill '#FFFF00' -draw "rectangle $((i % 50)),10 $((i % 50 + 10)),20" \
        "$work/f$i.gif"
    set -- "$@" "$work/f$i.gif"
    i=$((i + 1))
done
gifsicle --no-warnings --loopcount=forever -d 5 "$@" > "$out/hundred.gif"
python3 "$(dirname "$0")/make_block_gifs.py"
