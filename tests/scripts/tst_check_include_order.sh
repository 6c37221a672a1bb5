#!/bin/sh
# The include-order check on small trees: each case lays out a src/ of one-line files and an order file,
# runs the check and compares its verdict and message.
set -u
check=${1:?usage: tst_check_include_order.sh CHECK_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0 failures=0

# run_case NAME WANT_STATUS WANT_TEXT ORDER FILE=HEADER...: ORDER is a space-separated folder list; each
# FILE under src/ includes HEADER ("-" for none).
run_case() {
  name=$1 want_status=$2 want_text=$3 order=$4
  shift 4
  root=$work/$name
  mkdir -p "$root/src"
  printf '%s\n' $order > "$root/order.txt"
  for pair in "$@"; do
    file=${pair%%=*} header=${pair#*=}
    mkdir -p "$root/src/$(dirname "$file")"
    if [ "$header" = - ]; then : > "$root/src/$file"; else printf '#include "%s"\n' "$header" > "$root/src/$file"; fi
  done
  output=$(sh "$check" "$root/order.txt" "$root" 2>&1)
  status=$?
  if [ "$want_status" = ok ] && [ $status -ne 0 ] || [ "$want_status" = fail ] && [ $status -eq 0 ]; then
    echo "FAIL $name: exit $status, wanted $want_status: $output"
    failures=$((failures + 1))
  elif ! printf '%s' "$output" | grep -qF -- "$want_text"; then
    echo "FAIL $name: no \"$want_text\" in: $output"
    failures=$((failures + 1))
  else
    echo "PASS $name"
    passes=$((passes + 1))
  fi
}

layered="designer designer/views editor editor/canvas"
run_case down ok "Includes follow" "$layered" \
  editor/canvas/Column.cpp=designer/views/Canvas.h designer/views/Canvas.cpp=designer/Geometry.h \
  designer/Geometry.cpp=QPointF
# A sub-library of an earlier folder reaching into a later folder's core.
run_case up_across_folders fail \
  "src/designer/views/Canvas.cpp:1: includes editor/Editor.h, but the editor folder comes after designer" \
  "$layered" designer/views/Canvas.cpp=editor/Editor.h
run_case up_within_folder fail "includes editor/canvas/Column.h, but editor/canvas comes after editor in the library order" \
  "$layered" editor/Editor.cpp=editor/canvas/Column.h
# A sub-library defined after another folder's libraries would let the two orders disagree.
run_case split_folder fail "library designer/views is defined apart from the rest of designer (after editor)" \
  "designer editor designer/views" designer/views/Canvas.cpp=-
run_case no_order fail "no library order" "" designer/Geometry.cpp=-

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
