#!/usr/bin/env bash
# Makes the .deb with CPack and checks it as Debian would: lintian must print no error and no
# warning, the program must be in /usr/games (the package's section is games), the package must
# recommend the Wayland platform plugin, and the package and its changelog must carry the build's
# version. Packed a second time into another folder, the .deb and the tarball made beside it must
# be the same bytes.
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

# Packages of one commit are the same bytes wherever and whenever they are made: their times are
# the commit's, as for the Windows packages (scripts/test-windows).
SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

cpack -G 'DEB;TGZ' --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/tres-en-raya_*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
tarball=$(echo "$work"/tres-en-raya-*.tar.gz)
[ -f "$tarball" ] || fail "cpack made no .tar.gz"

# The same build packed again, later and into another folder.
cpack -G 'DEB;TGZ' --config "$build/CPackConfig.cmake" -B "$work/again" >"$work/cpack-again.log" ||
    { cat "$work/cpack-again.log" >&2; fail "cpack failed the second time"; }
for package in "$deb" "$tarball"; do
    again=$work/again/$(basename "$package")
    [ -f "$again" ] || fail "packed again, cpack made no $(basename "$package")"
    if ! cmp -s "$package" "$again"; then
        size=$(stat -c %s "$package") size_again=$(stat -c %s "$again")
        sizes=""
        ((size == size_again)) || sizes=" (and the sizes differ: $size and $size_again bytes)"
        fail "$(basename "$package") packed again in another folder is not the same:" \
            "$(cmp -l "$package" "$again" 2>/dev/null | wc -l) bytes differ$sizes"
    fi
done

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
echo "deb: $(basename "$deb") in section games, program in /usr/games; lintian: no error, no warning;" \
    "it and $(basename "$tarball") packed again are byte for byte the same"
