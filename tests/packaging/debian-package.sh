#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
#
# Builds the Debian source and binary packages the Debian way, in a copy of the sources of its
# own so that the tree stays clean, and runs lintian on them: no error and no warning. The
# binary packages are built as two builders would: those of one architecture (-B: entiform-tools
# and entiform) and those for all (-A: entiform-web), each from a clean tree.
# Usage: debian-package.sh [FOLDER]   (default build/debian; DEB_BUILD_OPTIONS as given;
#   ENTIFORM_DEBIAN_BUILDS, default "-B -A", the dpkg-buildpackage runs, e.g. -b)
set -eu
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build/debian}")
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
date=$(dpkg-parsechangelog -l CHANGELOG -S Timestamp)
tree=$out/entiform-$upstream

rm -rf "$out"
tests/packaging/copy-sources.sh . "$tree"

# The upstream tarball as a release would be: the sources without debian/, dated the release.
tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$date" \
    --exclude="entiform-$upstream/debian" -cJf "$out/entiform_$upstream.orig.tar.xz" \
    "entiform-$upstream"

(cd "$out" && dpkg-source -b "entiform-$upstream") >"$out/source.log" 2>&1 \
    || { cat "$out/source.log" >&2; exit 1; }
for build in ${ENTIFORM_DEBIAN_BUILDS:--B -A}; do
    log=$out/build$build.log
    (cd "$tree" && dpkg-buildpackage -us -uc "$build") >"$log" 2>&1 \
        || { tail -60 "$log" >&2; echo "dpkg-buildpackage $build failed: $log" >&2; exit 1; }
done
for package in entiform entiform-tools entiform-web; do
    [ -n "$(find "$out" -maxdepth 1 -name "${package}_${version}_*.deb")" ] \
        || { echo "no package $package in $out" >&2; exit 1; }
done

status=0
lintian -EvIL +pedantic "$out/entiform_$version.dsc" "$out"/*_"$version"_*.deb \
    >"$out/lintian.txt" 2>&1 || status=$?
grep -v '^N: ' "$out/lintian.txt" || true
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$out/lintian.txt"; then
    echo "lintian: errors or warnings on the Debian packages (exit $status)" >&2
    exit 1
fi
if grep -E '(unused|mismatched)-override' "$out/lintian.txt" >&2; then
    echo "lintian: an override that matches nothing" >&2
    exit 1
fi
echo "Debian packages in $out: lintian clean"
