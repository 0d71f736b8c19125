#!/usr/bin/env bash
# Makes the .deb with CPack and checks it as Debian would: lintian must print no error and no
# warning, the program must be in /usr/games (the package's section is games), the package must
# recommend the Wayland platform plugin, and the package and its changelog must carry the build's
# version.
#   tests/packaging/deb_check.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "deb: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/tres-en-raya_*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
# So that a Wayland desktop gets the native window rather than XWayland.
grep -qw qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "the package does not recommend qt6-wayland"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -qx './usr/games/tres-en-raya' <<<"$files" || fail "no program at /usr/games/tres-en-raya"
! grep -q '^\./usr/bin/' <<<"$files" || fail "something is in /usr/bin: $(grep '^\./usr/bin/' <<<"$files")"
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
[ "$(zcat "$work/root/usr/share/doc/tres-en-raya/changelog.gz" | head -n 1 | cut -d' ' -f1-2)" = \
    "tres-en-raya ($version)" ] || fail "the changelog does not begin with version $version"

# Any error or warning fails the run (--fail-on); so does lintian not running at all. As root it
# says so on stderr, which is of no interest here.
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
cat "$work/lintian.txt"
grep -v 'running with root privileges is not recommended' "$work/lintian.err" >&2 || true
((status == 0)) || fail "lintian finds errors or warnings in $(basename "$deb"), or did not run (status $status)"
! grep -qE '^[EW]: ' "$work/lintian.txt" || fail "lintian finds errors or warnings in $(basename "$deb")"
echo "deb: $(basename "$deb") in section games, program in /usr/games; lintian: no error, no warning"
