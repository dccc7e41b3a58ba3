#!/usr/bin/env bash
# The translations: the templates up to date with the sources (scripts/update-po.sh --check),
# every language of po/LINGUAS complete (no fuzzy or untranslated text, format strings that
# match), and the check itself shown to catch a source changed without a refresh.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0

bash scripts/update-po.sh --check || status=1

for po in po/*.po po/doc/*.po; do
  if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "FAIL: $po: $stats" >&2
    status=1
    continue
  fi
  case $stats in
    *fuzzy*|*untranslated*) echo "FAIL: $po is not complete: $stats" >&2; status=1 ;;
    *) echo "$po: $stats" ;;
  esac
done

# The game's placeholders are checked: a translation that echoes the English passes msgfmt
# --check, and the same with one %1 turned into %2 (a number shown in the wrong place) fails it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
msginit --no-translator --locale=pl --input=po/vantorix.pot --output-file="$work/echo.po" 2>/dev/null
msgen -o "$work/echo.po" "$work/echo.po"
sed 's/^msgstr "Buying %1"$/msgstr "Buying %2"/' "$work/echo.po" > "$work/wrong.po"
if ! msgfmt --check -o /dev/null "$work/echo.po"; then
  echo "FAIL: a catalog that repeats the English fails msgfmt --check" >&2; status=1
elif cmp -s "$work/echo.po" "$work/wrong.po"; then
  echo "FAIL: the test's wrong placeholder changed nothing" >&2; status=1
elif msgfmt --check -o /dev/null "$work/wrong.po" 2>/dev/null; then
  echo "FAIL: msgfmt --check passed a translation with a wrong placeholder" >&2; status=1
else
  echo "a wrong placeholder in a translation: caught"
fi

# In a copy of the tree: each change below must fail the check, and pass it once refreshed.
changes=(
  "resources/desktop/org.norvessa.Vantorix.desktop|s/^Comment=.*/Comment=A comment nobody translated/"
  "resources/desktop/org.norvessa.Vantorix.metainfo.xml|s|<summary>.*</summary>|<summary>A summary nobody translated</summary>|"
  "doc/handbook/handbook.html|s|<p>You can play the whole game without a mouse.</p>|<p>A paragraph nobody translated.</p>|"
  "doc/vantorix.6|s/^Carry on with a saved game\\.$/A line nobody translated./"
  "dialogs/JetDlg.ui|s/Choose a destination:/A label nobody translated:/"
  "dialogs/HighScoresDlg.cpp|s/Are you sure you wish to erase all the high scores?/A question nobody translated?/"
)
for change in "${changes[@]}"; do
  file=${change%%|*} edit=${change#*|}
  rm -rf "$work/tree"
  mkdir "$work/tree"
  tar -C . --exclude-vcs --exclude='./build*' --exclude='./web/node_modules' -cf - . | tar -C "$work/tree" -xf -
  sed -i "$edit" "$work/tree/$file"
  if cmp -s "$file" "$work/tree/$file"; then
    echo "FAIL: the test's edit of $file changed nothing" >&2; status=1; continue
  fi
  if (cd "$work/tree" && bash scripts/update-po.sh --check) >/dev/null 2>&1; then
    echo "FAIL: update-po.sh --check passed with $file changed" >&2; status=1; continue
  fi
  (cd "$work/tree" && bash scripts/update-po.sh >/dev/null && bash scripts/update-po.sh --check >/dev/null) \
    || { echo "FAIL: update-po.sh did not bring the templates up to date after $file changed" >&2; status=1; continue; }
  echo "a change to $file: caught, and refreshed"
done
exit "$status"
