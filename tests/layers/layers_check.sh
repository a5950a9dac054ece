#!/usr/bin/env bash
# Includes go downwards only: base <- validation (the critics, on base alone) <- store, platform
# <- the engines, in their order <- app; the core (everything but ui/, screens/, entry/, consult/,
# cli/, tools/) never reaches a widget; the screens' toolkit ui/ stands on the core alone and only
# screens use it; the consultation and the analyser's screens stand apart; every folder has its
# layer. An include is judged by the file the compiler takes, however it is written ("../x/y.h",
# <x/y.h>). A header included against the layers is named with the rule it breaks, in brackets,
# so a test can tell which rule caught it.
set -uo pipefail
src="${1:?usage: layers_check.sh SRC_DIR}"
cd "$src" || exit 2
fail=0

# The engines from the bottom up: each includes only engines to its left (and never app/). The
# order is the one the code has; a new engine goes where its includes put it.
engines=(declaration consistency declfile analysis reports transmission backup import survey)

all_files() {
  find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort
}

# Files of the core: the toolkit, screens folders and the screen-only subsystems belong to the
# widget library; cli/ and tools/ are programs of their own.
core_files() {
  all_files | grep -vE '(^|/)screens/|^(ui|entry|consult|cli|tools)/'
}

# The project's includes of a file, however the directive is spaced, each as the path from src/
# of the file the compiler takes: "..." beside the including file first, then from src/; <...>
# when it names a file of src/ (src/ is on the include path). So neither "../app/session.h" nor
# <app/session.h> slips past a rule written for "app/session.h".
includes_of() {
  local f="$1" dir=. line inc
  [[ "$f" == */* ]] && dir="${f%/*}"
  while IFS= read -r line; do
    inc="${line#*[\"<]}"
    inc="${inc%[\">]}"
    if [[ "$line" == *'"'* ]]; then
      [[ -f "$dir/$inc" ]] && inc="$dir/$inc"
    elif ! [[ -f "$inc" ]]; then
      continue  # a header of Qt, the system or a library
    fi
    [[ "$inc" =~ (^|/)\.\.?/ ]] && inc="$(realpath -m --relative-to=. "$inc")"
    [[ "$inc" == */* ]] && echo "$inc"
  done < <(grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' "$f")
}

violation() {
  echo "$1: inclui \"$2\" [$3]"
  fail=1
}

# allow FILES PATTERN ALLOWED_INCLUDE_REGEX RULE: every include of the matching files is allowed.
allow() {
  local files="$1" pattern="$2" allowed="$3" rule="$4"
  while IFS= read -r f; do
    while IFS= read -r inc; do
      [[ "$inc" =~ $allowed ]] || violation "$f" "$inc" "$rule"
    done < <(includes_of "$f")
  done < <($files | grep -E "$pattern")
}

# forbid FILES PATTERN FORBIDDEN_INCLUDE_REGEX RULE: no include of the matching files matches.
forbid() {
  local files="$1" pattern="$2" forbidden="$3" rule="$4"
  while IFS= read -r f; do
    while IFS= read -r inc; do
      [[ "$inc" =~ $forbidden ]] && violation "$f" "$inc" "$rule"
    done < <(includes_of "$f")
  done < <($files | grep -E "$pattern")
}

allow core_files '^base/' '^base/' 'base: nada acima de si'
allow core_files '^(store|platform)/' '^(base|store|validation|platform)/' \
  'store, platform: só base, validation e uns aos outros'
# The critics see the reference lists through their own port (validation/referencelookup.h), which
# the store implements, and name tables from base/referencenames.h: never the store itself.
allow core_files '^validation/' '^(base|validation)/' 'validation: só base'

all_engines="$(IFS='|'; echo "${engines[*]}")"

# Every file sits in a folder the layers know: one that no rule names (a new engine left out of
# the list above) would escape them all.
known="base|store|validation|platform|$all_engines|app|ui|entry|consult|cli|tools"
while IFS= read -r f; do
  if ! [[ "$f" =~ ^($known)/ ]]; then
    echo "$f: fora de toda camada [pasta sem camada]"
    fail=1
  fi
done < <(all_files)

forbid core_files "^($all_engines)/" '^app/' 'motores: nunca app'
below=""
for e in "${engines[@]}"; do
  allowed="^(base|store|validation|platform|$e${below:+|$below})/"
  while IFS= read -r f; do
    while IFS= read -r inc; do
      if [[ "$inc" =~ ^($all_engines)/ ]] && ! [[ "$inc" =~ $allowed ]]; then
        violation "$f" "$inc" "ordem dos motores: ${engines[*]}"
      fi
    done < <(includes_of "$f")
  done < <(core_files | grep -E "^$e/")
  below="${below:+$below|}$e"
done

# No widget in the core: neither Qt's widget modules nor a header of the screens or the toolkit.
while IFS= read -r f; do
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets|QtPrintSupport|QWidget|QDialog|QApplication|QMainWindow|QPrinter|QPrintDialog|QLineEdit|QComboBox|QMessageBox)' "$f" >/dev/null; then
    echo "$f: inclui um widget [núcleo: sem widgets nem telas]"
    fail=1
  fi
done < <(core_files)
forbid core_files '.' '(^|/)screens/|^(ui|entry|consult)/' 'núcleo: sem widgets nem telas'

# The toolkit: used by the screens (screens/, entry/, consult/) and the app's screens, built on the
# core alone, never on a subsystem's screens.
while IFS= read -r f; do
  [[ "$f" =~ ^ui/|(^|/)screens/|^(entry|consult)/ ]] && continue
  while IFS= read -r inc; do
    [[ "$inc" =~ ^ui/ ]] && violation "$f" "$inc" 'ui/: só as telas o incluem'
  done < <(includes_of "$f")
done < <(all_files)
forbid all_files '^ui/' '(^|/)screens/|^(entry|consult|cli|tools)/' 'ui/: só o núcleo abaixo de si'

# The consultation and the analyser's screens share through ui/ or the core, never each other.
forbid all_files '^consult/' '^analysis/screens/' 'consult/ e analysis/screens/ não se incluem'
forbid all_files '^analysis/screens/' '^consult/' 'consult/ e analysis/screens/ não se incluem'

exit $fail
