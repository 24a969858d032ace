#!/bin/bash
# The Debian package: lintian reports no error and no warning, the files sit
# in Debian's games layout, the dependencies come from the libraries the
# programs use, and the unpacked game answers --version.
set -u
deb=$1
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$deb" ] || fail "no package $deb"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian: see above"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/games/vorna ./usr/games/vorna-arena ./usr/share/games/vorna/vorna2.dat \
    ./usr/share/games/vorna/sounds.dat ./usr/share/games/vorna/main.it \
    ./usr/share/applications/org.vorna.Vorna.desktop ./usr/share/metainfo/org.vorna.Vorna.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/vorna.png ./usr/share/icons/hicolor/256x256/apps/vorna.png \
    ./usr/share/man/man6/vorna.6.gz ./usr/share/man/man6/vorna-arena.6.gz \
    ./usr/share/doc/vorna/copyright ./usr/share/doc/vorna/changelog.gz; do
    grep -qx -- "$want" <<<"$files" || fail "the package has no $want"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in liballegro4.4 libdumb1 libc6 libstdc++6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
"$tmp/usr/games/vorna" --version | grep -q '^vorna ' || fail "the packaged vorna does not answer --version"
echo "ok: $deb (Depends: $depends)"
