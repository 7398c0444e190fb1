#!/usr/bin/env bash
# The layer check fails, naming the file, the line and the header, on a copy of the tree where a file
# breaks a layer; each case adds one include to a copy and expects that line.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

# case: file to change, include line to add, text the report must hold
expect_failure() {
  local name="$1" file="$2" include="$3" expected="$4"
  rm -rf "$work/tree" && mkdir "$work/tree"
  cp -r "$src/component" "$src/Source" "$work/tree/"
  echo "$include" >>"$work/tree/$file"
  local out rc=0
  out="$(bash "$src/scripts/check-layers.sh" "$work/tree")" || rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF "$expected" <<<"$out"; then
    echo "FAILED: $name: exit $rc, output:"; echo "$out"; status=1
  else
    echo "ok: $name"
  fi
}

expect_failure "the XML layer includes the conversion" component/docx/xml/XpgReadXML.cpp \
  '#include "component/docx/convert/DvkReadDOCX.h"' \
  "component/docx/xml/XpgReadXML.cpp:$(($(wc -l <"$src/component/docx/xml/XpgReadXML.cpp") + 1)): includes component/docx/convert/DvkReadDOCX.h (layer component/docx/convert), which layer component/docx/xml may not include"
expect_failure "the model includes a reader" component/model/flow/DvkLogPara.cpp \
  '#include "component/readers/rtf/DvkReadRTF.h"' "which layer component/model may not include"
expect_failure "a header found beside the file counts too" component/docx/wml/WmlDocument.h \
  '#include "../convert/DvkReadDOCX.h"' "includes ../convert/DvkReadDOCX.h (layer component/docx/convert)"
expect_failure "the application core includes a view" Source/Core/Core.Config.cpp \
  '#include "Views/View.Main.h"' "which layer Source/Core may not include"
expect_failure "the component includes Qt" component/common/UString.cpp \
  '#include <QString>' "includes <QString>, but component/ uses no Qt"

out="$(bash "$src/scripts/check-layers.sh" "$src")" || { echo "FAILED: the tree itself: $out"; status=1; }
exit $status
