#!/usr/bin/env bash
# Installs, from Debian 12's own packages, whatever building, running and testing ZOMMEL
# needs and is not there yet. Run as root or with sudo.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libxcb1-dev qt6-charts-dev
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev does not pull in.
    libqt6opengl6-dev
    libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
    libespeak-ng-dev espeak-ng-data
    # The class server is reached through PostgreSQL's own client library; the teacher's copy of
    # her class is written through SQLite's own (the one Qt's driver uses).
    libpq-dev libsqlite3-dev
    fonts-liberation2
    libgtest-dev libbenchmark-dev
    xvfb xauth
    desktop-file-utils appstream
)
case "${1:-}" in
    # The package tests: cpack needs file and dpkg-shlibdeps (dpkg-dev), lintian checks the
    # package, xdotool and xprop drive and read the program under Xvfb, under two real window
    # managers (openbox, and xfwm4 with the session bus it wants); imagemagick compares pixels;
    # the class server's tests start a PostgreSQL 15 of their own (openssl makes its TLS certificate);
    # the program runs on a headless weston through Qt's Wayland platform; pdftotext and pdftoppm
    # read the printed report back; the whole "vanzelf" run reads the circles and the star as a
    # screen reader does (AT-SPI) and the progress database with sqlite3.
    --tests) packages+=(clang libclang-rt-14-dev clang-format-14 file dpkg-dev lintian xdotool x11-utils
                        openbox xfwm4 dbus-x11 imagemagick
                        postgresql openssl
                        weston qt6-wayland poppler-utils
                        at-spi2-core python3-pyatspi sqlite3) ;;
    # The Debian package (tools/package.sh): cpack needs file and dpkg-shlibdeps (dpkg-dev).
    --package) packages+=(file dpkg-dev) ;;
    # Only for re-making the pictures in runtime/ and resources/.
    --pictures) packages+=(librsvg2-bin imagemagick gifsicle fonts-dejavu-core python3) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
