#!/usr/bin/env bash
# Counts the instructions (callgrind's Ir) of koltra-cli's commands on generated
# documents of 10, 100 and 1000 pages, each beside its bare baseline, with the wall time
# of a plain run beside it. Instruction counts do not move with the machine's load; the
# times do. See bench/README.md for what each row measures.
#
#   bench/count_instructions.sh [--build DIR] [--pages 10,100,1000] [--only NAME,NAME...]
#                               [--seed N] [--keep DIR]
#
# NAME is one of: convert-none convert-open summary dump-none xml-save xml-load grades
# editor-open (xml-save comes from the convert-none run, the recompute per row from both
# converts; editor-open needs bench/counting_editor, built with the editor).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KOLTRA_BUILD:-$root/build}"
pages_list="10,100,1000"
only=""
seed=33
keep=""

usage() {
  sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
}

while (($# > 0)); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --pages) pages_list="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h | --help) usage ;;
    *) echo "unknown option: $1" >&2; usage ;;
  esac
done

cli="$build/src/cli/koltra-cli"
tool="$build/bench/counting_tool"
editor="$build/bench/counting_editor"
for program in "$cli" "$tool"; do
  if [[ ! -x $program ]]; then
    echo "missing $program: build koltra-cli and counting_tool (KOLTRA_BUILD_BENCH=ON) into $build" >&2
    exit 1
  fi
done
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

work="${keep:-$(mktemp -d "${TMPDIR:-/tmp}/koltra-count-XXXXXX")}"
mkdir -p "$work"
[[ -n $keep ]] || trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

wanted() { [[ -z $only || ",$only," == *",$1,"* ]]; }

# counted OUT COMMAND...: runs COMMAND under callgrind into OUT (standard output thrown
# away) and prints its total Ir.
counted() {
  local out="$1"
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$out.log" ||
    { echo "failed under valgrind: $*" >&2; cat "$out.log" >&2; exit 1; }
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

# inclusive OUT PATTERN: the inclusive Ir of the first function whose name matches
# PATTERN (an extended regular expression) in callgrind's OUT, 0 when none does.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v pattern="$2" '!found && $0 ~ pattern { gsub(",", "", $1); ir = $1; found = 1 }
                         END { print found ? ir : 0 }'
}

# wall COMMAND...: the wall time of a plain run in seconds.
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
millions() { awk -v a="$1" 'BEGIN { printf "%.1f M", a / 1e6 }'; }

results="$work/results.txt"
: >"$results"
printf '%-13s %6s %12s %-28s %12s %7s %8s\n' command pages Ir "baseline" "baseline Ir" ratio "wall s"
# row NAME PAGES IR BASELINE_NAME BASELINE_IR WALL
row() {
  printf '%-13s %6s %12s %-28s %12s %7s %8s\n' "$1" "$2" "$(millions "$3")" "$4" \
    "$( [[ $5 == - ]] && echo - || millions "$5")" "$( [[ $5 == - ]] && echo - || ratio "$3" "$5")" "$6"
  echo "$1 $2 $3" >>"$results"
}

IFS=',' read -r -a sizes <<<"$pages_list"
for pages in "${sizes[@]}"; do
  dir="$work/p$pages"
  mkdir -p "$dir"
  ktx="$dir/doc.KTX"
  xml="$dir/doc.XML"
  filled=$("$tool" make "$pages" "$seed" "$ktx")
  "$tool" make "$pages" "$seed" "$xml" >/dev/null

  none_ir=""
  open_ir=""
  if wanted convert-none || wanted xml-save || wanted convert-open; then
    out="$dir/convert-none.cg"
    none_ir=$(counted "$out" "$cli" convert "$ktx" "$dir/saved.XML" --recompute none)
    if wanted convert-none; then
      row convert-none "$pages" "$none_ir" - - \
        "$(wall "$cli" convert "$ktx" "$dir/saved.XML" --recompute none)"
    fi
    if wanted xml-save; then
      save_ir=$(inclusive "$out" 'koltra::xml::SaveXml\(')
      counted "$dir/parse-saved.cg" "$tool" parse "$dir/saved.XML" >/dev/null
      parse_ir=$(inclusive "$dir/parse-saved.cg" 'BareParse\(')
      row xml-save "$pages" "$save_ir" "pugixml parse of the file" "$parse_ir" "-"
    fi
  fi
  if wanted convert-open || wanted summary; then
    open_ir=$(counted "$dir/convert-open.cg" "$cli" convert "$ktx" "$dir/saved.XML" --recompute open)
    if wanted convert-open; then
      row convert-open "$pages" "$open_ir" - - \
        "$(wall "$cli" convert "$ktx" "$dir/saved.XML" --recompute open)"
    fi
  fi
  if wanted summary; then
    summary_ir=$(counted "$dir/summary.cg" "$cli" summary "$ktx")
    row summary "$pages" "$summary_ir" "convert --recompute open" "$open_ir" \
      "$(wall "$cli" summary "$ktx")"
  fi
  if wanted dump-none; then
    out="$dir/dump-none.cg"
    dump_ir=$(counted "$out" "$cli" dump "$ktx" --recompute none)
    writer_ir=$(inclusive "$out" 'koltra::cli::WriteDocumentJson\(')
    row dump-none "$pages" "$dump_ir" "loading (dump minus JSON)" "$((dump_ir - writer_ir))" \
      "$(wall "$cli" dump "$ktx" --recompute none)"
  fi
  if wanted xml-load; then
    out="$dir/dump-xml.cg"
    counted "$out" "$cli" dump "$xml" --recompute none >/dev/null
    load_ir=$(inclusive "$out" 'koltra::xml::LoadXml\(')
    counted "$dir/parse-walk.cg" "$tool" parse-walk "$xml" >/dev/null
    walk_ir=$(inclusive "$dir/parse-walk.cg" 'BareParseAndWalk\(')
    row xml-load "$pages" "$load_ir" "pugixml parse and walk" "$walk_ir" "-"
  fi
  if wanted editor-open; then
    [[ -x $editor ]] || { echo "missing $editor: build counting_editor into $build" >&2; exit 1; }
    out="$dir/editor-open.cg"
    QT_QPA_PLATFORM=offscreen counted "$out" "$editor" "$xml" >/dev/null
    open_window_ir=$(inclusive "$out" 'OpenAndPaint\(')
    # Its time is the opening's own, as the program measures it, not the start of Qt.
    row editor-open "$pages" "$open_window_ir" - - "$(QT_QPA_PLATFORM=offscreen "$editor" "$xml" 2>/dev/null)"
  fi
  if wanted grades && [[ $pages == "${sizes[0]}" ]]; then
    grades_ir=$(counted "$dir/grades.cg" "$cli" grades)
    row grades - "$grades_ir" "goal 10 M" 10000000 "$(wall "$cli" grades)"
  fi
  if [[ -n $none_ir && -n $open_ir ]] && wanted convert-open; then
    echo "recompute, $pages pages: $(awk -v o="$open_ir" -v n="$none_ir" -v r="$filled" \
      'BEGIN { printf "%.0f", (o - n) / r }') Ir per filled row ($filled filled rows;" \
      "convert --recompute open minus --recompute none)"
  fi
done

# The growth from 100 to 1000 pages: Ir(1000)/Ir(100) = 10^exponent. A whole command
# also pays the process's start (the dynamic loader, the catalogue), the same for any
# document, which would make it look less than linear: the second figure takes off the
# Ir of `koltra-cli grades`, the start of every command.
if grep -q ' 100 ' "$results" && grep -q ' 1000 ' "$results"; then
  start_ir=$(awk '$1 == "grades" { print $3 }' "$results")
  [[ -n $start_ir ]] || start_ir=$(counted "$work/start.cg" "$cli" grades)
  echo "exponent from 100 to 1000 pages (1.00 is linear; whole commands also without their start):"
  awk -v start="$start_ir" '
    $2 == 100 { small[$1] = $3 } $2 == 1000 { large[$1] = $3 }
    END {
      for (name in small) {
        if (!(name in large) || small[name] <= 0) continue
        line = sprintf("  %-13s %.3f", name, log(large[name] / small[name]) / log(10))
        if (name !~ /^xml-/ && small[name] > start)
          line = line sprintf("   without the start %.3f",
                              log((large[name] - start) / (small[name] - start)) / log(10))
        print line
      }
    }' "$results"
fi
[[ -z $keep ]] || echo "callgrind files and documents kept in $work"
