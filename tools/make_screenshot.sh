#!/usr/bin/env bash
# Makes packaging/screenshot.png, the picture of the README: the main screen of the installed
# program under Xvfb, which fills the 1280 x 1024 screen at the scale that fits, cut to the main
# screen (found by trimming the empty background around it) and brought to 800 x 560.
#
#   tools/make_screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
shot="$(mktemp --suffix=.png)"
trap 'rm -f "$shot"' EXIT
tools/check-install.sh --screenshot "$shot" "${1:-build}"
read -r width top < <(/usr/bin/convert "$shot" -fuzz 1% -trim -format '%w %Y\n' info: | tr -d '+')
height=$(((width * 560 + 400) / 800))
/usr/bin/convert "$shot" -crop "${width}x${height}+0+${top}" +repage -resize 800x560 -strip \
    packaging/screenshot.png
