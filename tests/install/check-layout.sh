#!/usr/bin/env bash
# Checks an installed ZOMMEL tree: the program folder with everything from runtime/ and the
# parent's view's module, the zommel command, the menu entry, the icons and the AppStream data,
# and nothing else.
#
#   check-layout.sh PREFIX SOURCE_DIR [INSTALLED_PREFIX]
# INSTALLED_PREFIX: where the tree is meant to be (for an unpacked package /usr); PREFIX by default.
set -euo pipefail
prefix="$1"
source_dir="$2"
installed="${3:-$1}"
id=org.example.veluno.zommel
program="$prefix/lib/zommel"
failures=0
fail() { echo "check-layout: $*" >&2; failures=$((failures + 1)); }

[[ -x "$program/zommel" ]] || fail "no program file $program/zommel"
[[ -x "$program/zommel-voice" ]] || fail "no voice program $program/zommel-voice beside it"
# The parent's view, loaded from beside the program: without it F9 only says it is missing.
view="$program/views/zommel-progress-view.so"
[[ "$(head -c 4 "$view" 2>/dev/null | od -An -c | tr -d ' ')" == "177ELF" ]] ||
    fail "no parent's view module $view beside the program"
[[ "$(head -c 4 "$program/zommel" | od -An -c | tr -d ' ')" == "177ELF" ]] ||
    fail "$program/zommel is not a program file"
for folder in Beeld Geluid Data; do
    [[ -d "$program/$folder" ]] || fail "no $folder folder beside the program"
done
# Everything the program reads at run time, byte for byte.
while IFS= read -r -d '' file; do
    rel="${file#"$source_dir/runtime/"}"
    cmp -s "$file" "$program/$rel" || fail "$rel is missing or differs in the program folder"
done < <(find "$source_dir/runtime" -type f -print0)
# The mark that makes the program keep every user's scores in the user's own folder.
[[ -f "$program/installed" ]] || fail "no installed mark in the program folder"
[[ "$(stat -c %a "$program/Data/scores1.dat")" == 644 ]] ||
    fail "the shipped score file should be 644, is $(stat -c %a "$program/Data/scores1.dat")"

link="$prefix/bin/zommel"
if [[ ! -L "$link" ]]; then
    fail "bin/zommel is not a symbolic link"
else
    [[ "$(readlink "$link")" != /* ]] || fail "bin/zommel points at an absolute path"
    [[ "$(readlink -f "$link")" == "$(readlink -f "$program/zommel")" ]] ||
        fail "bin/zommel does not lead to the program"
fi

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [[ -f "$desktop" ]]; then
    desktop-file-validate "$desktop" | grep -v "contains more than one main category" || true
    desktop-file-validate "$desktop" >/dev/null || fail "$desktop does not validate"
    # The full path, so that the menu starts it without the bin folder on the PATH.
    exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
    exec_path="$(sed 's/^"\(.*\)"$/\1/' <<<"$exec_line")"
    [[ "$exec_path" == "$installed/bin/zommel" ]] || fail "Exec=$exec_line is not $installed/bin/zommel"
    [[ "$(sed -n 's/^TryExec=//p' "$desktop")" == "$installed/bin/zommel" ]] ||
        fail "TryExec is not $installed/bin/zommel"
    [[ -e "$prefix/bin/zommel" ]] || fail "no $prefix/bin/zommel"
    icon="$(sed -n 's/^Icon=//p' "$desktop")"
    [[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon $icon"
    for size in 16 32 48 64 128 256; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        if [[ ! -f "$png" ]]; then
            fail "no ${size}x${size} icon"
            continue
        fi
        # PNG width and height: big-endian words at bytes 16 and 20.
        read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
            awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
        [[ "$w x $h" == "$size x $size" ]] || fail "the ${size}x${size} icon is $w x $h"
    done
else
    fail "no menu entry $desktop"
fi
if [[ -f "$metainfo" ]]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || {
        appstreamcli validate --no-net "$metainfo" >&2 || true
        fail "$metainfo does not validate"
    }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream data does not launch $id.desktop"
else
    fail "no AppStream data $metainfo"
fi

# For a school's server: the setup script and its tables.
[[ -x "$prefix/share/zommel/zommel-server-setup" ]] || fail "no share/zommel/zommel-server-setup"
grep -q "CREATE TABLE exercise" "$prefix/share/zommel/server-schema.sql" 2>/dev/null ||
    fail "share/zommel/server-schema.sql lacks the tables"

# Nothing else: no tests, libraries or headers of the build.
stray="$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | grep -Ev \
    '^(bin/zommel|lib/zommel/.*|share/applications/[^/]*\.desktop|share/metainfo/[^/]*\.xml|share/icons/hicolor/[^/]*/apps/zommel\.(png|svg)|share/doc/zommel/(copyright|changelog\.gz)|share/man/man6/zommel\.6\.gz|share/zommel/(zommel-server-setup|server-schema\.sql)|share/lintian/overrides/zommel)$' || true)"
[[ -z "$stray" ]] || fail "unexpected files installed: $stray"

((failures == 0)) || exit 1
echo "check-layout: $prefix is complete"
