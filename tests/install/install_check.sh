#!/usr/bin/env bash
# install_check.sh BUILD_DIR VERSION
# Installs the build into a temporary DESTDIR under /usr, as the package does, checks every
# piece an installer meets, then builds the .deb and compares its contents with the install.
# No pipefail: "grep -q" ends a pipe early, and the writer's broken pipe is no failure.
set -u

build_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli pdftotext cpack dpkg-deb update-mime-database; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./run installs it)" >&2; exit 1; }
done

if ! DESTDIR=$root cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi

# Every installed program answers --version with the suite's version, without a display
# (window programs answer before the toolkit starts).
[ -d "$root/usr/bin" ] || fail "no programs installed"
for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    output=$(DISPLAY= WAYLAND_DISPLAY= timeout 20 "$program" --version 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "$name --version ended with status $status: $output"
    [ "$(printf '%s\n' "$output" | head -n 1)" = "$name $version" ] ||
        fail "$name --version printed '$output', expected '$name $version'"
done
for program in tramelo tramelo-cli qtr512-sim; do
    [ -x "$root/usr/bin/$program" ] || fail "$program is not installed"
done
# Vantel's ICMP helper, outside PATH where vantel looks for it; run by hand it refuses.
helper=$root/usr/libexec/installer-suite/vantel-icmp-socket
if [ -x "$helper" ]; then
    "$helper" "" </dev/null >/dev/null 2>&1 && fail "the ICMP helper worked without a parent to hand to"
else
    fail "the ICMP helper is not installed in libexec/installer-suite"
fi

# Desktop entries, AppStream files and the .qirp file type.
desktop_files=("$root"/usr/share/applications/*.desktop)
[ -e "${desktop_files[0]}" ] || fail "no desktop entries installed"
for entry in "${desktop_files[@]}"; do
    [ -e "$entry" ] || continue
    desktop-file-validate "$entry" || fail "desktop-file-validate $(basename "$entry")"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root/usr/bin/$program" ] || fail "$(basename "$entry") starts $program, which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon $icon"
    [ -f "$root/usr/share/metainfo/$icon.metainfo.xml" ] || fail "no AppStream file for $icon"
done
for metainfo in "$root"/usr/share/metainfo/*.xml; do
    [ -e "$metainfo" ] || { fail "no AppStream files installed"; continue; }
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "appstreamcli validate $(basename "$metainfo")"; }
done
grep -q '^MimeType=application/x-qirp;' "$root"/usr/share/applications/*Tramelo.desktop ||
    fail "Tramelo's desktop entry does not open .qirp files"
mkdir -p "$work/mime"
cp -r "$root/usr/share/mime/packages" "$work/mime/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 && grep -q 'application/x-qirp:\*\.qirp' "$work/mime/globs" ||
    fail "the .qirp file type is not registered by shared-mime-info"

# The help documents, where an installed program looks for them (share/... beside bin/); each
# one's first line is its title, "NAME — Manual de usuario" or "NAME — User manual".
help=$root/usr/bin/../share/installer-suite/help
[ -f "$help/Tramelo.pdf" ] || fail "Tramelo.pdf is not installed at share/installer-suite/help"
# The build tree has the same layout, so a program run from build/bin finds it too.
[ -f "$build_dir/bin/../share/installer-suite/help/Tramelo.pdf" ] ||
    fail "Tramelo.pdf is not in the build tree's help folder beside bin/"
for document in "$help"/*.pdf; do
    [ -f "$document" ] || continue
    name=$(basename "$document" .pdf)
    pdftotext -enc UTF-8 -l 1 "$document" - | head -n 1 | grep -Eq "^$name .* (Manual de usuario|User manual)$" ||
        fail "$name.pdf does not show its title"
done

# A man page for every program.
for program in tramelo vistrel vantel tramelo-cli qtr512-sim vistrel-cli handheld-sim vantel-cli; do
    [ -e "$root/usr/bin/$program" ] || continue
    page=$root/usr/share/man/man1/$program.1.gz
    if [ -s "$page" ]; then
        zcat "$page" | grep -q "^\.SH NAME" && zcat "$page" | grep -q "$program" || fail "$program.1 has no NAME section"
    else
        fail "no man page for $program"
    fi
done

# A bash completion for every command-line program, where bash-completion loads it by name.
for program in tramelo-cli vistrel-cli vantel-cli; do
    [ -e "$root/usr/bin/$program" ] || continue
    completion=$root/usr/share/bash-completion/completions/$program
    if [ -f "$completion" ]; then
        bash -n "$completion" || fail "the bash completion of $program is not valid bash"
    else
        fail "no bash completion for $program"
    fi
done

# The Debian package holds exactly what the install holds, and says what it needs.
if cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
    if [ -n "$deb" ]; then
        dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/deb.list"
        (cd "$root" && find . ! -type d | sed 's|^\./|/|' | sort) >"$work/install.list"
        diff -u "$work/install.list" "$work/deb.list" || fail "the package's files differ from the install's"
        dpkg-deb --field "$deb" Depends | grep -q 'libwx' || fail "the package does not depend on wxWidgets"
        dpkg-deb --field "$deb" Description | grep -q 'dialout' || fail "the description lacks the serial-port group advice"
        mkdir -p "$work/control"
        dpkg-deb --control "$deb" "$work/control"
        for script in config postinst postrm; do
            if [ -x "$work/control/$script" ]; then
                sh -n "$work/control/$script" || fail "the $script is not a valid shell script"
            else
                fail "the package has no executable $script"
            fi
        done
    else
        fail "cpack made no .deb"
    fi
else
    cat "$work/cpack.log" >&2
    fail "cpack failed"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install and package checks passed"
