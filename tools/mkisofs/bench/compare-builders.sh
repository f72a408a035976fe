#!/usr/bin/env bash
# Benchmark (not a test): builds the image of one generated tree with
# mkisofs.exe, "xorriso -as mkisofs" and genisoimage in one run and prints the
# ratios of their wall times and peak memory (mkisofs.exe / peer; at most 1.05
# is the goal). Usage: compare-builders.sh [build/bin/mkisofs.exe] [rounds]
set -euo pipefail

here=$(cd "$(dirname "$0")/../../.." && pwd)
builder=${1:-$here/build/bin/mkisofs.exe}
rounds=${2:-3}
for tool in xorriso genisoimage /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$builder" ] || { echo "no $builder; build first" >&2; exit 1; }

work=$(mktemp -d /tmp/mkisofs-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
src=$work/tree

# Thousands of small files in nested directories and a few large ones:
# about 4000 files and 370 MB.
make_tree() {
  local d f
  for d in $(seq 1 40); do
    mkdir -p "$src/dir $d/sub $((d % 7))/deeper"
    for f in $(seq 1 100); do
      head -c $(( (f * 997) % 16384 + 1 )) /dev/urandom \
        > "$src/dir $d/sub $((d % 7))/file number $f.dat"
    done
  done
  for f in $(seq 1 40); do
    head -c $((8 * 1024 * 1024)) /dev/urandom > "$src/dir $f/large $f.bin"
  done
}
make_tree
echo "tree: $(find "$src" -type f | wc -l) files, $(du -sm "$src" | cut -f1) MB"
# Warm the page cache so every builder reads from memory alike.
find "$src" -type f -exec cat {} + > /dev/null

# run NAME COMMAND...: appends "wall rss" of one run to $work/NAME.
run() {
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" > /dev/null 2>&1
  cat "$work/time.txt" >> "$work/$name"
  rm -f "$work"/*.iso
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
column_of() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", (b > 0 ? a / b : 0)}'; }

for _ in $(seq 1 "$rounds"); do
  # To a file. mkisofs.exe syncs its image to disk before the rename; the
  # peers do not, so they are timed with and without a sync of their image.
  run ours_file "$builder" -o "$work/a.iso" -R -j -V Bench "$src"
  run xorriso_file xorriso -as mkisofs -o "$work/b.iso" -R -J -V Bench "$src"
  run genisoimage_file genisoimage -o "$work/c.iso" -R -J -V Bench "$src"
  run xorriso_synced sh -c 'xorriso -as mkisofs -o "$0" -R -J -V Bench "$1" && sync "$0"' \
    "$work/b.iso" "$src"
  run genisoimage_synced sh -c 'genisoimage -o "$0" -R -J -V Bench "$1" && sync "$0"' \
    "$work/c.iso" "$src"
  # To standard output, as in the pipe into the recorder.
  run ours_pipe sh -c '"$0" -R -j -V Bench "$1" > /dev/null' "$builder" "$src"
  run xorriso_pipe sh -c 'xorriso -as mkisofs -R -J -V Bench "$0" > /dev/null' "$src"
  run genisoimage_pipe sh -c 'genisoimage -R -J -V Bench "$0" > /dev/null' "$src"
  # The front-end's two lines, with translation tables (xorriso has none):
  # the image job into a file, the pipe job (no Rock Ridge) to the recorder.
  run ours_imagejob "$builder" -o "$work/a.iso" -R -a -T -V NoLabel -a "$src"
  run genisoimage_imagejob sh -c 'genisoimage -o "$0" -R -T -V NoLabel "$1" && sync "$0"' \
    "$work/c.iso" "$src"
  run ours_pipejob sh -c '"$0" -a -T -V NoLabel -a "$1" > /dev/null' "$builder" "$src"
  run genisoimage_pipejob sh -c 'genisoimage -T -V NoLabel "$0" > /dev/null' "$src"
done

printf "%-22s %10s %10s\n" "median of $rounds" "wall s" "peak KB"
for name in ours_file xorriso_file genisoimage_file xorriso_synced \
            genisoimage_synced ours_pipe xorriso_pipe genisoimage_pipe \
            ours_imagejob genisoimage_imagejob ours_pipejob genisoimage_pipejob; do
  printf "%-22s %10s %10s\n" "$name" "$(column_of $name 1)" "$(column_of $name 2)"
done
echo "ratios mkisofs.exe / peer (wall time, peak memory):"
compare() {  # compare OURS PEER
  echo "  $1 vs $2: time $(ratio "$(column_of "$1" 1)" "$(column_of "$2" 1)")," \
       "memory $(ratio "$(column_of "$1" 2)" "$(column_of "$2" 2)")"
}
for peer in xorriso genisoimage; do
  compare ours_file ${peer}_file
  compare ours_file ${peer}_synced
  compare ours_pipe ${peer}_pipe
done
compare ours_imagejob genisoimage_imagejob
compare ours_pipejob genisoimage_pipejob
