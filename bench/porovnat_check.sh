#!/usr/bin/env bash
# Times the whole `kalamarnik-cli check` of a data folder against bench_parsovani, a bare pugixml parse of the
# same files on as many threads as opening a company uses, both as whole processes. The two run in turn, so
# that a shared machine whose speed drifts slows both alike; it prints every pair and the medians of the
# pairs' ratios (wall time, and CPU time = user + system).
#
#   bench/porovnat_check.sh BIN_DIR DATA_DIR [PAIRS]
#
# BIN_DIR holds kalamarnik-cli and bench_parsovani (build/release/bin); DATA_DIR is a data folder, e.g. the
# company bench_otevreni_firmy keeps with KALAMARNIK_BENCH_DATA.
set -euo pipefail
if (($# < 2 || $# > 3)); then
  sed -n '2,10p' "$0" >&2
  exit 2
fi
bin="$1"
data="$2"
pairs="${3:-11}"
[[ -x "$bin/kalamarnik-cli" && -x "$bin/bench_parsovani" ]] || { echo "$bin: kalamarnik-cli or bench_parsovani missing" >&2; exit 2; }
[[ -d "$data" ]] || { echo "$data: no such folder" >&2; exit 2; }

# One run: its wall seconds into $wall_s and CPU seconds into $cpu_s; its output is dropped, a failure stops
# the script.
times=$(mktemp)
trap 'rm -f "$times"' EXIT
run() {
  /usr/bin/time -o "$times" -f '%e %U %S' "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  read -r wall_s cpu_s < <(awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$times")
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Warm the page cache and check that both succeed.
run "$bin/bench_parsovani" "$data"
run "$bin/kalamarnik-cli" check --data "$data"
"$bin/bench_parsovani" "$data"

walls=() cpus=()
printf '%5s %10s %10s %10s %10s %7s %7s\n' pair parse_s check_s parse_cpu check_cpu wall× cpu×
for ((i = 1; i <= pairs; i++)); do
  run "$bin/bench_parsovani" "$data"
  pw=$wall_s pc=$cpu_s
  run "$bin/kalamarnik-cli" check --data "$data"
  cw=$wall_s cc=$cpu_s
  rw=$(awk -v a="$cw" -v b="$pw" 'BEGIN { printf "%.2f", a / b }')
  rc=$(awk -v a="$cc" -v b="$pc" 'BEGIN { printf "%.2f", a / b }')
  walls+=("$rw") cpus+=("$rc")
  printf '%5d %10s %10s %10s %10s %7s %7s\n' "$i" "$pw" "$cw" "$pc" "$cc" "$rw" "$rc"
done
echo "median ratio check / parse: wall $(printf '%s\n' "${walls[@]}" | median), CPU $(printf '%s\n' "${cpus[@]}" | median)"
