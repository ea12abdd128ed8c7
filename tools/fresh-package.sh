#!/usr/bin/env bash
# tools/package.sh on a brand-new Debian 12 (debootstrap minbase + git + sudo): it must make a
# package that lintian passes, that apt installs into a second brand-new root with everything
# it needs, and that starts there and shows its name prompt under Xvfb.
# Usage (as root, from the project checkout): tools/fresh-package.sh
# Optional: FRESH_ROOT (the roots' folder prefix), FRESH_OUT (logs), FRESH_CPUS (processors,
# default all), FRESH_DISPLAY (default :98), KEEP_ROOT=1 (keep the roots).
set -u
src=$PWD
root=${FRESH_ROOT:-/tmp/zommel-fresh-root-package}
out=${FRESH_OUT:-/tmp/zommel-fresh-package}
display=${FRESH_DISPLAY:-:98}   # shared with this machine: choose one nothing else uses
cpus=${FRESH_CPUS:-$(nproc)}
cpulist=0-$((cpus - 1))
mkdir -p "$out"
command -v debootstrap >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null; }
cleanup() {
    for r in "$root-build" "$root-user"; do
        for p in /proc/[0-9]*; do
            case "$(readlink "$p/root" 2>/dev/null)" in "$r"|"$r"/*) kill -KILL "${p#/proc/}" 2>/dev/null ;; esac
        done
        for m in proc sys dev; do umount -R "$r/$m" 2>/dev/null || umount -l "$r/$m" 2>/dev/null; done
        [ -n "${KEEP_ROOT:-}" ] || rm -rf "$r"
    done
}
trap cleanup EXIT
trap 'exit 143' INT TERM
cleanup
mirror=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "no Debian mirror found in this machine's apt sources"; exit 1; }
make_root() {   # folder
    debootstrap --variant=minbase --include=git,ca-certificates,sudo bookworm "$1" "$mirror" >"$out/debootstrap-$(basename "$1").log" 2>&1 \
        || { echo "debootstrap failed (log $out/debootstrap-$(basename "$1").log)"; exit 1; }
    mount -t proc proc "$1/proc"; mount --rbind /dev "$1/dev"; mount -t sysfs sys "$1/sys"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
}
in_root() { taskset -c "$cpulist" chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb /bin/bash -c "$2"; }

make_root "$root-build"
git clone -q "$src" "$root-build/root/zommel"
# As a parent would: the one command, nothing installed before it but what debootstrap gives.
in_root "$root-build" 'cd /root/zommel && tools/package.sh' >"$out/package.log" 2>&1 </dev/null \
    || { echo "FAILED: tools/package.sh (log $out/package.log)"; tail -n 5 "$out/package.log"; exit 1; }
deb=$(ls "$root-build"/root/zommel/build-release/zommel_*.deb)
cp "$deb" "$out/"
echo "tools/package.sh: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
dpkg-deb -f "$deb" Depends | sed 's/^/Depends: /'
# Lintian in the build root, every tag (info and pedantic included) listed.
in_root "$root-build" 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends lintian >/dev/null 2>&1;
                       lintian --info --display-info --pedantic /root/zommel/build-release/zommel_*.deb' >"$out/lintian.log" 2>&1 </dev/null
echo "lintian: exit $?, $(grep -cE '^[EWIP]: ' "$out/lintian.log") tags"
grep -E '^[EWIP]: ' "$out/lintian.log"

# A second brand-new root: apt fetches what the package needs, and the program starts.
make_root "$root-user"
cp "$deb" "$root-user/tmp/"
in_root "$root-user" 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/zommel_*.deb && apt-get install -y -qq xvfb x11-utils >/dev/null' \
    >"$out/apt-install.log" 2>&1 </dev/null || { echo "FAILED: apt install (log $out/apt-install.log)"; exit 1; }
echo "apt install: $(grep -c '^Setting up' "$out/apt-install.log") packages set up"
in_root "$root-user" 'useradd -m parent'
in_root "$root-user" 'Xvfb '"$display"' -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
             sleep 2
             su parent -c "cd ~ && DISPLAY='"$display"' grep ^Exec= /usr/share/applications/org.example.veluno.zommel.desktop && DISPLAY='"$display"' zommel --version && (DISPLAY='"$display"' zommel >/tmp/zommel.log 2>&1 & echo \$! >/tmp/zommel.pid)"
             n=0
             for i in $(seq 1 30); do
                 n=$(DISPLAY='"$display"' LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -c "JE NAAM IS")
                 [ "$n" -ge 1 ] && break
                 sleep 1
             done
             echo "seconds to name prompt: $i, windows: $n"
             echo "stderr of the program:"; cat /tmp/zommel.log
             sleep 3
             kill "$(cat /tmp/zommel.pid)"; kill $xpid' >"$out/start.log" 2>&1 </dev/null &
bg=$!
for i in $(seq 1 40); do grep -q "^seconds to name prompt" "$out/start.log" && break; sleep 1; done
xp=""
for p in /proc/[0-9]*; do
    case "$(readlink "$p/root" 2>/dev/null)" in "$root-user") [ "$(cat "$p/comm" 2>/dev/null)" = Xvfb ] && xp=${p#/proc/} ;; esac
done
[ -n "$xp" ] && command -v import >/dev/null && import -display "$display" -window root "$out/screenshot.png" 2>/dev/null
wait $bg
cat "$out/start.log"
grep -q "windows: [1-9]" "$out/start.log" || { echo "FAILED: the installed program showed no name prompt"; exit 1; }
echo "fresh machine: tools/package.sh made $(basename "$deb"); apt installed it and it started (screenshot $out/screenshot.png)"
