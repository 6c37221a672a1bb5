#!/bin/sh
# Fails when a file under src/ includes a header of a library that comes later in the library order: an
# include that points up. ORDER_FILE lists one folder under src/ per line, lowest first, as CMake defines
# the libraries (written to <build>/library-order.txt). A file belongs to the longest listed folder that
# holds it; includes that name no listed folder (Qt, the system) are not checked.
set -eu
order_file=${1:?usage: check-include-order.sh ORDER_FILE}
cd "$(dirname "$0")/.."
find src -name '*.h' -o -name '*.cpp' | sort | xargs awk -v order_file="$order_file" '
  function unit(path,    best, folder) {
    best = ""
    for (folder in rank)
      if (index(path, folder "/") == 1 && length(folder) > length(best))
        best = folder
    return best
  }
  BEGIN {
    while ((getline line < order_file) > 0)
      if (line != "" && !(line in rank))
        rank[line] = ++count
    if (count == 0) {
      print "no library order in " order_file
      exit 2
    }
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
    if (own != "" && target != "" && rank[target] > rank[own]) {
      printf "%s:%d: includes %s, but %s comes after %s in the library order\n", FILENAME, FNR, header, target, own
      failed = 1
    }
  }
  END { exit failed }
'
echo "Includes follow the library order."
