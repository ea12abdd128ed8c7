#!/usr/bin/env bash
# Installs ZOMMEL into a temporary prefix (or takes an installed tree) and starts it from
# there under Xvfb, as someone who may not write the program folder: through the `zommel`
# command, from another working folder. Passes when the name box appears, the main screen
# follows the name, and the scores are moved to the user's own data folder, seeded from the
# shipped file. As root it also runs the program as root, who could write the program
# folder: an installed program must not write there either.
#
#   tools/check-install.sh [--screenshot FILE] [--prefix INSTALLED_PREFIX] [BUILD_DIR]
#
# BUILD_DIR defaults to build/. --screenshot saves the main screen (1280x1024) as a PNG.
# Needs xvfb-run, xdotool (and ImageMagick's import for --screenshot).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
screenshot=""
prefix=""
build="$here/build"
while (($#)); do
    case "$1" in
        --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
        --prefix) prefix="$(realpath "$2")"; shift 2 ;;
        -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
        *) build="$(realpath "$1")"; shift ;;
    esac
done
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "check-install: $tool is missing" >&2; exit 2; }
done

work="$(mktemp -d)"
chmod 755 "$work"
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "$prefix" ]]; then
    prefix="$work/usr"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log"
fi
program="$prefix/lib/zommel"
[[ -x "$program/zommel" && -x "$prefix/bin/zommel" ]] || {
    echo "check-install: no installed zommel under $prefix" >&2; exit 1; }

# The user: as root, 'nobody', for whom the root-owned program folder is read-only as it is
# after a system-wide install. Otherwise the current user, with the Data folder made
# read-only for the run.
home="$work/home"
mkdir -p "$home/run"
chmod 700 "$home/run"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown -R nobody:nogroup "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod a-w "$program/Data"
fi
shipped_before="$(md5sum <"$program/Data/scores1.dat")"
program_files() { (cd "$program" && find . -printf '%p %y %s %m\n' | sort); }
program_before="$(program_files)"

cat >"$work/session.sh" <<'EOF'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the installed program as the user (the arguments: the command
# that switches to that user, if any) and answers the name box.
set -euo pipefail
cp "$XAUTHORITY" "$WORK/xauth"
chmod 644 "$WORK/xauth"
cd "$WORK"
env -i HOME="$HOME_DIR" XDG_RUNTIME_DIR="$HOME_DIR/run" DISPLAY="$DISPLAY" \
    XAUTHORITY="$WORK/xauth" PATH="$PREFIX/bin:/usr/bin:/bin" LANG=C.UTF-8 \
    SDL_AUDIODRIVER=dummy \
    "$@" zommel >"$WORK/program.log" 2>&1 &
pid=$!
fail() { echo "check-install: $*" >&2; cat "$WORK/program.log" >&2; kill "$pid" 2>/dev/null; exit 1; }

box="$(timeout 20 xdotool search --sync --onlyvisible --name "JE NAAM IS" | sed -n 1p)" ||
    fail "the name box did not appear"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool type --delay 50 Anna
xdotool key Return
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended after the name"
[[ -z "$(xdotool search --onlyvisible --name "JE NAAM IS" || true)" ]] ||
    fail "the name box is still open"
widest=0
for w in $(xdotool search --onlyvisible --pid "$pid" || true); do
    width="$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')"
    ((width > widest)) && widest=$width
done
((widest >= 1000)) || fail "no main screen covering the desktop (widest window: $widest)"
if [[ -n "$SCREENSHOT" ]]; then
    /usr/bin/import -window root "$SCREENSHOT"
fi
kill "$pid"
wait "$pid" || true
EOF
chmod +x "$work/session.sh"

check_user() {
    local own="$1/.local/share/zommel/scores1.dat"
    [[ -f "$own" ]] || { echo "check-install: no score file in the user's data folder ($own)" >&2; exit 1; }
    cmp -s "$own" "$program/Data/scores1.dat" ||
        { echo "check-install: the user's score file is not a copy of the shipped one" >&2; exit 1; }
    [[ "$(md5sum <"$program/Data/scores1.dat")" == "$shipped_before" ]] ||
        { echo "check-install: the shipped score file changed" >&2; exit 1; }
    [[ "$(program_files)" == "$program_before" ]] ||
        { echo "check-install: the program folder changed:" >&2
          diff <(echo "$program_before") <(program_files) >&2; exit 1; }
}

WORK="$work" HOME_DIR="$home" PREFIX="$prefix" SCREENSHOT="$screenshot" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" "${as_user[@]}"
check_user "$home"
if [[ $(id -u) -eq 0 ]]; then
    root_home="$work/root-home"
    mkdir -p "$root_home/run"
    chmod 700 "$root_home/run"
    WORK="$work" HOME_DIR="$root_home" PREFIX="$prefix" SCREENSHOT="" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"
    check_user "$root_home"
fi
echo "check-install: started from $prefix/bin/zommel; scores in the user's data folder"
