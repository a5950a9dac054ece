#!/usr/bin/env bash
# Includes go downwards only: base <- store, validation, platform <- the engines <- app; and the
# core (everything but screens/, entry/, consult/, cli/, tools/) never reaches a widget. A header
# included against the layers is named with the rule it breaks.
set -uo pipefail
src="${1:?usage: layers_check.sh SRC_DIR}"
cd "$src" || exit 2
fail=0

# Files of the core: screens folders and the screen-only subsystems belong to the widget library.
core_files() {
  find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' |
    grep -vE '(^|/)screens/|^(ui|entry|consult|cli|tools)/' | sort
}

# check FILE_PATTERN ALLOWED_INCLUDE_REGEX RULE
check() {
  local pattern="$1" allowed="$2" rule="$3"
  while IFS= read -r f; do
    while IFS= read -r inc; do
      if ! [[ "$inc" =~ $allowed ]]; then
        echo "$f: inclui \"$inc\" ($rule)"
        fail=1
      fi
    done < <(grep -oE '^#include "[^"]+"' "$f" | sed -E 's/^#include "(.*)"$/\1/' | grep '/')
  done < <(core_files | grep -E "$pattern")
}

check '^base/' '^base/' 'base não inclui nada acima de si'
check '^(store|validation|platform)/' '^(base|store|validation|platform)/' \
  'store, validation e platform só incluem base e uns aos outros'
check '^(declaration|consistency|declfile|analysis|backup|transmission|reports|import|survey)/' \
  '^(base|store|validation|platform|declaration|consistency|declfile|analysis|backup|transmission|reports|import|survey)/' \
  'as regras e motores não incluem app'

# No widget in the core: neither Qt's widget modules nor a header of the screens.
while IFS= read -r f; do
  if grep -nE '^#include <(QtWidgets|QtPrintSupport|QWidget|QDialog|QApplication|QMainWindow|QPrinter|QPrintDialog|QLineEdit|QComboBox|QMessageBox)' "$f" >/dev/null ||
     grep -nE '^#include "([a-z]+/)*screens/|^#include "(ui|entry|consult)/' "$f" >/dev/null; then
    echo "$f: inclui uma tela ou um widget no núcleo"
    fail=1
  fi
done < <(core_files)

exit $fail
