#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into a throw-away root
# with dpkg-deb, checks its layout and dependencies, and runs the unpacked ticker offline under
# Xvfb without telling it where its data is: it must find its demo news by itself.
#
#   run-package.sh BUILD_DIR OUT_DIR SITE_FILE
set -euo pipefail

. "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
build=$(realpath "$1") site=$(realpath "$3")
e2e_begin "$2" package

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$out/package-cpack.log" 2>&1) ||
  { echo "cpack failed:"; tail -20 "$out/package-cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/zavnews_*.deb)
echo "package: $(basename "$deb") $(stat -c %s "$deb") bytes"

status=0
fail() { echo "FAIL: $*"; status=1; }

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/zavnews usr/bin/zavnews-crypt usr/bin/zavnews-inspect usr/share/zavnews/unins000.dat \
         usr/share/zavnews/demo/demonews usr/share/zavnews/demo/ads usr/share/zavnews/cache/news/defaultnews \
         usr/share/zavnews/cache/ads/defaultexp usr/share/zavnews/languages/list \
         usr/share/zavnews/languages/english usr/share/zavnews/help/help-en.html \
         usr/share/applications/zavnews.desktop usr/share/icons/hicolor/scalable/apps/zavnews.svg \
         usr/share/metainfo/zavnews.metainfo.xml usr/share/doc/zavnews/copyright \
         usr/share/doc/zavnews/changelog.gz usr/share/man/man1/zavnews.1.gz \
         usr/share/man/man1/zavnews-crypt.1.gz usr/share/man/man1/zavnews-inspect.1.gz; do
  [ -e "$work/root/$f" ] || fail "missing $f"
done
# Only programs belong in /usr/bin, and each has its manual page.
for f in "$work"/root/usr/bin/*; do
  [ -f "$f" ] && [ -x "$f" ] && [ "$(head -c 4 "$f" | tail -c 3)" = ELF ] || fail "not a program in /usr/bin: $(basename "$f")"
  [ -e "$work/root/usr/share/man/man1/$(basename "$f").1.gz" ] || fail "no manual page for $(basename "$f")"
done
# The sample news service is a development aid, not part of the product.
[ ! -e "$work/root/usr/bin/zavnews-sample-service" ] || fail "the sample service is packaged"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libcurl4 libsodium23 libpugixml1v5 libcanberra0 xdg-utils qt6-qpa-plugins; do
  case "$depends" in *"$d"*) ;; *) fail "Depends lacks $d" ;; esac
done
# Debian's own checks: no error and no warning (packaging/README.md explains what they find).
lintian --fail-on error,warning "$deb" >"$out/package-lintian.log" 2>&1 ||
  { cat "$out/package-lintian.log"; fail "lintian reports errors or warnings"; }
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/zavnews.metainfo.xml" \
    >"$out/package-metainfo.log" 2>&1 || { cat "$out/package-metainfo.log"; fail "metainfo does not validate"; }
fi

# Started from the unpacked tree with no data folder given, offline: the demo news shows.
"$e2e_here/run-ticker.sh" "$work/root/usr/bin/zavnews" "" "$out" package-offline 8 "$site" \
  "start-up decision: connectionStatus -> \"NoConnection\"" \
  "displayState -> \"Displaying_Cache\"" || fail "the unpacked ticker did not show its news"
exit $status
