#!/usr/bin/env bash
# What the game writes on the terminal (its --help, its complaints about the command line), in
# the player's language: each expected text is looked up in the catalogs the program reads, the
# game's own (CATALOGS/LANGUAGE/LC_MESSAGES/vantorix.mo) and Qt's (qtbase_LANGUAGE.qm), so the
# check follows the translations.
#   terminal-in-language.sh PROGRAM LANGUAGE CATALOGS
set -euo pipefail
program=$1
language=$2
catalogs=$3
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Qt's catalog, read back into gettext's form for the gettext command.
tool() { command -v "$1" || echo "/usr/lib/qt6/bin/$1"; }
qt_translations=$("$(tool qtpaths6)" --query QT_INSTALL_TRANSLATIONS)
mkdir -p "$scratch/qt/$language/LC_MESSAGES"
"$(tool lconvert)" -i "$qt_translations/qtbase_${language%%_*}.qm" -of po -o "$scratch/qt.po"
msgfmt -o "$scratch/qt/$language/LC_MESSAGES/qtbase.mo" "$scratch/qt.po"

# The translation of an English text: the game's (context = the class that asks) or Qt's.
game_text() { LANGUAGE=$language LC_ALL=C.UTF-8 TEXTDOMAINDIR=$catalogs gettext -d vantorix -c "$1" -- "$2"; }
qt_text() { LANGUAGE=$language LC_ALL=C.UTF-8 TEXTDOMAINDIR=$scratch/qt gettext -d qtbase -c "$1|" -- "$2"; }
# Qt wraps the help's columns: compare with the runs of white space made one space.
flat() { tr -s ' \n' '  '; }

# Each case: the arguments, the exit code, where the text goes, and the texts it must hold
# (a catalog's entry as "game|Context|English" or "qt|Context|English", %1 filled in with FILL).
cases=(
  "--help;0;stdout;;game|CVTrixApp|Vantorix, a turn-based street-trading game."
  "--help;0;stdout;;game|CVTrixApp|Start the random numbers from <n>, for a game that can be played again exactly."
  "--help;0;stdout;;game|CVTrixApp|A saved game (.vtx) to open."
  "--help;0;stdout;;game|CVTrixApp|[game]"
  "--help;0;stdout;;qt|QCommandLineParser|Displays version information."
  "--seed twelve;2;stderr;twelve;game|CVTrixApp|--seed needs a whole number from 0 to 4294967295, not \"%1\""
  "--no-such-option;1;stderr;no-such-option;qt|QCommandLineParser|Unknown option '%1'."
)
for case in "${cases[@]}"; do
  IFS=';' read -r args code stream fill entry <<< "$case"
  IFS='|' read -r catalog context english <<< "$entry"
  if [ "$catalog" = game ]; then wanted=$(game_text "$context" "$english"); else wanted=$(qt_text "$context" "$english"); fi
  [ "$wanted" != "$english" ] || { fail "'$english' has no $language translation in the $catalog catalog"; continue; }
  wanted=${wanted//%1/$fill}
  read -ra argv <<< "$args"
  got=0
  LANGUAGE=$language QT_QPA_PLATFORM=offscreen "$program" "${argv[@]}" > "$scratch/stdout" 2> "$scratch/stderr" || got=$?
  [ "$got" = "$code" ] || fail "vantorix $args ended with $got, not $code"
  if flat < "$scratch/$stream" | grep -qF -- "$(flat <<< "$wanted")"; then
    echo "ok   vantorix $args says on $stream: $wanted"
  else
    fail "vantorix $args does not say on $stream: $wanted"
    cat "$scratch/$stream" >&2
  fi
done
exit $status
