#!/usr/bin/env bash
# The translated files a build makes (l10n/ of the build folder), checked with the tools that
# desktops, AppStream and man read them with:
#   check-translations.sh BUILD_DIR SOURCE_DIR LANG...
set -euo pipefail
build=$1
source=$2
shift 2
l10n=$build/l10n
id=org.norvessa.Vantorix
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop-file-validate "$l10n/$id.desktop" || fail "desktop-file-validate $id.desktop"
appstreamcli validate --strict --no-net "$l10n/$id.metainfo.xml" > "$build/appstream.log" 2>&1 \
  || { cat "$build/appstream.log" >&2; fail "appstreamcli validate --strict"; }

for lang in "$@"; do
  # The entry and the metainfo carry the language: msgfmt leaves out what it cannot use.
  grep -q "^Comment\[$lang\]=" "$l10n/$id.desktop" || fail "$lang: the desktop entry has no Comment[$lang]"
  grep -q "^Keywords\[$lang\]=.*;$" "$l10n/$id.desktop" || fail "$lang: Keywords[$lang] missing or not ending in ;"
  grep -q "<summary xml:lang=\"$lang\">" "$l10n/$id.metainfo.xml" || fail "$lang: the metainfo has no summary"

  # The handbook stays well-formed (po4a reads it as XHTML) and keeps the English one's
  # structure: the same elements in the same order, with the same anchors and links.
  python3 - "$l10n/doc/handbook/$lang/handbook.html" "$source/doc/handbook/handbook.html" <<'PY' \
    || fail "$lang: handbook.html"
import sys, xml.etree.ElementTree as ET
def shape(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        sys.exit(f"{path}: not well-formed: {e}")
    return [(e.tag, e.get('id'), e.get('href')) for e in root.iter()]
translated, english = shape(sys.argv[1]), shape(sys.argv[2])
for n, (t, e) in enumerate(zip(translated, english)):
    if t != e:
        sys.exit(f"{sys.argv[1]}: element {n} is {t}, the English one {e}")
if len(translated) != len(english):
    sys.exit(f"{sys.argv[1]}: {len(translated)} elements, the English one {len(english)}")
PY

  # The manual page: groff renders it without a warning (CJK lines aside: groff cannot break
  # them, and lintian lets that pass), and its NAME line is one that whatis can read.
  page=$l10n/doc/man/$lang/vantorix.6
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null \
             | grep -v "warning \[.*\]: \(cannot adjust\|can't break\) line" || true)
  case $lang in ja*|ko*|zh*) ;; *)
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true) ;;
  esac
  [ -z "$warnings" ] || fail "$lang: groff warns on the manual page: $warnings"
  grep -q '^vantorix \\- ' "$page" || fail "$lang: the manual page's NAME line does not start 'vantorix \\- '"
done
[ "$status" -eq 0 ] && echo "translations: ok ($*)"
exit "$status"
