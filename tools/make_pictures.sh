#!/usr/bin/env bash
# Renders every picture of ZOMMEL from the hand-written SVG sources in tools/pictures/.
#
# Reproducibility: a rerun on the same Debian 12 packages (librsvg2-bin, imagemagick,
# gifsicle, fonts-dejavu-core) is byte-identical. Nothing written carries a clock:
# rsvg-convert writes no time chunks, every ImageMagick PNG/JPEG/BMP is written with
# -strip and without date/time chunks, GIF has no timestamp field, and the ICO/CUR
# writer is our own. Other versions of those packages (or another DejaVu font) may
# antialias or quantise a few pixels differently, so across machines the result is
# only visually identical.
#
# Needs: rsvg-convert (librsvg2-bin), ImageMagick as /usr/bin/convert (another
# `convert` may come first on PATH), gifsicle, python3.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SRC=$ROOT/tools/pictures
WORK=$ROOT/build-pictures
BEELD=$ROOT/runtime/Beeld
PICS=$ROOT/resources/pictures
ICONS=$ROOT/resources/icons
IM=/usr/bin/convert
IDENTIFY=/usr/bin/identify
MONTAGE=/usr/bin/montage

for tool in rsvg-convert gifsicle python3 "$IM" "$IDENTIFY" "$MONTAGE"; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
"$IM" -version | grep -q ImageMagick || { echo "$IM is not ImageMagick" >&2; exit 1; }

rm -rf "$WORK"
mkdir -p "$WORK/svg" "$WORK/png" "$WORK/mascot" "$BEELD" "$PICS" "$ICONS"

# SVG source -> PNG of its own size, via the bear/limb shorthands.
render() {   # name [width height]
    python3 "$SRC/expand.py" "$SRC/$1.svg" "$WORK/svg/$1.svg"
    if [ $# -eq 3 ]; then
        rsvg-convert -w "$2" -h "$3" "$WORK/svg/$1.svg" -o "$WORK/png/$1.png"
    else
        rsvg-convert "$WORK/svg/$1.svg" -o "$WORK/png/$1.png"
    fi
}

# Flat cartoon colours fit a 256-colour table without dithering; dither noise
# would only blur the outlines.
to_gif() {   # png gif
    "$IM" "$1" -alpha off +dither -colors 256 -strip "$2.tmp.gif"
    gifsicle -O2 "$2.tmp.gif" -o "$2"
    rm -f "$2.tmp.gif"
}

# --- the sixteen exercise pictures (beer13 is also the goodbye picture) ---
for n in $(seq 1 16); do
    render "beer$n"
    to_gif "$WORK/png/beer$n.png" "$BEELD/beer$n.gif"
done

# --- tool bar, verdicts, arrow, logo ---
for name in info muziek muziek2 help instellen sluiten voortgang; do
    render "$name"
    to_gif "$WORK/png/$name.png" "$PICS/$name.gif"
done
render logo
to_gif "$WORK/png/logo.png" "$PICS/logo.gif"
for name in goed fout; do
    render "$name"
    "$IM" "$WORK/png/$name.png" -alpha off -strip -type TrueColor "BMP3:$PICS/$name.bmp"
done
render pijl
"$IM" "$WORK/png/pijl.png" -alpha off -strip -quality 95 -sampling-factor 1x1 "$PICS/pijl.jpg"

# --- the same pictures as plain SVG, which the program draws at the size shown; the
#     GIF/JPEG/BMP files above stay the fallback ---
for n in $(seq 1 16); do
    cp "$WORK/svg/beer$n.svg" "$BEELD/beer$n.svg"
done
for name in info muziek muziek2 help instellen sluiten voortgang logo goed fout pijl; do
    cp "$WORK/svg/$name.svg" "$PICS/$name.svg"
done

# --- icon: hicolor SVG + PNGs, and the 16-colour ICO ---
cp "$SRC/zommel.svg" "$ICONS/zommel.svg"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$SRC/zommel.svg" -o "$WORK/png/zommel-$size.png"
    "$IM" "$WORK/png/zommel-$size.png" -strip -define png:exclude-chunks=date,time,tIME \
        "PNG32:$ICONS/zommel-$size.png"
done
# Icons and cursors: hard-edged alpha, then 15 colours (+ black kept for the mask).
to_pam() {   # png pam
    "$IM" "$1" -channel A -threshold 50% +channel -background black -alpha background \
        +dither -colors 15 -strip "PAM:$2"
}
to_pam "$WORK/png/zommel-32.png" "$WORK/zommel-32.pam"
python3 "$SRC/winicon.py" "$WORK/zommel-32.pam" "$PICS/zommel.ico"

render hand
to_pam "$WORK/png/hand.png" "$WORK/hand.pam"
python3 "$SRC/winicon.py" "$WORK/hand.pam" "$PICS/hand.cur" 13 5

# --- the mascot: one SVG per pose from beertje.svg, joined by gifsicle ---
# frame  delay(1/100 s)  head  lift  shadow  left arm / right arm / legs (d, Bezier)
python3 - "$SRC" "$WORK/mascot" <<'PY'
import string, sys
from pathlib import Path
src, out = Path(sys.argv[1]), Path(sys.argv[2])
sys.path.insert(0, str(src))
from expand import expand

DOWN_L = "M 124 170 Q 108 190 110 214"
DOWN_R = "M 180 170 Q 196 190 194 214"
HALF_R = "M 180 168 Q 210 172 228 150"
UP_R = "M 180 168 Q 206 150 218 108"
OUT_R = "M 180 168 Q 216 162 232 128"
UP_L = "M 124 168 Q 98 150 86 108"
STAND = dict(LEG_L="M 137 218 L 133 252", LEG_R="M 167 218 L 171 252",
             FOOT_LX=128, FOOT_LY=258, FOOT_RX=176, FOOT_RY=258)
CROUCH = dict(LEG_L="M 137 214 Q 126 232 133 248", LEG_R="M 167 214 Q 178 232 171 248",
              FOOT_LX=126, FOOT_LY=252, FOOT_RX=178, FOOT_RY=252)
TUCK = dict(LEG_L="M 137 218 Q 122 234 131 246", LEG_R="M 167 218 Q 182 234 173 246",
            FOOT_LX=130, FOOT_LY=250, FOOT_RX=174, FOOT_RY=250)

# (head, lift, shadow, left arm, right arm, legs)
frames = [
    ("head",      0, 40, DOWN_L, DOWN_R, STAND),
    ("head",      0, 40, DOWN_L, HALF_R, STAND),
    ("head-glad", 0, 40, DOWN_L, UP_R, STAND),
    ("head-glad", 0, 40, DOWN_L, OUT_R, STAND),
    ("head-glad", 0, 40, DOWN_L, UP_R, STAND),
    ("head-glad", 0, 40, DOWN_L, OUT_R, STAND),
    ("head-glad", 0, 40, DOWN_L, UP_R, STAND),
    ("head",      0, 40, DOWN_L, DOWN_R, STAND),
    ("head-glad", 6, 42, DOWN_L, DOWN_R, CROUCH),
    ("head-glad", -18, 30, UP_L, UP_R, TUCK),
    ("head-glad", 6, 42, DOWN_L, DOWN_R, CROUCH),
    ("head-glad", 0, 40, DOWN_L, DOWN_R, STAND),
]
template = string.Template((src / "beertje.svg").read_text())
for i, (head, lift, shadow, arm_l, arm_r, legs) in enumerate(frames, 1):
    svg = template.substitute(HEAD=head, LIFT=lift, SHADOW=shadow, ARM_L=arm_l, ARM_R=arm_r, **legs)
    (out / f"f{i:02d}.svg").write_text(expand(svg))
PY
# a hold on the first pose and on the landing, the rest quick
DELAYS=(40 12 12 12 12 12 12 12 10 16 10 40)
frames=()
for i in $(seq 1 12); do
    f=$(printf 'f%02d' "$i")
    rsvg-convert "$WORK/mascot/$f.svg" -o "$WORK/mascot/$f.png"
    frames+=("$WORK/mascot/$f.png")
done
# one shared colour table for all frames, so no frame needs a local one
"$IM" "${frames[@]}" +append -alpha off +dither -colors 200 -unique-colors -strip "$WORK/mascot/palette.gif"
args=()
for i in $(seq 0 11); do
    q=$WORK/mascot/$(printf 'q%02d' "$i").gif
    "$IM" "${frames[$i]}" -alpha off +dither -remap "$WORK/mascot/palette.gif" -strip "$q"
    args+=(-d "${DELAYS[$i]}" "$q")
done
gifsicle --no-comments --no-names --loopcount=forever -O2 "${args[@]}" -o "$BEELD/beertje1.gif"

# The program cuts the mascot at every 00 21 F9; each graphic control extension
# must start such a marker, and no image data may contain one by chance.
python3 - "$BEELD/beertje1.gif" "$(gifsicle --info "$BEELD/beertje1.gif" | sed -n 's/.* \([0-9][0-9]*\) images.*/\1/p')" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
frames = int(sys.argv[2])
markers = data.count(b"\x00\x21\xf9")
gces = data.count(b"\x21\xf9\x04")
if not (markers == frames == gces) or frames < 8:
    sys.exit(f"beertje1.gif: {frames} frames, {gces} graphic control extensions, {markers} '00 21 F9' markers")
if data[:6] != b"GIF89a" or b"NETSCAPE2.0" not in data[:data.index(b"\x00\x21\xf9")]:
    sys.exit("beertje1.gif: not GIF89a with the loop block before the first frame")
print(f"beertje1.gif: {frames} frames, every one behind a 00 21 F9 marker")
PY

# --- checks on sizes and formats ---
check() {   # file expected-identify-fragment
    local got
    got=$("$IDENTIFY" -format '%m %wx%h\n' "$1" | head -n 1)
    [ "$got" = "$2" ] || { echo "$1: got '$got', want '$2'" >&2; exit 1; }
}
for n in $(seq 1 16); do check "$BEELD/beer$n.gif" "GIF 305x288"; done
check "$BEELD/beertje1.gif" "GIF 139x170"
for name in info muziek muziek2 help instellen sluiten voortgang; do check "$PICS/$name.gif" "GIF 42x42"; done
check "$PICS/logo.gif" "GIF 360x204"
check "$PICS/pijl.jpg" "JPEG 32x32"
for name in goed fout; do
    check "$PICS/$name.bmp" "BMP3 32x32"
    [ "$("$IDENTIFY" -format '%[bit-depth]:%[channels]' "$PICS/$name.bmp")" = "8:srgb" ] \
        || { echo "$name.bmp is not 24-bit RGB" >&2; exit 1; }
done
check "$PICS/zommel.ico" "ICO 32x32"
check "$PICS/hand.cur" "CUR 32x32"
for size in 16 32 48 64 128 256; do check "$ICONS/zommel-$size.png" "PNG ${size}x${size}"; done

# --- contact sheet for looking at them all side by side (not committed) ---
# One strip per kind, each picture at the pixel size the screens show it (the arrow and the
# verdicts stand in 735 twips = 49 px; the logo in 3255 x 2175 twips = 217 x 145 px), the
# small ones also enlarged four times to look at their pixels.
"$IM" "$BEELD/beertje1.gif" -coalesce "$WORK/mascot/shown-%02d.png"
strip() {   # out tile geometry label file [label file ...]
    local out=$1 tile=$2 geometry=$3
    shift 3
    "$MONTAGE" "$@" -tile "$tile" -geometry "$geometry" -background '#E0E0E0' -font DejaVu-Sans \
        -pointsize 12 -strip "$WORK/$out.png"
}
args=(); for n in $(seq 1 16); do args+=(-label "beer$n" "$BEELD/beer$n.gif"); done
strip sheet-bears 8x 305x288+4+4 "${args[@]}"
args=(); for f in "$WORK"/mascot/shown-*.png; do args+=(-label "beertje $(basename "$f" .png | cut -d- -f2)" "$f"); done
strip sheet-mascot 12x 139x170+4+4 "${args[@]}"
small=(-label info "$PICS/info.gif" -label muziek "$PICS/muziek.gif" -label muziek2 "$PICS/muziek2.gif"
       -label help "$PICS/help.gif" -label instellen "$PICS/instellen.gif" -label sluiten "$PICS/sluiten.gif"
       -label goed "$PICS/goed.bmp[49x49!]" -label fout "$PICS/fout.bmp[49x49!]" -label pijl "$PICS/pijl.jpg[49x49!]"
       -label zommel.ico "ICO:$PICS/zommel.ico" -label hand.cur "CUR:$PICS/hand.cur"
       -label zommel-16 "$ICONS/zommel-16.png" -label zommel-48 "$ICONS/zommel-48.png")
strip sheet-small 13x '60x60+4+4>' "${small[@]}"
"$IM" "$WORK/sheet-small.png" -filter point -resize 300% "$WORK/sheet-small4.png"
strip sheet-logo 2x '+4+4' -label logo "$PICS/logo.gif[217x145!]" -label 'logo 360x204' "$PICS/logo.gif"
"$IM" -background '#F4F4F4' "$WORK"/sheet-bears.png "$WORK"/sheet-mascot.png "$WORK"/sheet-small.png \
    "$WORK"/sheet-small4.png "$WORK"/sheet-logo.png -gravity west -append -strip "$WORK/contact-sheet.png"
echo "pictures written; contact sheet: $WORK/contact-sheet.png"
