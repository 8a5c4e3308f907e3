#!/bin/bash
# Checks of the installed program and its Debian package.
# Usage: packaging-test.sh CONF CHECK   (CHECK: install layout desktop metainfo manpage deb start)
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

need_install() {
    [ -x "$ROOT/usr/lib/entiform/entiform" ] || { echo "no installed tree in $ROOT" >&2; exit 1; }
}

# Table rows without comments: kind path detail.
table_rows() {
    grep -v '^#' "$TABLE" | grep -v '^[[:space:]]*$'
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
    local tree=$1 kind path detail
    while read -r kind path detail; do
        local f=$tree/$path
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
        man)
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
    table_rows | awk '{print $2}' | LC_ALL=C sort
}

compare_lists() { # what, expected file, actual file
    if ! diff -u "$2" "$3" >"$WORK_DIR/$check.diff"; then
        fail "$1 differ from the table (- table, + actual):"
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
    # The build folder's copy, so that Help works there too.
    cmp -s "$(dirname "$BUILT_ENTIFORM")/ReadMe.txt" "$SOURCE_DIR/packaging/ReadMe.txt" \
        || fail "no up-to-date ReadMe.txt beside $BUILT_ENTIFORM"

    readme=$ROOT/usr/lib/entiform/ReadMe.txt
    iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "ReadMe.txt is not valid UTF-8"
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
    for exe in $(table_rows | awk '$1 == "exe" || $1 == "so" {print $2}'); do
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
    metainfo=$ROOT/usr/share/metainfo/org.example.Entiform.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo file"
    # The whole tree: the desktop entry that it launches must be there too.
    appstreamcli validate-tree --no-net "$ROOT" || fail "appstreamcli rejects the installed tree"
    grep -qF '<id>org.example.Entiform</id>' "$metainfo" || fail "id does not match the file name"
    grep -qF '<launchable type="desktop-id">entiform.desktop</launchable>' "$metainfo" \
        || fail "launchable is not entiform.desktop"
    grep -qF "<release version=\"$VERSION\"" "$metainfo" || fail "no release $VERSION"
    grep -qF "<url type=\"homepage\">$HOMEPAGE</url>" "$metainfo" \
        || fail "homepage is not $HOMEPAGE"
    ;;

manpage)
    need_install
    encode=$ROOT/usr/bin/entiform-encode
    page=$WORK_DIR/entiform-encode.1
    gzip -dc "$ROOT/usr/share/man/man1/entiform-encode.1.gz" | sed 's/\\-/-/g; s/\\e/\\/g' >"$page"
    grep -q '^\.TH ENTIFORM-ENCODE 1 ' "$page" || fail "no .TH line"
    grep -qF "Entiform $VERSION" "$page" || fail "man page is not of version $VERSION"
    "$encode" --version | grep -qF "$VERSION" || fail "--version does not print $VERSION"
    # Every option of --help is in the man page.
    for option in $("$encode" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" "$page" || fail "man page lacks $option"
    done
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
    # The examples of the man page: each "$ command" line followed by its output.
    sed -n '/^\.SH EXAMPLES/,/^\.fi/p' "$page" | sed '1,/^\.nf/d; /^\.fi/d' >"$WORK_DIR/examples"
    [ -s "$WORK_DIR/examples" ] || fail "man page has no examples"
    examples=0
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
    ;;

deb)
    need_install
    debdir=$WORK_DIR/deb
    rm -rf "$debdir"
    mkdir -p "$debdir"
    "$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$debdir"
    arch=$(dpkg --print-architecture)
    deb=$debdir/entiform_${VERSION}_${arch}.deb
    if [ ! -f "$deb" ]; then
        ls "$debdir" >&2
        fail "no package entiform_${VERSION}_${arch}.deb"
        finish
    fi

    control() { dpkg-deb -f "$deb" "$1"; }
    while IFS='=' read -r key value; do
        [ "$(control "$key")" = "$value" ] || fail "$key: $(control "$key"), not $value"
    done <<EOF
Package=entiform
Version=$VERSION
Architecture=$arch
Section=utils
Priority=optional
Homepage=$HOMEPAGE
EOF
    control Maintainer | grep -qE '^[^<]+ <[^@> ]+@[^> ]+>$' \
        || fail "Maintainer '$(control Maintainer)' is not 'Name <address>'"
    [ -n "$(control Description)" ] || fail "no Description"
    [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || fail "Description has no long text"
    # What a fresh machine needs to run the window.
    depends=$(control Depends)
    echo "Depends: $depends"
    for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 libqt6webenginewidgets6 \
        libqt6webenginecore6-bin fonts-ipafont-gothic libc6 libstdc++6; do
        echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$p" \
            || fail "Depends lacks $p"
    done
    if echo "$depends" | grep -qE -- '-dev\b'; then fail "Depends names a -dev package"; fi

    # The package holds exactly the installed tree, owned by root, with the same link.
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { p = $6; sub(/^\.\//, "", p); print p }' \
        | LC_ALL=C sort >"$WORK_DIR/deb.actual"
    table_files >"$WORK_DIR/deb.expected"
    compare_lists "files of the package" "$WORK_DIR/deb.expected" "$WORK_DIR/deb.actual"
    if dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$'; then
        fail "package files not owned by root/root"
    fi
    rm -rf "$debdir/x"
    dpkg-deb -x "$deb" "$debdir/x"
    check_table_in "$debdir/x"
    # apt finds every dependency by its name (a simulation: nothing is installed).
    if ! apt-get install -s --reinstall "$deb" >"$WORK_DIR/apt.txt" 2>&1; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt cannot install the package"
    elif ! grep -q '^Inst entiform ' "$WORK_DIR/apt.txt"; then
        cat "$WORK_DIR/apt.txt" >&2
        fail "apt would not install entiform"
    fi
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
