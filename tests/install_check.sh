#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the program, its desktop entry and its
# icon land where desktop environments look for them, and that the entry is valid.
#   tests/install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/tres-en-raya" ] || fail "no program at bin/tres-en-raya"
entry=$prefix/share/applications/tres-en-raya.desktop
[ -f "$entry" ] || fail "no desktop entry under share/applications"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Name)" = "Delivery app title" ] || fail "the entry's name is not the window's title"
[ -x "$prefix/bin/$(value Exec)" ] || fail "the entry starts $(value Exec), which is not installed"
for category in Game BoardGame; do
    case ";$(value Categories)" in *";$category;"*) ;; *) fail "the entry is not in $category" ;; esac
done

icon=$(value Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no ${size}px icon named $icon"
done
echo "install: program, desktop entry and icons in place under $prefix; the entry validates"
