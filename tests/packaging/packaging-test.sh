#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Checks of the installed program and its Debian package, a file for each group of checks.
# Usage: packaging-test.sh CONF CHECK
#   checks-installed.sh, on a DESTDIR install of this build: install layout desktop metainfo
#     manpage options start
#   checks-package.sh, on the package built from two checkouts with Debian's flags: package
#     control files lintian copyright hardening buildpath reproducible
#   checks-debian.sh: debian
set -eu -o pipefail

# shellcheck source=/dev/null
. "$1"
check=$2
ROOT=$WORK_DIR/root
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$check: $failures failure(s)" >&2
        exit 1
    fi
    echo "$check: ok"
}

# The examples of a man page (its file, as plain text): each "$ command" line followed by its
# output, run with the installed commands first on the PATH.
check_examples() {
    local page=$1 line cmd expected actual examples=0
    sed -n '/^\.SH EXAMPLES/,/^\.fi/p' "$page" | sed '1,/^\.nf/d; /^\.fi/d' >"$WORK_DIR/examples"
    [ -s "$WORK_DIR/examples" ] || fail "man page has no examples"
    while IFS= read -r line; do
        case $line in
        '$ '*)
            cmd=${line#\$ }
            examples=$((examples + 1))
            expected=$(awk -v n=$examples '/^\$ / { i++; next } i == n' "$WORK_DIR/examples")
            if ! actual=$(PATH="$ROOT/usr/bin:$PATH" bash -o pipefail -c "$cmd" </dev/null \
                | tr -d '\r'); then
                fail "example '$cmd' fails"
            elif [ "$actual" != "$expected" ]; then
                fail "example '$cmd' prints '$actual', not '$expected'"
            fi
            ;;
        esac
    done <"$WORK_DIR/examples"
    [ "$examples" -gt 0 ] || fail "no example commands"
}

# A command's English man page, written out as plain text to a file: its .TH line and version,
# the command's --version, and every option of its --help in the page.
check_command_page() {
    local command=$1 title=$2 page=$3 option
    gzip -dc "$ROOT/usr/share/man/man1/$command.1.gz" | sed 's/\\-/-/g; s/\\e/\\/g' >"$page"
    grep -q "^\.TH $title 1 " "$page" || fail "$command.1: no .TH line"
    grep -qF "Entiform $VERSION" "$page" || fail "$command.1 is not of version $VERSION"
    "$ROOT/usr/bin/$command" --version | grep -qF "$VERSION" \
        || fail "$command --version does not print $VERSION"
    for option in $("$ROOT/usr/bin/$command" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" "$page" || fail "$command.1 lacks $option"
    done
}

need_install() {
    [ -x "$ROOT/usr/lib/entiform/entiform" ] || { echo "no installed tree in $ROOT" >&2; exit 1; }
}

# Table rows without comments: kind mode path detail; then a row for each translated man page.
table_rows() {
    grep -v '^#' "$TABLE" | grep -v '^[[:space:]]*$'
    local page
    for page in "$SOURCE_DIR"/packaging/*/*.1.in; do
        [ -e "$page" ] || continue
        echo "man 644 usr/share/man/$(basename "$(dirname "$page")")/man1/$(basename "$page" .in).gz"
    done
    if [ -n "$WEB_PAGE" ]; then
        echo "file 644 usr/share/entiform/entiform.html"
        echo "file 644 usr/share/doc/entiform-web/copyright"
        echo "gz   644 usr/share/doc/entiform-web/changelog.gz"
    fi
}

# Width and height of a PNG file from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

# The entry of each row of the table, checked in the tree under $1.
check_table_in() {
    local tree=$1 kind mode path detail
    while read -r kind mode path detail; do
        local f=$tree/$path
        if [ "$kind" != link ] && [ -e "$f" ] && [ "$(stat -c %a "$f")" != "$mode" ]; then
            fail "$path: mode $(stat -c %a "$f"), not $mode"
        fi
        case $kind in
        exe)
            [ -f "$f" ] && [ ! -L "$f" ] && [ -x "$f" ] || fail "$path: not an executable file" ;;
        so)
            if [ ! -f "$f" ] || [ -L "$f" ]; then fail "$path: not a regular file"
            elif [ "$(od -An -tx1 -N4 "$f" | tr -d ' \n')" != 7f454c46 ]; then fail "$path: not ELF"
            elif [ -x "$f" ]; then fail "$path: executable"; fi ;;
        file)
            if [ ! -f "$f" ] || [ -L "$f" ]; then fail "$path: not a regular file"
            elif [ -x "$f" ]; then fail "$path: executable"; fi ;;
        link)
            if [ ! -L "$f" ]; then fail "$path: not a symbolic link"
            else
                [ "$(readlink "$f")" = "$detail" ] || fail "$path -> $(readlink "$f"), not $detail"
                [ -e "$f" ] || fail "$path: dangling link"
            fi ;;
        png)
            if [ ! -f "$f" ]; then fail "$path: missing"
            elif [ "$(od -An -tx1 -N8 "$f" | tr -d ' \n')" != 89504e470d0a1a0a ]; then
                fail "$path: not a PNG file"
            elif [ "$(png_size "$f")" != "${detail}x${detail}" ]; then
                fail "$path: $(png_size "$f") pixels, not ${detail}x${detail}"
            fi ;;
        svg)
            [ -f "$f" ] && grep -q '<svg' "$f" || fail "$path: not an SVG file" ;;
        man | gz)
            [ -f "$f" ] && gzip -t "$f" 2>/dev/null || fail "$path: not a gzipped file" ;;
        *)
            fail "table: unknown kind $kind" ;;
        esac
    done < <(table_rows)
}

# Sorted paths of the files and links in the tree under $1.
tree_files() {
    (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

table_files() {
    table_rows | awk '{print $3}' | LC_ALL=C sort
}

compare_lists() { # what, expected file, actual file
    if ! diff -u "$2" "$3" >"$WORK_DIR/$check.diff"; then
        fail "$1 differ (- expected, + actual):"
        cat "$WORK_DIR/$check.diff" >&2
    fi
}

# Runs the program from $1 with its home in $2 until it catches SIGTERM, then sends it one and
# waits for it to end. Sets $status; 255 when it never caught SIGTERM (a guard of a minute
# against a hang, not a measure of speed).
run_and_close() {
    local program=$1 home=$2 pid mask polls=0
    mkdir -p "$home/.config" "$home/run"
    chmod 700 "$home/run"
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
        "$program" </dev/null >"$home/output.txt" 2>&1 &
    pid=$!
    # The handler's bit in SigCgt (SIGTERM is signal 15) means the program can be closed.
    while :; do
        # Empty once the program has ended on its own (gone, or a zombie).
        mask=$(awk '/^State:/ && $2 == "Z" { exit } /^SigCgt:/ { print $2 }' \
            "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$mask" ] || break
        if [ $(((0x$mask >> 14) & 1)) -eq 1 ]; then
            kill -TERM "$pid"
            break
        fi
        polls=$((polls + 1))
        if [ "$polls" -ge 600 ]; then
            kill -KILL "$pid"
            wait "$pid" || true
            echo "$program: no handler for SIGTERM, so no way to close it cleanly" >&2
            status=255
            return
        fi
        sleep 0.1
    done
    status=0
    wait "$pid" || status=$?
}

# Value of a key in the [Entiform] section of a settings file.
ini_value() {
    tr -d '\r' <"$1" | awk -v key="$2" -F= '
        /^\[/ { inside = (tolower($0) == "[entiform]") }
        inside && tolower($1) == tolower(key) { print substr($0, length($1) + 2); exit }
    '
}

# The package is built twice, as two packagers would from two checkouts of the sources: the
# tracked files copied into folders of different depths with different file times (one checked
# out long ago, one now), each built the README way with Debian's hardening and
# reproducible-build flags, one in build/package inside its checkout, one in a folder beside it.
SRC_A=$WORK_DIR/pkg/a/entiform
PKG_A=$SRC_A/build/package
SRC_B=$WORK_DIR/pkg/second/checkout/of/the/sources
PKG_B=$WORK_DIR/pkg/second/build
ARCH=$(dpkg --print-architecture)
# A package for each component: the window (entiform), the commands (entiform-tools) and, with
# a web page, the page (entiform-web, for every architecture).
PACKAGES="entiform entiform-tools"
[ -z "$WEB_PAGE" ] || PACKAGES="$PACKAGES entiform-web"
deb_of() { # build folder [package]
    local package=${2:-entiform} arch=$ARCH
    [ "$package" != entiform-web ] || arch=all
    echo "$1/deb/${package}_${VERSION}_${arch}.deb"
}
debs_of() {
    local package
    for package in $PACKAGES; do deb_of "$1" "$package"; done
}
DEB=$(deb_of "$PKG_A")
TOOLS_DEB=$(deb_of "$PKG_A" entiform-tools)

need_package() {
    local dir deb
    for dir in "$PKG_A" "$PKG_B"; do
        [ -d "$dir/x/usr" ] || { echo "no package built in $dir" >&2; exit 1; }
        for deb in $(debs_of "$dir"); do
            [ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
        done
    done
}

# The sources as a checkout holds them (copy-sources.sh), copied to $1 with every file dated $2
# (seconds since 1970).
copy_sources() { # folder, time
    rm -rf "$1"
    sh "$SOURCE_DIR/tests/packaging/copy-sources.sh" "$SOURCE_DIR" "$1"
    find "$1" -exec touch -h -d "@$2" {} +
}

build_package() { # sources, build folder
    local src=$1 dir=$2
    mkdir -p "$dir"
    "$CMAKE" -S "$src" -B "$dir" -G "$GENERATOR" -DCMAKE_CXX_COMPILER="$CXX" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTIFORM_HARDENING=ON -DENTIFORM_BUILD_TESTS=OFF \
        -DENTIFORM_HOMEPAGE_URL="$HOMEPAGE" -DENTIFORM_WEB_PAGE="$WEB_PAGE" \
        >"$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log" >&2; fail "$dir: configure failed"; return; }
    "$CMAKE" --build "$dir" >"$dir.build.log" 2>&1 \
        || { tail -50 "$dir.build.log" >&2; fail "$dir: build failed"; return; }
    rm -rf "$dir/deb" "$dir/x"
    "$CPACK" -G DEB --config "$dir/CPackConfig.cmake" -B "$dir/deb" >"$dir.cpack.log" 2>&1 \
        || { cat "$dir.cpack.log" >&2; fail "$dir: cpack failed"; return; }
    local deb
    for deb in $(debs_of "$dir"); do
        if [ ! -f "$deb" ]; then
            ls "$dir/deb" >&2
            fail "no package $deb"
            return
        fi
        dpkg-deb -x "$deb" "$dir/x"
    done
}

# The flag $1 when the compiler takes it (some exist only for some targets).
compiler_has() {
    if "$CXX" -Werror "$1" -x c++ -c -o /dev/null /dev/null 2>/dev/null; then echo "$1"; fi
}

# Field $2 of the paragraph $1 (source, or a package's name) of debian/control, read by dpkg's
# own parser; continuation lines without their leading space.
debian_field() {
    perl -MDpkg::Control::Info -e '
        my $control = Dpkg::Control::Info->new($ARGV[0]);
        my $paragraph = $ARGV[1] eq "source" ? $control->get_source()
            : $control->get_pkg_by_name($ARGV[1]);
        print $paragraph->{$ARGV[2]} // "", "\n"' "$SOURCE_DIR/debian/control" "$1" "$2"
}

# A comma-separated list, sorted, one item a line.
sorted_list() { tr ',' '\n' | sed 's/^ *//; s/ *$//' | sed '/^$/d' | LC_ALL=C sort; }

# Octal permission bits of an "ls -l" mode string; "special" for set-id and sticky bits.
mode_octal() {
    awk '{
        if ($1 ~ /[sStT]/) { print "special"; next }
        out = ""
        for (i = 0; i < 3; i++) {
            v = 0
            if (substr($1, 2 + 3 * i, 1) == "r") v += 4
            if (substr($1, 3 + 3 * i, 1) == "w") v += 2
            if (substr($1, 4 + 3 * i, 1) == "x") v += 1
            out = out v
        }
        print out
    }'
}

# Files of the tree under $1 that hold one of the strings given after it, as UTF-8 or as
# UTF-16LE (Qt's string literals).
files_holding() {
    local tree=$1
    shift
    find "$tree" -type f -print0 | xargs -0 -r perl -0777 -e '
        my @needles;
        while (@ARGV && $ARGV[0] ne "--") { my $n = shift; push @needles, $n, join("\0", split //, $n) . "\0" }
        shift;
        for my $file (@ARGV) {
            open(my $fh, "<:raw", $file) or next;
            local $/; my $data = <$fh>;
            for my $n (@needles) { if (index($data, $n) >= 0) { print "$file\n"; last } }
        }' "$@" --
}

# Runs the program "$1" with the arguments after it with no display at all, its home and
# output in $RUN_DIR; sets $status, $out and $err.
run_without_display() {
    local program=$1
    shift
    status=0
    # A minute's guard against a window that opens after all (not a measure of speed).
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$RUN_DIR" \
        timeout 60 "$program" "$@" </dev/null >"$RUN_DIR/out" 2>"$RUN_DIR/err" || status=$?
    out=$(cat "$RUN_DIR/out")
    err=$(cat "$RUN_DIR/err")
}

# The checks, a file for each group.
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=/dev/null
. "$here/checks-installed.sh"
# shellcheck source=/dev/null
. "$here/checks-package.sh"
# shellcheck source=/dev/null
. "$here/checks-debian.sh"

if declare -F "packaging_$check" >/dev/null; then
    "packaging_$check"
else
    echo "unknown check: $check" >&2
    exit 2
fi
finish
