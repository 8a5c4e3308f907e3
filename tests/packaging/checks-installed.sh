# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# shellcheck shell=bash
# The installed tree of this build (a DESTDIR install under work/root): its layout, desktop entry,
# metainfo, man pages, --help and --version, and a start of the window.
# Sourced by packaging-test.sh, whose helpers and settings these functions use.

packaging_install() {
    rm -rf "$ROOT"
    DESTDIR=$ROOT "$CMAKE" --install "$BUILD_DIR" --prefix /usr
}

packaging_layout() {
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
}

packaging_desktop() {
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
}

packaging_metainfo() {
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
}

packaging_manpage() {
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
    # The window's English page in a C locale, where Japanese drops out: each Japanese caption
    # has the window's English one beside it.
    LC_ALL=C MANWIDTH=80 man -l "$ROOT/usr/share/man/man1/entiform.1.gz" 2>/dev/null \
        | sed 's/.\x08//g' | tr -s ' \n' ' ' >"$WORK_DIR/entiform.1.C.txt"
    while IFS='|' read -r caption meaning; do
        zgrep -qF -- "$caption" "$ROOT/usr/share/man/man1/entiform.1.gz" \
            || fail "entiform.1 does not name the caption $caption"
        grep -qF -- "$meaning" "$WORK_DIR/entiform.1.C.txt" \
            || fail "entiform.1 in a C locale lacks '$meaning' (for $caption)"
    done <<'EOF'
10進変換|Decimal
16進変換|Hexadecimal
文字変換|To text
コピー|Copy
クリア|Clear
画像作成|Picture
<a>タグのリンクに変換|"As an <a> link"
<a>タグのメールリンクに変換|"As an <a> mail link"
改行は<br>に変換|"Line breaks as <br>"
オプション|"Options"
ヘルプ|"Help"
ReadMeを開く|"Open the ReadMe"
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
}

packaging_options() {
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
}

packaging_start() {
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
}
