#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Checks of the installed program and its Debian package.
# Usage: packaging-test.sh CONF CHECK
#   on a DESTDIR install of this build: install layout desktop metainfo manpage options start
#   on the package, built from two checkouts with Debian's flags: package control files
#   lintian copyright hardening buildpath reproducible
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
deb_of() { echo "$1/deb/entiform_${VERSION}_${ARCH}.deb"; }
DEB=$(deb_of "$PKG_A")

need_package() {
    local dir
    for dir in "$PKG_A" "$PKG_B"; do
        [ -f "$(deb_of "$dir")" ] && [ -d "$dir/x/usr" ] \
            || { echo "no package built in $dir" >&2; exit 1; }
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
    if [ ! -f "$(deb_of "$dir")" ]; then
        ls "$dir/deb" >&2
        fail "no package $(deb_of "$dir")"
        return
    fi
    dpkg-deb -x "$(deb_of "$dir")" "$dir/x"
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

case $check in
install)
    rm -rf "$ROOT"
    DESTDIR=$ROOT "$CMAKE" --install "$BUILD_DIR" --prefix /usr
    ;;

layout)
    need_install
    check_table_in "$ROOT"
    tree_files "$ROOT" >"$WORK_DIR/layout.actual"
    table_files >"$WORK_DIR/layout.expected"
    compare_lists "installed files" "$WORK_DIR/layout.expected" "$WORK_DIR/layout.actual"

    # The link leads to the program folder, which holds the read-me that Help opens.
    real=$(readlink -f "$ROOT/usr/bin/entiform")
    [ "$real" = "$(readlink -f "$ROOT/usr/lib/entiform/entiform")" ] \
        || fail "usr/bin/entiform resolves to $real"
    [ -f "$(dirname "$real")/ReadMe.txt" ] || fail "no ReadMe.txt beside $real"
    cmp -s "$ROOT/usr/lib/entiform/ReadMe.txt" "$SOURCE_DIR/packaging/ReadMe.txt" \
        || fail "installed ReadMe.txt differs from packaging/ReadMe.txt"
    if [ -n "$WEB_PAGE" ]; then
        cmp -s "$ROOT/usr/share/entiform/entiform.html" "$WEB_PAGE" \
            || fail "installed entiform.html differs from $WEB_PAGE"
    fi
    # The build folder's copy, so that Help works there too.
    cmp -s "$(dirname "$BUILT_ENTIFORM")/ReadMe.txt" "$SOURCE_DIR/packaging/ReadMe.txt" \
        || fail "no up-to-date ReadMe.txt beside $BUILT_ENTIFORM"

    readme=$ROOT/usr/lib/entiform/ReadMe.txt
    iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "ReadMe.txt is not valid UTF-8"
    # Opened by whatever the desktop guesses from the content: it must look like plain text.
    [ "$(file -b --mime-type "$readme")" = text/plain ] \
        || fail "ReadMe.txt looks like $(file -b --mime-type "$readme") to file(1)"
    [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' \n')" != efbbbf ] \
        || fail "ReadMe.txt has a BOM"
    while IFS= read -r phrase; do
        grep -qF -- "$phrase" "$readme" || fail "ReadMe.txt does not mention: $phrase"
    done <<'EOF'
F1
F2
F3
F4
F5
F6
10進変換
16進変換
文字変換
コピー
クリア
画像作成
address.png
<a>タグのリンクに変換
<a>タグのメールリンクに変換
改行は<br>に変換
setting.ini
~/.config/Entiform/setting.ini
スクリプト
EOF

    # Installed programs use the system's libraries, never the build tree's.
    for exe in $(table_rows | awk '$1 == "exe" || $1 == "so" {print $3}'); do
        if readelf -d "$ROOT/$exe" | grep -E 'R(UN)?PATH' | grep -qF "$BUILD_DIR"; then
            fail "$exe: run path into the build tree"
        fi
        if ldd "$ROOT/$exe" | grep -q 'not found'; then
            fail "$exe: missing libraries: $(ldd "$ROOT/$exe" | grep 'not found' | tr '\n' ' ')"
        fi
    done
    [ "$(printf 'A' | "$ROOT/usr/bin/entiform-encode")" = '&#65;' ] \
        || fail "installed entiform-encode does not encode"
    ;;

desktop)
    need_install
    desktop=$ROOT/usr/share/applications/entiform.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects entiform.desktop"
    field() { sed -n "s/^$1=//p" "$desktop"; }
    # Exec without arguments, naming the link in bin/; Icon naming the installed icon.
    [ "$(field Exec)" = entiform ] || fail "Exec=$(field Exec), not entiform"
    [ -x "$ROOT/usr/bin/$(field Exec)" ] || fail "Exec names no program in usr/bin"
    [ -f "$ROOT/usr/share/icons/hicolor/48x48/apps/$(field Icon).png" ] \
        || fail "Icon=$(field Icon) names no installed icon"
    while IFS= read -r line; do
        grep -qxF "$line" "$desktop" || fail "no line $line"
    done <<'EOF'
Type=Application
Name=Entiform
Name[ja]=Entiform
Terminal=false
StartupNotify=true
EOF
    for key in 'Comment' 'Comment\[ja\]' 'Categories'; do
        grep -q "^$key=." "$desktop" || fail "no $key"
    done
    ;;

metainfo)
    need_install
    metainfo=$ROOT/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml
    appstreamcli validate --pedantic --no-net "$metainfo" >"$WORK_DIR/metainfo.txt" 2>&1 \
        || fail "appstreamcli rejects the metainfo file"
    # Pedantic notes pass validation; none is wanted.
    if grep -E '^[EWIP]: ' "$WORK_DIR/metainfo.txt"; then fail "appstreamcli --pedantic notes"; fi
    # The whole tree: the desktop entry that it launches must be there too.
    appstreamcli validate-tree --pedantic --no-net "$ROOT" >"$WORK_DIR/metainfo-tree.txt" 2>&1 \
        || { cat "$WORK_DIR/metainfo-tree.txt" >&2; fail "appstreamcli rejects the installed tree"; }
    if grep -E '^[EWIP]: ' "$WORK_DIR/metainfo-tree.txt"; then fail "validate-tree notes"; fi
    # The id is the file's name and lower case; it launches the installed desktop entry.
    [ "$APPSTREAM_ID" = "$(echo "$APPSTREAM_ID" | tr 'A-Z' 'a-z')" ] || fail "id has upper case"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$ROOT/usr/share/applications/$launchable" ] \
        || fail "launchable '$launchable' names no installed desktop entry"
    site=${HOMEPAGE%/}
    while IFS= read -r line; do
        grep -qF -- "$line" "$metainfo" || fail "metainfo lacks: $line"
    done <<EOF
<id>$APPSTREAM_ID</id>
<project_license>MIT</project_license>
<metadata_license>CC0-1.0</metadata_license>
<url type="homepage">$HOMEPAGE</url>
<url type="bugtracker">$BUGTRACKER</url>
<content_rating type="oars-1.1"
<screenshot type="default">
EOF
    # A screenshot for each picture of the README, at the home page.
    for picture in $(grep -oE '\(docs/screenshot-[A-Za-z0-9_-]+\.png\)' "$SOURCE_DIR/README.md" \
        | tr -d '()'); do
        grep -qF ">$site/$picture</image>" "$metainfo" || fail "no screenshot $site/$picture"
    done
    # A release for each entry of the changelog, newest first, this version on top.
    dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" --all -S Version >"$WORK_DIR/versions.changelog"
    grep -oE '<release version="[^"]+"' "$metainfo" | sed 's/.*="//; s/"$//' \
        >"$WORK_DIR/versions.metainfo"
    compare_lists "releases of the metainfo (- changelog)" "$WORK_DIR/versions.changelog" \
        "$WORK_DIR/versions.metainfo"
    [ "$(head -1 "$WORK_DIR/versions.metainfo")" = "$VERSION" ] || fail "newest release is not $VERSION"
    date=$(date -u -d "$(dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" -S Date)" +%F)
    grep -qF "<release version=\"$VERSION\" date=\"$date\"" "$metainfo" \
        || fail "release $VERSION is not dated $date"
    ;;

manpage)
    need_install
    encode=$ROOT/usr/bin/entiform-encode
    page=$WORK_DIR/entiform-encode.1
    check_command_page entiform-encode ENTIFORM-ENCODE "$page"
    # Every wrap kind of the man page is accepted; a made-up one is not.
    for kind in link mail script script-mail; do
        grep -q "^\.B $kind\$" "$page" || fail "man page lacks the wrap kind $kind"
        printf 'a' | "$encode" --wrap="$kind" >/dev/null || fail "--wrap=$kind is refused"
    done
    st=0; printf 'a' | "$encode" --wrap=nosuchkind >/dev/null 2>&1 || st=$?
    [ "$st" -eq 2 ] || fail "--wrap=nosuchkind exits with $st"
    # The exit statuses of the man page.
    st=0; printf '\377' | "$encode" >/dev/null 2>&1 || st=$?
    [ "$st" -eq 1 ] || fail "invalid UTF-8 exits with $st, the man page says 1"
    st=0; "$encode" "$WORK_DIR/no such file" >/dev/null 2>&1 || st=$?
    [ "$st" -eq 2 ] || fail "a missing file exits with $st, the man page says 2"
    st=0; "$encode" --no-such-option </dev/null >/dev/null 2>&1 || st=$?
    [ "$st" -eq 2 ] || fail "an unknown option exits with $st, the man page says 2"
    check_examples "$page"

    # entiform-protect's page, and its examples.
    page=$WORK_DIR/entiform-protect.1
    check_command_page entiform-protect ENTIFORM-PROTECT "$page"
    check_examples "$page"

    # Every page renders without a warning of man or groff, in UTF-8.
    for page in $(table_rows | awk '$1 == "man" {print $3}'); do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$ROOT/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
    # The window's English page in a C locale, where Japanese drops out: each caption keeps
    # its English meaning beside it.
    LC_ALL=C MANWIDTH=80 man -l "$ROOT/usr/share/man/man1/entiform.1.gz" 2>/dev/null \
        | sed 's/.\x08//g' | tr -s ' \n' ' ' >"$WORK_DIR/entiform.1.C.txt"
    while IFS='|' read -r caption meaning; do
        zgrep -qF -- "$caption" "$ROOT/usr/share/man/man1/entiform.1.gz" \
            || fail "entiform.1 does not name the caption $caption"
        grep -qF -- "$meaning" "$WORK_DIR/entiform.1.C.txt" \
            || fail "entiform.1 in a C locale lacks '$meaning' (for $caption)"
    done <<'EOF'
10進変換|(decimal)
16進変換|(hexadecimal)
文字変換|(show as characters)
コピー|(copy)
クリア|(clear)
<a>タグのリンクに変換|(convert to an <a> link)
<a>タグのメールリンクに変換|(convert to an <a> mail link)
改行は<br>に変換|(convert line breaks to <br>)
オプション|(Option)
ヘルプ|(Help)
ReadMeを開く|(open the ReadMe)
EOF
    # The Japanese page: the same program, version and options, with the captions as they are
    # (lines joined: Japanese text breaks anywhere).
    ja=$WORK_DIR/entiform.1.ja.txt
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$ROOT/usr/share/man/ja/man1/entiform.1.gz" \
        2>/dev/null | sed 's/.\x08//g' | perl -0777 -pe 's/\n +//g' >"$ja"
    for phrase in 'ENTIFORM(1)' "Entiform $VERSION" --help --version setting.ini ReadMe.txt \
        10進変換 16進変換 文字変換 コピー クリア '<a>タグのリンクに変換' \
        '<a>タグのメールリンクに変換' '改行は<br>に変換' 'ReadMeを開く' 名前 書式 説明; do
        grep -qF -- "$phrase" "$ja" || fail "Japanese entiform(1) lacks $phrase"
    done
    ;;

options)
    need_install
    # Table: arguments; what standard output must begin with. No window, no display needed,
    # exit 0, nothing on standard error; the first of --help and --version wins, any other
    # argument is ignored as before. Run with no display at all and, in a desktop session
    # (DISPLAY set), with one.
    program=$ROOT/usr/bin/entiform
    # A folder of this run's own: the check runs with and without a display side by side.
    RUN_DIR=$(mktemp -d "$WORK_DIR/options.XXXXXX")
    trap 'rm -rf "$RUN_DIR"' EXIT
    while IFS='|' read -r args expected; do
        # shellcheck disable=SC2086
        run_without_display "$program" $args
        [ "$status" -eq 0 ] || fail "entiform $args without a display: exit $status ($err)"
        [ -z "$err" ] || fail "entiform $args without a display writes to standard error: $err"
        case $out in "$expected"*) ;; *) fail "entiform $args prints '$out'" ;; esac
        if [ -n "${DISPLAY:-}" ]; then
            st=0
            # shellcheck disable=SC2086
            with=$(env -u QT_QPA_PLATFORM HOME="$RUN_DIR" timeout 60 "$program" $args \
                </dev/null 2>&1) || st=$?
            [ "$st" -eq 0 ] && [ "$with" = "$out" ] \
                || fail "entiform $args on display $DISPLAY: exit $st, '$with'"
        fi
    done <<EOF
--version|entiform $VERSION
--help|Usage: entiform [--help | --version]
--version --help|entiform $VERSION
--help --version|Usage: entiform
-platform xcb --version|entiform $VERSION
some-file.txt --help|Usage: entiform
EOF
    run_without_display "$program" --version
    [ "$out" = "entiform $VERSION" ] || fail "--version prints '$out', not one line"
    # Every option the help names is in the man page.
    run_without_display "$program" --help
    for option in $(echo "$out" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        zgrep -qF -- "\\-\\-${option#--}" "$ROOT/usr/share/man/man1/entiform.1.gz" \
            || fail "entiform.1 lacks $option"
    done
    # A failed write is not a success.
    if [ -w /dev/full ]; then
        st=0
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$program" --version \
            >/dev/full 2>/dev/null || st=$?
        [ "$st" -ne 0 ] || fail "--version into a full device exits 0"
    fi
    ;;

package)
    rm -rf "$WORK_DIR/pkg"
    copy_sources "$SRC_A" "$(date -u -d '2001-02-03 04:05:06' +%s)"
    copy_sources "$SRC_B" "$(date +%s)"
    build_package "$SRC_A" "$PKG_A"
    build_package "$SRC_B" "$PKG_B"
    ;;

control)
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
Suggests=fcitx5-frontend-qt6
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
    if ! apt-get install -s --reinstall "$DEB" >"$WORK_DIR/apt.txt" 2>&1; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt cannot install the package"
    elif ! grep -q '^Inst entiform ' "$WORK_DIR/apt.txt"; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt would not install entiform"
    fi
    ;;

files)
    need_package
    # The package holds exactly the table's files with the table's modes, all owned by root;
    # its folders are 755.
    dpkg-deb -c "$DEB" >"$WORK_DIR/deb-list.txt"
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
    ;;

lintian)
    need_package
    # Debian's own checks, every level: no error and no warning. An override is allowed only
    # with its reason written above it.
    st=0
    lintian -EvIL +pedantic "$DEB" >"$WORK_DIR/lintian.txt" 2>&1 || st=$?
    cat "$WORK_DIR/lintian.txt"
    [ "$st" -eq 0 ] || fail "lintian exits with $st"
    if grep -E '^[EW]: ' "$WORK_DIR/lintian.txt" >&2; then fail "lintian errors or warnings"; fi
    if grep -E '(unused|mismatched)-override' "$WORK_DIR/lintian.txt" >&2; then
        fail "an override that matches nothing"
    fi
    overrides=$PKG_A/x/usr/share/lintian/overrides/entiform
    awk '/^entiform: / && prev !~ /^#/ { print "line " NR ": " $0; bad = 1 } { prev = $0 }
        END { exit bad }' "$overrides" >&2 || fail "an override without its reason"
    ;;

copyright)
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
    ;;

hardening)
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
    ;;

buildpath)
    need_package
    # No installed file holds a folder of the machine that built it.
    for dir in "$PKG_A" "$PKG_B"; do
        found=$(files_holding "$dir/x" "$SOURCE_DIR" "$SRC_A" "$SRC_B" "$dir" "$BUILD_DIR")
        [ -z "$found" ] || fail "build paths in: $(echo "$found" | sed "s|$dir/x/||" | tr '\n' ' ')"
    done
    ;;

reproducible)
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
    cmp "$(deb_of "$PKG_A")" "$(deb_of "$PKG_B")" >&2 || fail "the two packages differ"
    date=$(dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" -S Timestamp)
    dpkg-deb --fsys-tarfile "$DEB" | TZ=UTC tar -tv --full-time -f - >"$WORK_DIR/deb-times.txt"
    if awk '{print $4 " " $5}' "$WORK_DIR/deb-times.txt" | sort -u \
        | grep -vxF "$(date -u -d "@$date" '+%Y-%m-%d %H:%M:%S')" >&2; then
        fail "package files not dated $(date -u -d "@$date" +%F)"
    fi
    ;;

debian)
    # debian/ states the maintainer, the home page and the bug tracker as text; they must be
    # this build's (cmake/Contacts.cmake), and its copyright file the one the build writes.
    while IFS='|' read -r what actual expected; do
        [ "$actual" = "$expected" ] || fail "$what is '$actual', this build's '$expected'"
    done <<EOF
debian/control Maintainer|$(debian_field source Maintainer)|$MAINTAINER
debian/control Homepage|$(debian_field source Homepage)|$HOMEPAGE
debian/upstream/metadata Bug-Database|$(sed -n 's/^Bug-Database: //p' "$SOURCE_DIR/debian/upstream/metadata")|$BUGTRACKER
debian/upstream/metadata Contact|$(sed -n 's/^Contact: //p' "$SOURCE_DIR/debian/upstream/metadata")|$MAINTAINER
debian/changelog Maintainer|$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Maintainer)|$MAINTAINER
CHANGELOG Maintainer|$(dpkg-parsechangelog -l "$SOURCE_DIR/CHANGELOG" -S Maintainer)|$MAINTAINER
debian/changelog upstream version|$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version | sed 's/-[^-]*$//')|$VERSION
EOF
    grep -v '^#' "$SOURCE_DIR/debian/watch" | grep -E '^https?://' | grep -qF "$HOMEPAGE" \
        || fail "debian/watch looks elsewhere than the home page $HOMEPAGE"
    cmp -s "$SOURCE_DIR/debian/copyright" "$BUILD_DIR/packaging/copyright" \
        || { diff -u "$SOURCE_DIR/debian/copyright" "$BUILD_DIR/packaging/copyright" >&2
            fail "debian/copyright is not the copyright file the build writes"; }
    ;;

start)
    need_install
    # Table: where the program runs from; where its settings must land (user or beside).
    rm -f "$ROOT/usr/lib/entiform/setting.ini"
    portable=$WORK_DIR/portable
    rm -rf "$portable"
    mkdir -p "$portable"
    cp "$BUILT_ENTIFORM" "$portable/entiform"
    while read -r name program place; do
        home=$WORK_DIR/home-$name
        rm -rf "$home"
        user_file=$home/.config/Entiform/setting.ini
        beside_file=$(dirname "$(readlink -f "$program")")/setting.ini
        rm -f "$beside_file"
        case $place in
        user) file=$user_file; other=$beside_file ;;
        beside) file=$beside_file; other=$user_file ;;
        esac

        # First start: no settings; the window writes all six at exit.
        run_and_close "$program" "$home"
        [ "$status" -eq 0 ] || { cat "$home/output.txt" >&2; fail "$name: exit status $status"; }
        if [ ! -f "$file" ]; then
            fail "$name: no settings file $file after the window closed"
            continue
        fi
        [ ! -e "$other" ] || fail "$name: settings written to $other as well"
        tr -d '\r' <"$file" | grep -qix '\[Entiform\]' || fail "$name: no section [Entiform]"
        for key in Splitbar br X Y W H; do
            [ -n "$(ini_value "$file" "$key")" ] || fail "$name: no key $key after the first exit"
        done

        # Second start reads them back: "1" checks the option, which is written back as -1.
        sed -i 's/^br=.*/br=1/; s/^Splitbar=.*/Splitbar=700/' "$file"
        run_and_close "$program" "$home"
        [ "$status" -eq 0 ] || { cat "$home/output.txt" >&2; fail "$name: exit status $status"; }
        [ "$(ini_value "$file" br)" = -1 ] \
            || fail "$name: br is '$(ini_value "$file" br)' after a start with br=1"
        [ "$(ini_value "$file" Splitbar)" = 700 ] \
            || fail "$name: Splitbar is '$(ini_value "$file" Splitbar)', not 700 kept"
    done <<EOF
installed $ROOT/usr/bin/entiform user
portable $portable/entiform beside
EOF
    ;;

*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
finish
