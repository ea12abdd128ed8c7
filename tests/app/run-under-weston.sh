#!/usr/bin/env bash
# Runs a test program on a headless weston of its own: its own runtime folder and socket, no
# XWayland (which would take display :0), through Qt's Wayland platform. Skips (77) where weston
# or Qt's Wayland platform is not installed.
#
#   tests/app/run-under-weston.sh PROGRAM [ARGS...]
set -euo pipefail
command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "qt6-wayland is not installed: skipped"; exit 77; }
runtime="$(mktemp -d)"
chmod 700 "$runtime"
socket="zommel-test-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [[ -S "$runtime/$socket" ]] && break
    sleep 0.05
done
[[ -S "$runtime/$socket" ]] || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
# Headless weston has no seat; Qt 6.4's text input dereferences the missing seat in every line
# edit, so the input method is left out (a desktop compositor always has a seat).
# Under AddressSanitizer, Wayland's client library and Qt's Wayland plugin leave a few hundred
# bytes behind at exit that are not ours to free (the plugin is unloaded before the leak check,
# so no suppression can name it): the leak check is left out of this run, the rest stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=none \
    SDL_AUDIODRIVER=dummy "$@"
