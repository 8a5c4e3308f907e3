# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# shellcheck shell=bash
# debian/ against the build: maintainer, addresses, watch, changelogs and copyright.
# Sourced by packaging-test.sh, whose helpers and settings these functions use.

packaging_debian() {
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
}
