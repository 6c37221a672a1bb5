#!/bin/sh
# Fails when a file under src/ includes a header that comes later in the order: an include that points up.
# ORDER_FILE lists one folder under src/ per line, lowest first, as CMake defines the libraries (written to
# <build>/library-order.txt). Two orders are checked:
# - top folders (designer, editor, ...) in the order their first library appears: a file under one top
#   folder never includes a header of a later one, whichever of their sub-libraries either belongs to;
# - libraries: a file belongs to the longest listed folder that holds it, and never includes a header of a
#   later library.
# A top folder's libraries must be listed together, or the two orders would disagree. Includes that name no
# listed folder (Qt, the system) are not checked. ROOT (the repository by default) holds the src/ to check.
set -eu
order_file=${1:?usage: check-include-order.sh ORDER_FILE [ROOT]}
cd "${2:-$(dirname "$0")/..}"
find src -name '*.h' -o -name '*.cpp' | sort | xargs -r awk -v order_file="$order_file" '
  function unit(path,    best, folder) {
    best = ""
    for (folder in rank)
      if (index(path, folder "/") == 1 && length(folder) > length(best))
        best = folder
    return best
  }
  function top(folder) {
    sub(/\/.*$/, "", folder)
    return folder
  }
  BEGIN {
    while ((getline line < order_file) > 0) {
      if (line == "" || line in rank)
        continue
      rank[line] = ++count
      t = top(line)
      if (!(t in topRank))
        topRank[t] = ++topCount
      else if (t != previousTop) {
        printf "%s: library %s is defined apart from the rest of %s (after %s)\n", order_file, line, t, previousTop
        broken = 1
      }
      previousTop = t
    }
    if (count == 0) {
      print "no library order in " order_file
      broken = 2
    }
    # awk runs END even after an exit here, so END gives the status.
    if (broken)
      exit
  }
  FNR == 1 {
    file = FILENAME
    sub(/^src\//, "", file)
    own = unit(file)
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*$/, "", header)
    target = unit(header)
    if (own == "" || target == "")
      next
    if (topRank[top(target)] > topRank[top(own)]) {
      printf "%s:%d: includes %s, but the %s folder comes after %s in the folder order\n", FILENAME, FNR, header, top(target), top(own)
      failed = 1
    } else if (rank[target] > rank[own]) {
      printf "%s:%d: includes %s, but %s comes after %s in the library order\n", FILENAME, FNR, header, target, own
      failed = 1
    }
  }
  END { exit broken ? broken : failed }
'
echo "Includes follow the folder and library order."
