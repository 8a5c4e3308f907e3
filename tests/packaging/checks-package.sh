# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# shellcheck shell=bash
# The package as a packager builds it, from two checkouts at different depths and times with
# Debian's flags: its control fields, files and modes, lintian, copyright, hardening, no build
# path, and the same package from both builds.
# Sourced by packaging-test.sh, whose helpers and settings these functions use.

packaging_package() {
    rm -rf "$WORK_DIR/pkg"
    copy_sources "$SRC_A" "$(date -u -d '2001-02-03 04:05:06' +%s)"
    copy_sources "$SRC_B" "$(date +%s)"
    build_package "$SRC_A" "$PKG_A"
    build_package "$SRC_B" "$PKG_B"
}

packaging_control() {
    need_package
    control() { dpkg-deb -f "$DEB" "$1"; }
    while IFS='=' read -r key value; do
        [ "$(control "$key")" = "$value" ] || fail "$key: $(control "$key"), not $value"
    done <<EOF
Package=entiform
Version=$VERSION
Architecture=$ARCH
Section=utils
Priority=optional
Homepage=$HOMEPAGE
Recommends=qt6-wayland, xdg-utils, qt6-translations-l10n
Suggests=entiform-web, fcitx5-frontend-qt6
EOF
    [ "$(control Maintainer)" = "$MAINTAINER" ] \
        || fail "Maintainer: '$(control Maintainer)', not $MAINTAINER"
    control Maintainer | grep -qE '^[^<]+ <[^@> ]+@[^> ]+>$' \
        || fail "Maintainer '$(control Maintainer)' is not 'Name <address>'"
    [ -n "$(control Description)" ] || fail "no Description"
    [ "$(control Description | wc -l)" -gt 1 ] || fail "Description has no long text"
    # What a fresh machine needs to run the window.
    depends=$(control Depends)
    echo "Depends: $depends"
    for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 libqt6webenginewidgets6 \
        libqt6webenginecore6-bin fonts-ipafont-gothic libc6 libstdc++6; do
        echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$p" \
            || fail "Depends lacks $p"
    done
    if echo "$depends" | grep -qE -- '-dev\b'; then fail "Depends names a -dev package"; fi
    # The commands need no Qt: their package depends on the C and C++ libraries and gumbo.
    tools_depends=$(dpkg-deb -f "$TOOLS_DEB" Depends)
    echo "entiform-tools Depends: $tools_depends"
    for p in libc6 libstdc++6 libgumbo1; do
        echo "$tools_depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$p" \
            || fail "entiform-tools Depends lacks $p"
    done
    if echo "$tools_depends" | grep -qiE 'qt|fonts-'; then
        fail "entiform-tools depends on more than the commands need: $tools_depends"
    fi
    # Each package's fields as debian/control has them: architecture, description.
    for package in $PACKAGES; do
        deb=$(deb_of "$PKG_A" "$package")
        [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "$deb: not $package"
        [ "$(dpkg-deb -f "$deb" Architecture)" = "$(debian_field "$package" Architecture \
            | sed "s/^any$/$ARCH/")" ] || fail "$package: Architecture $(dpkg-deb -f "$deb" Architecture)"
        [ "$(dpkg-deb -f "$deb" Description)" \
            = "$(debian_field "$package" Description | sed '2,$s/^/ /')" ] \
            || fail "$package: Description differs from debian/control's"
    done
    # The Debian package of debian/ says the same of itself: description, what it recommends
    # and suggests, and what it depends on besides the libraries found by dpkg-shlibdeps.
    [ "$(control Description)" = "$(debian_field entiform Description | sed '2,$s/^/ /')" ] \
        || fail "Description differs from debian/control's"
    for key in Recommends Suggests; do
        [ "$(control "$key" | sorted_list)" = "$(debian_field entiform "$key" | sorted_list)" ] \
            || fail "$key: $(control "$key"), debian/control: $(debian_field entiform "$key")"
    done
    # Names only: dpkg-shlibdeps may add a version to a library's package.
    names() { sed 's/ *([^)]*)//g' | sorted_list | tr -d ' '; }
    for p in $(debian_field entiform Depends | names | grep -v '\${'); do
        echo "$depends" | names | grep -qxF -- "$p" || fail "Depends lacks $p of debian/control"
    done
    # No maintainer scripts: nothing to register, so removal leaves nothing behind.
    rm -rf "$WORK_DIR/control"
    dpkg-deb -e "$DEB" "$WORK_DIR/control"
    [ "$(ls "$WORK_DIR/control" | LC_ALL=C sort | tr '\n' ' ')" = "control md5sums " ] \
        || fail "control members: $(ls "$WORK_DIR/control" | tr '\n' ' '), not control md5sums"
    # Installed into a dpkg database of its own and removed again, it leaves nothing: no
    # "rc" state, no file.
    db=$WORK_DIR/dpkg
    rm -rf "$db"
    mkdir -p "$db/admin/updates" "$db/admin/info" "$db/root"
    touch "$db/admin/status" "$db/admin/available"
    mydpkg() {
        dpkg --admindir="$db/admin" --instdir="$db/root" --force-depends --force-not-root \
            --force-script-chrootless "$@" >>"$db/log" 2>&1
    }
    mydpkg -i "$DEB" || { cat "$db/log" >&2; fail "dpkg cannot install the package"; }
    mydpkg --remove entiform || { cat "$db/log" >&2; fail "dpkg cannot remove the package"; }
    left=$(dpkg-query --admindir="$db/admin" -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null || true)
    [ -z "$left" ] || fail "after dpkg --remove: $left"
    [ -z "$(find "$db/root" -type f -o -type l)" ] || fail "files left after dpkg --remove"
    # apt finds every dependency by its name (a simulation: nothing is installed).
    # shellcheck disable=SC2046
    if ! apt-get install -s --reinstall $(debs_of "$PKG_A") >"$WORK_DIR/apt.txt" 2>&1; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt cannot install the package"
    elif ! grep -q '^Inst entiform ' "$WORK_DIR/apt.txt"; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt would not install entiform"
    fi
}

packaging_files() {
    need_package
    # The packages hold exactly the table's files with the table's modes, all owned by root;
    # their folders are 755.
    for deb in $(debs_of "$PKG_A"); do dpkg-deb -c "$deb"; done >"$WORK_DIR/deb-list.txt"
    while read -r perms owner _ _ _ path _; do
        path=${path#./}
        path=${path%/}
        [ "$owner" = root/root ] || fail "$path: owned by $owner"
        case $perms in
        d*) [ "$(echo "$perms" | mode_octal)" = 755 ] || fail "$path/: mode $perms" ;;
        *) echo "$path $(echo "$perms" | mode_octal)" ;;
        esac
    done <"$WORK_DIR/deb-list.txt" | LC_ALL=C sort >"$WORK_DIR/files.actual"
    table_rows | awk '{print $3, $2}' | LC_ALL=C sort >"$WORK_DIR/files.expected"
    compare_lists "files and modes of the package" "$WORK_DIR/files.expected" \
        "$WORK_DIR/files.actual"
    check_table_in "$PKG_A/x"
}

packaging_lintian() {
    need_package
    # Debian's own checks, every level: no error and no warning. An override is allowed only
    # with its reason written above it.
    st=0
    # shellcheck disable=SC2046
    lintian -EvIL +pedantic $(debs_of "$PKG_A") >"$WORK_DIR/lintian.txt" 2>&1 || st=$?
    cat "$WORK_DIR/lintian.txt"
    [ "$st" -eq 0 ] || fail "lintian exits with $st"
    if grep -E '^[EW]: ' "$WORK_DIR/lintian.txt" >&2; then fail "lintian errors or warnings"; fi
    if grep -E '(unused|mismatched)-override' "$WORK_DIR/lintian.txt" >&2; then
        fail "an override that matches nothing"
    fi
    overrides=$PKG_A/x/usr/share/lintian/overrides/entiform
    awk '/^entiform: / && prev !~ /^#/ { print "line " NR ": " $0; bad = 1 } { prev = $0 }
        END { exit bad }' "$overrides" >&2 || fail "an override without its reason"
}

packaging_copyright() {
    need_package
    # The machine-readable format: a header paragraph, a Files paragraph for everything, and
    # the licence under its SPDX name with the text of LICENSE.
    copyright=$PKG_A/x/usr/share/doc/entiform/copyright
    paragraph() { awk -v n="$1" 'BEGIN { RS = ""; FS = "\n" } NR == n' "$copyright"; }
    field() { echo "$1" | sed -n "s/^$2: //p"; }
    header=$(paragraph 1)
    [ "$(field "$header" Format)" = https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/ ] \
        || fail "Format: '$(field "$header" Format)'"
    [ "$(field "$header" Upstream-Name)" = Entiform ] || fail "Upstream-Name: '$(field "$header" Upstream-Name)'"
    [ "$(field "$header" Source)" = "$HOMEPAGE" ] || fail "Source: '$(field "$header" Source)'"
    files=$(paragraph 2)
    [ "$(field "$files" Files)" = '*' ] || fail "the first Files paragraph is not for *"
    [ "$(field "$files" Copyright)" = '2026 The Entiform developers' ] \
        || fail "Copyright: '$(field "$files" Copyright)'"
    [ "$(field "$files" License)" = MIT ] || fail "License of Files: *: '$(field "$files" License)'"
    [ "$(field "$header" Upstream-Contact)" = "$MAINTAINER" ] \
        || fail "Upstream-Contact: '$(field "$header" Upstream-Contact)', not $MAINTAINER"
    # Each further Files paragraph names files of the sources, under the same licence.
    count=$(awk 'BEGIN { RS = "" } END { print NR }' "$copyright")
    for ((n = 3; n < count; n++)); do
        files=$(paragraph "$n")
        for f in $(field "$files" Files); do
            [ -e "$SOURCE_DIR/$f" ] || fail "Files: $f is not in the sources"
        done
        [ "$(field "$files" License)" = MIT ] || fail "License of Files: $(field "$files" Files)"
    done
    grep -q '^Comment: Generated by src/conversion/make_named_references.py' "$copyright" \
        || fail "the copyright file does not say where NamedReferences.cpp comes from"
    licence=$(paragraph "$count")
    [ "$(echo "$licence" | head -1)" = "License: MIT" ] || fail "no License: MIT paragraph last"
    # The text: continuation lines, " ." for an empty line, as in LICENSE below its copyright.
    echo "$licence" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$WORK_DIR/licence.package"
    sed '1,/^Copyright (c) /d' "$SOURCE_DIR/LICENSE" | sed '1{/^$/d}' >"$WORK_DIR/licence.source"
    compare_lists "licence text of the copyright file (- LICENSE)" "$WORK_DIR/licence.source" \
        "$WORK_DIR/licence.package"
    grep -qF 'Copyright (c) 2026 The Entiform developers' "$SOURCE_DIR/LICENSE" \
        || fail "LICENSE lacks the copyright line"
    head -1 "$SOURCE_DIR/LICENSE" | grep -qx 'MIT License' || fail "LICENSE is not the MIT licence"
    # Each line of the file is a field, a continuation or a paragraph break.
    if grep -nvE '^([A-Za-z-]+: .*| .+|)$' "$copyright" >&2; then fail "malformed lines"; fi
    # The changelog beside it is the tree's CHANGELOG, compressed without a name or time.
    changelog=$PKG_A/x/usr/share/doc/entiform/changelog.gz
    gzip -dc "$changelog" | cmp -s - "$SOURCE_DIR/CHANGELOG" \
        || fail "changelog.gz is not CHANGELOG"
    [ "$(od -An -tx1 -j4 -N4 "$changelog" | tr -d ' \n')" = 00000000 ] \
        || fail "changelog.gz holds a time stamp"
    [ "$(dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" -S Version)" = "$VERSION" ] \
        || fail "the newest CHANGELOG entry is not $VERSION"
}

packaging_hardening() {
    need_package
    # Every compile of the package build has Debian's hardening flags ...
    commands=$PKG_A/compile_commands.json
    [ -s "$commands" ] || fail "no compile_commands.json in $PKG_A"
    total=$(grep -c '"command":' "$commands" || true)
    [ "$total" -gt 0 ] || fail "no compile commands"
    for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security \
        "-ffile-prefix-map=$SRC_A=." "-ffile-prefix-map=$PKG_A=." '-fPIE|-fPIC' \
        $(compiler_has -fstack-clash-protection) $(compiler_has -fcf-protection); do
        with=$(grep '"command":' "$commands" | grep -cE -- " ($flag) " || true)
        [ "$with" -eq "$total" ] || fail "$flag in $with of $total compiles"
    done
    # ... and every binary of the package shows them: PIE, read-only relocations bound at start,
    # the stack protector, no .comment.
    for path in $(table_rows | awk '$1 == "exe" || $1 == "so" {print $3}'); do
        f=$PKG_A/x/$path
        header=$(readelf -hW "$f") segments=$(readelf -lW "$f") dynamic=$(readelf -dW "$f")
        symbols=$(readelf -W --dyn-syms "$f") sections=$(readelf -SW "$f")
        grep -qE 'Type: +DYN' <<<"$header" || fail "$path: not position independent"
        grep -q GNU_RELRO <<<"$segments" || fail "$path: no RELRO"
        grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "$path: not bound now"
        if grep -qE 'R(UN)?PATH' <<<"$dynamic"; then fail "$path: has a run path"; fi
        grep -q __stack_chk_fail <<<"$symbols" || fail "$path: no stack protector"
        if grep -qF .comment <<<"$sections"; then fail "$path: has a .comment section"; fi
        if grep -qF .debug_ <<<"$sections"; then fail "$path: not stripped"; fi
    done
    # Fortified calls where the compiler knows the sizes (the command-line encoder has some).
    grep -qE '__[a-z]+_chk@' <<<"$(readelf -W --dyn-syms "$PKG_A/x/usr/bin/entiform-encode")" \
        || fail "entiform-encode calls no fortified function"
}

packaging_buildpath() {
    need_package
    # No installed file holds a folder of the machine that built it.
    for dir in "$PKG_A" "$PKG_B"; do
        found=$(files_holding "$dir/x" "$SOURCE_DIR" "$SRC_A" "$SRC_B" "$dir" "$BUILD_DIR")
        [ -z "$found" ] || fail "build paths in: $(echo "$found" | sed "s|$dir/x/||" | tr '\n' ' ')"
    done
}

packaging_reproducible() {
    need_package
    # Two builds from two checkouts install the same files, byte for byte, with the same modes.
    for dir in "$PKG_A" "$PKG_B"; do
        (cd "$dir/x" && find . -printf '%M %p %l\n' | LC_ALL=C sort) >"$dir.tree"
    done
    compare_lists "trees of the two builds" "$PKG_A.tree" "$PKG_B.tree"
    if ! diff -r --no-dereference "$PKG_A/x" "$PKG_B/x" >"$WORK_DIR/reproducible.diff" 2>&1; then
        cat "$WORK_DIR/reproducible.diff" >&2
        fail "the two builds differ"
    fi
    # The packages themselves too: their time stamps are the changelog's date.
    for package in $PACKAGES; do
        cmp "$(deb_of "$PKG_A" "$package")" "$(deb_of "$PKG_B" "$package")" >&2 \
            || fail "the two packages $package differ"
    done
    date=$(dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" -S Timestamp)
    for deb in $(debs_of "$PKG_A"); do
        dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time -f -
    done >"$WORK_DIR/deb-times.txt"
    if awk '{print $4 " " $5}' "$WORK_DIR/deb-times.txt" | sort -u \
        | grep -vxF "$(date -u -d "@$date" '+%Y-%m-%d %H:%M:%S')" >&2; then
        fail "package files not dated $(date -u -d "@$date" +%F)"
    fi
}
