#!/usr/bin/env bash
# The layer rules cannot pass silently: a tiny tree shaped like src/ passes the check as it is,
# and each rule, broken by one planted include, makes the check fail naming that rule and the
# file that broke it.
set -uo pipefail
check="${1:?usage: layers_selftest.sh LAYERS_CHECK_SCRIPT}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# The tree every case starts from: one file per layer, each including the layer below.
plant_tree() {
  local root="$1"
  mkdir -p "$root"/{base,store,validation,declaration,consistency,declfile,analysis/screens,reports/screens,app/screens,ui,entry,consult,cli,tools}
  printf '#pragma once\n' >"$root/base/values.h"
  printf '#include "base/values.h"\n' >"$root/validation/critic.h"
  printf '#include "base/values.h"\n#include "validation/critic.h"\n' >"$root/store/table.h"
  printf '#include "store/table.h"\n' >"$root/declaration/rules.h"
  printf '#include "declaration/rules.h"\n#include "validation/critic.h"\n' >"$root/consistency/engine.h"
  printf '#include "consistency/engine.h"\n' >"$root/declfile/writer.h"
  printf '#include "declfile/writer.h"\n' >"$root/analysis/analyser.h"
  printf '#include "analysis/analyser.h"\n#include <QPainter>\n' >"$root/reports/report.h"
  printf '#include "reports/report.h"\n' >"$root/app/session.h"
  printf '#include "app/session.h"\n#include <QWidget>\n' >"$root/ui/form.h"
  printf '#include "ui/form.h"\n' >"$root/reports/screens/preview.h"
  printf '#include "ui/form.h"\n#include "analysis/analyser.h"\n' >"$root/analysis/screens/wizard.h"
  printf '#include "ui/form.h"\n' >"$root/consult/screen.h"
  printf '#include "ui/form.h"\n' >"$root/entry/page.h"
  printf '#include "ui/form.h"\n#include "consult/screen.h"\n#include "analysis/screens/wizard.h"\n' \
    >"$root/app/screens/allscreens.cpp"
  printf '#include "app/session.h"\n' >"$root/cli/main.cpp"
  printf '#include "store/table.h"\n' >"$root/tools/gen.cpp"
}

plant_tree "$work/clean"
if ! out="$(bash "$check" "$work/clean" 2>&1)"; then
  echo "the clean tree fails the check:"
  echo "$out"
  failures=$((failures + 1))
fi

# case NAME FILE LINE RULE: FILE (made when the tree lacks it) with LINE added must fail under RULE.
case_() {
  local name="$1" file="$2" line="$3" rule="$4" root="$work/$1"
  plant_tree "$root"
  mkdir -p "$(dirname "$root/$file")"
  printf '%s\n' "$line" >>"$root/$file"
  local out
  if out="$(bash "$check" "$root" 2>&1)"; then
    echo "$name: the check passed with $file including $line"
    failures=$((failures + 1))
  elif ! grep -F "$file" <<<"$out" | grep -qF "[$rule"; then
    echo "$name: the check failed without naming [$rule] for $file:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

case_ base_up base/values.h '#include "store/table.h"' 'base: nada acima de si'
case_ store_up store/table.h '#include "declaration/rules.h"' 'store, platform'
case_ validation_store validation/critic.h '#include "store/table.h"' 'validation: só base'
case_ validation_store_relative validation/critic.h '#include "../store/table.h"' 'validation: só base'
case_ engine_app consistency/engine.h '#include "app/session.h"' 'motores: nunca app'
case_ engine_app_spaced declfile/writer.h '  #  include "app/session.h"' 'motores: nunca app'
case_ engine_app_angled consistency/engine.h '#include <app/session.h>' 'motores: nunca app'
case_ engine_app_relative declfile/writer.h '#include "../app/session.h"' 'motores: nunca app'
case_ engine_app_last survey/poll.h '#include "app/session.h"' 'motores: nunca app'
case_ engine_order declaration/rules.h '#include "reports/report.h"' 'ordem dos motores'
case_ engine_order_angled declaration/rules.h '#include <reports/report.h>' 'ordem dos motores'
case_ engine_order_relative declaration/rules.h '#include "./../reports/report.h"' 'ordem dos motores'
case_ engine_cycle consistency/engine.h '#include "declfile/writer.h"' 'ordem dos motores'
case_ engine_unlisted spooler/queue.h '#include "app/session.h"' 'pasta sem camada'
case_ core_widget store/table.h '#include <QLineEdit>' 'núcleo: sem widgets nem telas'
case_ core_screen reports/report.h '#include "reports/screens/preview.h"' 'núcleo: sem widgets nem telas'
case_ core_ui app/session.h '#include "ui/form.h"' 'núcleo: sem widgets nem telas'
case_ cli_ui cli/main.cpp '#include "ui/form.h"' 'ui/: só as telas o incluem'
case_ tools_ui tools/gen.cpp '#include "ui/form.h"' 'ui/: só as telas o incluem'
case_ ui_screens ui/form.h '#include "reports/screens/preview.h"' 'ui/: só o núcleo abaixo de si'
case_ ui_entry ui/form.h '#include "entry/page.h"' 'ui/: só o núcleo abaixo de si'
case_ consult_analysis consult/screen.h '#include "analysis/screens/wizard.h"' 'consult/ e analysis/screens/'
case_ analysis_consult analysis/screens/wizard.h '#include "consult/screen.h"' 'consult/ e analysis/screens/'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) of the layer rules went wrong"
  exit 1
fi
echo "every layer rule caught its planted include"
