#!/usr/bin/env bash
# `cpack -G DEB` makes a Debian package that depends on what the program needs at run time
# and holds exactly the installed layout under /usr.
#
#   check-deb.sh BUILD_DIR SOURCE_DIR [--start]
# --start also starts the program from the unpacked package under Xvfb.
set -euo pipefail
build="$(realpath "$1")"
source_dir="$(realpath "$2")"
start="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "check-deb: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2; exit 1; }
deb="$(find "$work/out" -maxdepth 1 -name 'zommel_*.deb')"
[[ -f "$deb" ]] || { echo "check-deb: no package made" >&2; cat "$work/cpack.log" >&2; exit 1; }

[[ "$(dpkg-deb -f "$deb" Package)" == zommel ]] || fail "package name is not zommel"
[[ "$(dpkg-deb -f "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "architecture is not $(dpkg --print-architecture)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Qt 6 Widgets, SDL2_mixer and eSpeak NG from the program's links; the soundfont, the fonts,
# Qt's Dutch texts, the voice data and Qt's SQLite driver because the program uses them at run time.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-mixer-2.0-0 libsdl2-2.0-0 libespeak-ng1 \
    "timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm" fonts-liberation2 qt6-translations-l10n \
    espeak-ng-data libqt6sql6-sqlite libqt6sql6-psql; do
    grep -Eq "(^|, )${needed//|/\\|}( \(|,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
# Every package named exists in Debian: the first choice of each is installed here.
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
    name="$(sed 's/^ *//; s/[ |(].*//' <<<"$group")"
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
        fail "$name (from Depends) is not a package installed here"
done

listing="$(dpkg-deb -c "$deb")"
outside="$(awk '{print $6}' <<<"$listing" | grep -v '^\./usr/' | grep -v '^\./$' || true)"
[[ -z "$outside" ]] || fail "files outside /usr: $outside"
grep -q ' \./usr/bin/zommel -> \.\./lib/zommel/zommel$' <<<"$listing" ||
    fail "/usr/bin/zommel is not a link to ../lib/zommel/zommel"

# Debian's own checks: no error and no warning.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
        fail "lintian: $(grep -E '^[EW]: ' "$work/lintian.log" | tr '\n' ';')"
else
    fail "lintian is not installed"
fi

dpkg-deb -x "$deb" "$work/root"
"$source_dir/tests/install/check-layout.sh" "$work/root/usr" "$source_dir" /usr || failures=$((failures + 1))
if [[ "$start" == --start ]]; then
    chmod 755 "$work"
    "$source_dir/tools/check-install.sh" --prefix "$work/root/usr" || failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "check-deb: $(basename "$deb") is complete"
