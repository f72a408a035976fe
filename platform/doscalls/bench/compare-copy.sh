#!/usr/bin/env bash
# Benchmark (not a test): times DosCopy (through copy_bench) against cp -a of
# the same tree, on 40,960 small files in 4,096 directories and on 2 GiB in
# four files, alternating in one run, and prints the medians and their ratio
# (DosCopy / cp -a; the goal is at most 1.1).
# Usage: compare-copy.sh [build/bench/copy_bench] [rounds, at least 5]
# The trees go to $COPY_BENCH_DIR (else $TMPDIR, else /tmp), which needs about
# 5 GiB free; everything is removed at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")/../../.." && pwd)
bench=${1:-$here/build/bench/copy_bench}
rounds=${2:-7}
[ -x "$bench" ] || { echo "no $bench; build first" >&2; exit 1; }
[ "$rounds" -ge 5 ] || { echo "at least 5 rounds" >&2; exit 1; }

base=${COPY_BENCH_DIR:-${TMPDIR:-/tmp}}
free_kib=$(df -Pk "$base" | awk 'NR == 2 {print $4}')
if [ "$free_kib" -lt $((5 * 1024 * 1024)) ]; then
  echo "needs 5 GiB free in $base, has $((free_kib / 1024)) MiB" >&2
  exit 1
fi
work=$(mktemp -d "$base/copy-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# copy_once KIND TREE: one timed copy into $work/copy, its seconds appended
# to $work/KIND.times. The earlier copy is removed and its write-back done
# before, and the source is read into the page cache, alike for both.
copy_once() {
  local kind=$1 tree=$2 start end
  rm -rf "$work/copy"
  sync
  find "$tree" -type f -exec cat {} + > /dev/null
  start=$EPOCHREALTIME
  case $kind in
    ours) "$bench" copy "$tree" "$work/copy" ;;
    cp) cp -a "$tree/." "$work/copy" ;;
  esac
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f\n", b - a}' >> "$work/$kind.times"
}

median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# compare NAME TREE: the rounds on one tree, then its line of results.
compare() {
  local name=$1 tree=$2 round
  rm -f "$work"/*.times
  copy_once ours "$tree"
  # The copy must be whole, or its time says nothing.
  diff -r --no-dereference "$tree" "$work/copy" > /dev/null || { echo "$name: copy differs" >&2; exit 1; }
  rm -f "$work"/*.times
  for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      copy_once ours "$tree"; copy_once cp "$tree"
    else
      copy_once cp "$tree"; copy_once ours "$tree"
    fi
  done
  local ours peer
  ours=$(median "$work/ours.times")
  peer=$(median "$work/cp.times")
  echo "$name: $(find "$tree" -type f | wc -l) files in $(find "$tree" -mindepth 1 -type d | wc -l)" \
    "directories, $(du -sm "$tree" | cut -f1) MiB; $rounds rounds"
  echo "  DosCopy median ${ours} s (runs: $(paste -sd ' ' "$work/ours.times"))"
  echo "  cp -a   median ${peer} s (runs: $(paste -sd ' ' "$work/cp.times"))"
  awk -v a="$ours" -v b="$peer" 'BEGIN {printf "  ratio DosCopy / cp -a: %.3f\n", a / b}'
  rm -rf "$work/copy"
}

"$bench" small "$work/small"
compare "small files" "$work/small"
rm -rf "$work/small"
"$bench" large "$work/large"
compare "large files" "$work/large"
