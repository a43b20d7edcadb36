#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the tree a
# desktop needs, validates the desktop entry and the AppStream metadata,
# then builds the Debian package and checks what it holds and depends on.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

for file in \
  bin/quillstone \
  share/quillstone/Help/index.htm \
  share/applications/quillstone.desktop share/mime/packages/quillstone.xml \
  share/metainfo/io.github.quillstone.Quillstone.metainfo.xml \
  share/icons/hicolor/scalable/apps/quillstone.svg \
  etc/xdg/quillstone/machine.ini share/man/man1/quillstone.1; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/quillstone" ] || fail "the program is not executable"
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/quillstone.png"
  [ -s "$png" ] || fail "no ${size}px icon"
  # The PNG header holds the width and height as big-endian numbers.
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  [ "$width" = "$size" ] || fail "the ${size}px icon is $width pixels wide"
done
grep -qx "InstallPath=$prefix/share/quillstone" "$prefix/etc/xdg/quillstone/machine.ini" ||
  fail "machine.ini does not name the installed manual's folder"
entry="$prefix/share/applications/quillstone.desktop"
grep -q '^MimeType=.*text/rtf;' "$entry" || fail "the desktop entry does not open RTF files"
grep -q '^Exec=quillstone %F$' "$entry" || fail "the desktop entry does not pass the files"
for type in application/vnd.openxmlformats-officedocument.wordprocessingml.document \
  application/vnd.oasis.opendocument.text text/x-fountain application/x-fdx; do
  grep -q "^MimeType=.*$type;" "$entry" || fail "the desktop entry does not open $type"
done
! grep -q '^MimeType=.*text/html' "$entry" || fail "the desktop entry claims web pages"
# The types it brings are those it claims, and the MIME database takes them.
for type in text/x-fountain application/x-fdx; do
  grep -q "type=\"$type\"" "$prefix/share/mime/packages/quillstone.xml" ||
    fail "the MIME package does not define $type"
done
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime" || fail "update-mime-database"
  grep -q '^\*\.fdx$\|:\*\.fdx$' "$prefix/share/mime/globs" || fail "*.fdx is not a known type"
fi

desktop-file-validate "$entry" || fail "desktop-file-validate"
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net \
    "$prefix/share/metainfo/io.github.quillstone.Quillstone.metainfo.xml" ||
    fail "appstreamcli validate"
fi

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > cpack.log) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/quillstone_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for file in ./usr/bin/quillstone ./usr/share/quillstone/Help/index.htm \
  ./usr/share/applications/quillstone.desktop ./etc/xdg/quillstone/machine.ini \
  ./usr/share/mime/packages/quillstone.xml \
  ./usr/share/icons/hicolor/48x48/apps/quillstone.png \
  ./usr/share/metainfo/io.github.quillstone.Quillstone.metainfo.xml \
  ./usr/share/man/man1/quillstone.1; do
  grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/xdg/quillstone/machine.ini ||
  fail "machine.ini is not kept as a configuration file"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libhunspell libmythes libqt6svg6 libquazip1-qt6; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
dpkg-deb -I "$deb" | sed -n '/Package:/,$p;/Depends:/p'
echo "Installed tree and package checked: $(wc -l < "$work/contents") entries in $(basename "$deb")"
