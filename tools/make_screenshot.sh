#!/usr/bin/env bash
# Makes packaging/screenshot.png, the picture the AppStream data shows in software centres:
# the main screen of the installed program under Xvfb, cut to the program's own 800 x 560
# area (the rest of the maximised screen is empty background).
#
#   tools/make_screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
shot="$(mktemp --suffix=.png)"
trap 'rm -f "$shot"' EXIT
tools/check-install.sh --screenshot "$shot" "${1:-build}"
/usr/bin/convert "$shot" -crop 799x559+0+0 +repage -strip packaging/screenshot.png
