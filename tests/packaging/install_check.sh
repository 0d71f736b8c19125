#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that everything lands where desktops, software
# centres and man look for it, under the application's id, and that each file passes its checker:
# the desktop entry (desktop-file-validate), the AppStream data (appstreamcli) and the manual page
# (man). Also the copyright file and the changelog, with the version the build was made with.
#   tests/packaging/install_check.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/tres-en-raya" ] || fail "no program at bin/tres-en-raya"
entry=$prefix/share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop under share/applications"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Name)" = "Delivery app title" ] || fail "the entry's name is not the window's title"
[ -x "$prefix/bin/$(value Exec)" ] || fail "the entry starts $(value Exec), which is not installed"
for category in Game BoardGame; do
    case ";$(value Categories)" in *";$category;"*) ;; *) fail "the entry is not in $category" ;; esac
done

icon=$(value Icon)
[ "$icon" = "$id" ] || fail "the entry's icon is $icon, not the application's id $id"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no ${size}px icon named $icon"
done

# AppStream: valid with nothing to remark (--strict fails on anything above pedantic), naming the
# desktop entry above and this version.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream data $id.metainfo.xml under share/metainfo"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli does not pass the AppStream data"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream data's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream data does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data has no release $version"

# The manual page: compressed, found by man from the program's folder on PATH (as for ~/.local),
# and rendered without a warning, with the sections a reader looks for.
page=$prefix/share/man/man6/tres-en-raya.6.gz
gzip -t "$page" || fail "no compressed manual page at share/man/man6/tres-en-raya.6.gz"
found=$(env -u MANPATH PATH="$prefix/bin:$PATH" man -w tres-en-raya) || fail "man does not find the page"
[ "$found" = "$page" ] || fail "man finds $found rather than $page"
warnings=$(mktemp -p "$prefix")
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$warnings") || fail "man cannot render the page"
[ ! -s "$warnings" ] || fail "man warns about the page: $(cat "$warnings")"
for section in NAME SYNOPSIS DESCRIPTION KEYS OUTPUT FILES; do
    grep -q "^$section\$" <<<"$text" || fail "the manual page has no $section section"
done
grep -q "tres-en-raya - noughts and crosses" <<<"$text" || fail "the manual page's NAME line is not the game's"
grep -q "3 en raya $version" <<<"$text" || fail "the manual page does not carry version $version"

doc=$prefix/share/doc/tres-en-raya
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "no machine-readable copyright file in share/doc/tres-en-raya"
[ "$(zcat "$doc/changelog.gz" | head -n 1 | cut -d' ' -f1-2)" = "tres-en-raya ($version)" ] ||
    fail "the changelog does not begin with version $version"

echo "install: program, desktop entry, icons, AppStream data, manual page and docs in place under" \
    "$prefix; the entry, the AppStream data and the page pass their checkers"
