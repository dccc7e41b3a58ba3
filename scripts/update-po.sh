#!/usr/bin/env bash
# Refreshes the translation templates from the sources and merges them into every language of
# po/LINGUAS:
#   po/vantorix.pot      -> po/LANG.po        the game's own texts (xgettext, lupdate/lconvert)
#   po/doc/vantorix-doc.pot -> po/doc/LANG.po  the handbook and the manual page (po4a)
#
#   bash scripts/update-po.sh          refresh the templates, merge them into every language
#   bash scripts/update-po.sh --check  change nothing; fail when a template is out of date with
#                                      the sources, or a language lacks a text of its template
#
# Needs gettext and po4a (and, once Qt forms are listed below, qt6-l10n-tools).
set -euo pipefail
cd "$(dirname "$0")/.."

# --- What goes into po/vantorix.pot --------------------------------------------------------
# One list per extractor; a new source file joins the list of its kind, and nothing else
# changes. Paths are relative to the top of the source tree.

# Desktop entries: xgettext takes Name, GenericName, Comment and Keywords.
desktop_sources=(resources/desktop/org.norvessa.Vantorix.desktop)
# XML read through gettext's ITS rules (AppStream metainfo: name, summary, description, captions).
its_sources=(resources/desktop/org.norvessa.Vantorix.metainfo.xml)
# C++ sources with translation calls: vtrix::Tr("text"), vtrix::TrN("one", "many", n) for a
# text with a number, vtrix::TrC("context", "text") where one English text has two meanings,
# vtrix::TrNoop / TrNoopC for a table's or a constant's English that is shown through Tr later.
# A comment starting "TRANSLATORS:" just before a call goes to the translators.
cxx_sources=(
  engine/AmountQuestion.cpp engine/CopChase.cpp engine/DayAdvance.cpp engine/DrugTrade.cpp
  engine/DrugTrade.h engine/Finances.cpp engine/GunShop.cpp engine/GunShop.h
  engine/HighScores.cpp engine/HighScores.h engine/Hospital.cpp engine/Hospital.h
  engine/Market.cpp engine/SaveGame.cpp engine/Session.h engine/SharedTexts.h
  engine/ShownNames.cpp engine/VTrixDoc.cpp
  web/src/PageTexts.cpp web/src/WebLanguage.cpp
)
cxx_keywords=(--keyword --keyword=Tr --keyword=TrN:1,2 --keyword=TrC:1c,2 --keyword=TrNC:1c,2,3
              --keyword=TrNoop --keyword=TrNoopC:1c,2)
# Every text of these calls is a Qt-style format (vtrix::Fill puts in %1..%9): msgfmt --check
# then fails a translation whose placeholders differ from the English.
cxx_formats=(--qt --flag=Tr:1:qt-format --flag=TrC:2:qt-format --flag=TrN:1:qt-format
             --flag=TrN:2:qt-format --flag=TrNC:2:qt-format --flag=TrNC:3:qt-format
             --flag=TrNoop:1:qt-format --flag=TrNoopC:2:qt-format)
# The screens: Qt's lupdate reads the Designer forms and the C++ of the screens (tr() in a class
# with Q_OBJECT, QCoreApplication::translate("Context", "text"), QT_TRANSLATE_NOOP), lconvert
# turns its catalog into a PO file. Each text keeps as its context the class Qt asks with at run
# time ("CJetDlg"; "CJetDlg|disambiguation" where tr() has one). No locations: the catalog is
# made in a scratch folder, and its paths would change at every run.
ui_sources=(dialogs/*.ui shell/*.ui)
qt_cxx_sources=(dialogs/*.cpp dialogs/*.h shell/*.cpp shell/*.h history/*.cpp)

# --- What goes into po/doc/vantorix-doc.pot ------------------------------------------------
# The documents and their translated outputs are listed in po/doc/po4a.cfg.
po4a_config=po/doc/po4a.cfg

package=Vantorix
version=$(sed -n 's/^project(Vantorix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bugs=maintainers@vantorix.example
holder="The Vantorix team"

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

for tool in xgettext msgmerge msgcmp po4a; do
  command -v "$tool" >/dev/null || { echo "update-po.sh: $tool is missing (install gettext and po4a)" >&2; exit 1; }
done
if [ ${#ui_sources[@]} -gt 0 ]; then
  for tool in lupdate lconvert; do
    command -v "$tool" >/dev/null || command -v "/usr/lib/qt6/bin/$tool" >/dev/null \
      || { echo "update-po.sh: $tool is missing (install qt6-l10n-tools)" >&2; exit 1; }
  done
fi
qt_tool() { if command -v "$1" >/dev/null; then echo "$1"; else echo "/usr/lib/qt6/bin/$1"; fi; }

# The languages, one code a line or several on a line; "#" starts a comment.
mapfile -t langs < <(sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n' | sed '/^$/d')
[ ${#langs[@]} -gt 0 ] || { echo "update-po.sh: po/LINGUAS names no language" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the game's template to $1.
make_program_pot() {
  local out=$1 joined=()
  local common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file
                --package-name="$package" --msgid-bugs-address="$bugs"
                --copyright-holder="$holder" --package-version="$version" -o "$out")
  # Each extractor adds to the template the ones before it began.
  run_xgettext() { xgettext "${common[@]}" "${joined[@]}" "$@"; [ -f "$out" ] && joined=(--join-existing); true; }
  [ ${#desktop_sources[@]} -eq 0 ] || run_xgettext --language=Desktop "${desktop_sources[@]}"
  [ ${#its_sources[@]} -eq 0 ] || run_xgettext "${its_sources[@]}"
  [ ${#cxx_sources[@]} -eq 0 ] || run_xgettext --language=C++ "${cxx_keywords[@]}" "${cxx_formats[@]}" \
                                               "${cxx_sources[@]}"
  if [ ${#ui_sources[@]} -gt 0 ]; then
    # A warning (a tr() in a class without Q_OBJECT, whose context Qt would not ask with)
    # fails the refresh.
    "$(qt_tool lupdate)" -silent -locations none "${ui_sources[@]}" "${qt_cxx_sources[@]}" \
      -ts "$work/forms.ts" 2> "$work/lupdate.log" || { cat "$work/lupdate.log" >&2; exit 1; }
    if [ -s "$work/lupdate.log" ]; then cat "$work/lupdate.log" >&2; exit 1; fi
    "$(qt_tool lconvert)" -i "$work/forms.ts" -o "$work/forms.po"
    # lconvert writes a context as "Class|" with nothing after the bar: the bar goes.
    sed -i 's/^msgctxt "\(.*\)|"$/msgctxt "\1"/' "$work/forms.po"
    run_xgettext --language=PO "$work/forms.po"
  fi
  [ -f "$out" ] || { echo "update-po.sh: no text found for $out" >&2; exit 1; }
}

# The documents' template and languages, in the folder $1 (which holds po/doc/).
run_po4a() {
  local args=(-q --no-translations --force --variable langs="${langs[*]}" --porefs file
              --package-name "$package" --package-version "$version"
              --msgid-bugs-address "$bugs" --copyright-holder "$holder")
  if [ "$1" != . ]; then args+=(--srcdir "$PWD" --destdir "$1"); fi
  po4a "${args[@]}" "$PWD/$po4a_config"
}

# A template's text without its creation date, which changes at every run, and the version
# it was made for, which changes with every release without a text changing.
undated() { grep -v '^"POT-Creation-Date: \|^"Project-Id-Version: ' "$1"; }

if [ "$check" -eq 0 ]; then
  make_program_pot "$work/vantorix.pot"
  if [ -f po/vantorix.pot ] && diff -q <(undated po/vantorix.pot) <(undated "$work/vantorix.pot") >/dev/null; then
    echo "po/vantorix.pot: up to date"
  else
    cp "$work/vantorix.pot" po/vantorix.pot
    echo "po/vantorix.pot: refreshed"
  fi
  for lang in "${langs[@]}"; do
    if [ -f "po/$lang.po" ]; then
      msgmerge --quiet --update --backup=none --previous --add-location=file "po/$lang.po" po/vantorix.pot
    else
      msginit --no-translator --locale="$lang" --input=po/vantorix.pot --output-file="po/$lang.po" 2>/dev/null
      echo "po/$lang.po: new"
    fi
  done
  # po4a merges each language itself, and starts the ones it does not find. It works on
  # copies, so that a file whose only change would be its date stays as it is.
  mkdir -p "$work/tree/po/doc"
  cp po/doc/*.po* "$work/tree/po/doc/"
  run_po4a "$work/tree"
  for made in "$work/tree/po/doc/"*.po*; do
    kept=po/doc/$(basename "$made")
    [ -f "$kept" ] && diff -q <(undated "$kept") <(undated "$made") >/dev/null && continue
    cp "$made" "$kept"
    echo "$kept: refreshed"
  done
  exit 0
fi

# --check: build both templates afresh beside copies of the languages, and compare.
status=0
make_program_pot "$work/vantorix.pot"
if ! diff -u <(undated po/vantorix.pot) <(undated "$work/vantorix.pot") > "$work/program.diff"; then
  echo "po/vantorix.pot is out of date with the sources:" >&2
  sed -n '1,40p' "$work/program.diff" >&2
  status=1
fi
mkdir -p "$work/tree/po/doc"
cp po/doc/*.po* "$work/tree/po/doc/"
run_po4a "$work/tree"
if ! diff -u <(undated po/doc/vantorix-doc.pot) <(undated "$work/tree/po/doc/vantorix-doc.pot") > "$work/doc.diff"; then
  echo "po/doc/vantorix-doc.pot is out of date with the documents:" >&2
  sed -n '1,40p' "$work/doc.diff" >&2
  status=1
fi
# Every language holds every text of its (fresh) template, translated or not.
for lang in "${langs[@]}"; do
  for pair in "po/$lang.po:$work/vantorix.pot" "po/doc/$lang.po:$work/tree/po/doc/vantorix-doc.pot"; do
    po=${pair%%:*} pot=${pair#*:}
    if [ ! -f "$po" ]; then
      echo "$po is missing: po/LINGUAS names $lang" >&2
      status=1
    elif ! msgcmp --use-untranslated "$po" "$pot" 2> "$work/cmp.log"; then
      echo "$po is not merged with its template:" >&2
      sed -n '1,20p' "$work/cmp.log" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "translation templates: up to date (${langs[*]})"
[ "$status" -eq 0 ] || echo "run: bash scripts/update-po.sh" >&2
exit "$status"
