#!/bin/sh
# Wall time of the kernel benchmarks (bench_kernel, its timed runs) of this build against
# those of a given commit: builds the commit's bench_kernel in a git worktree, then runs
# the two programs in turn for ROUNDS rounds (A B, then B A, ...), each on the same one
# processor (taskset, where there is one). Prints per benchmark the median CPU time of
# each, the median of the ratios pair by pair (this build / the commit's), the ratio of
# the fastest runs and the median of the wall-time ratios. On a loaded machine unpinned
# runs of one program differed by 20 %; pinned, alternated and paired, by about 3 %.
# Usage: bench/paired.sh COMMIT [ROUNDS [FILTER [BUILD_DIR [CPU]]]]
#   ROUNDS default 20; FILTER a --benchmark_filter regex, default every timed run ('^BM_');
#   BUILD_DIR default build; CPU the processor to pin to, default 1. The commit's build
#   stays in $TMPDIR/tarn-paired-<hash> for the next call.
set -e
[ -n "$1" ] || { sed -n '2,12p' "$0" >&2; exit 2; }
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REV=$(git -C "$ROOT" rev-parse --short "$1")
ROUNDS=${2:-20}
FILTER=${3:-^BM_}
BUILD=$(cd "${4:-$ROOT/build}" && pwd)
CPU=${5:-1}
NEW=$BUILD/bench/bench_kernel
[ -x "$NEW" ] || { echo "paired.sh: $NEW is not built" >&2; exit 1; }

OLDTREE=${TMPDIR:-/tmp}/tarn-paired-$REV
OLD=$OLDTREE/build/bench/bench_kernel
if [ ! -x "$OLD" ]; then
    [ -d "$OLDTREE" ] || git -C "$ROOT" worktree add --detach "$OLDTREE" "$REV" >/dev/null
    L=; command -v ccache >/dev/null && L=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    cmake -S "$OLDTREE" -B "$OLDTREE/build" -G Ninja $L >/dev/null
    cmake --build "$OLDTREE/build" --target bench_kernel >/dev/null
fi
PIN=; command -v taskset >/dev/null && PIN="taskset -c $CPU"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
# One run of a program: a line "NAME CPU_TIME UNIT WALL_TIME" per benchmark into the file.
runone() {
    $PIN "$1" --benchmark_filter="$FILTER" --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 && $1 != "" { gsub(/"/, "", $1); print $1, $4, $5, $3 }' >>"$2"
}
i=0
while [ "$i" -lt "$ROUNDS" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        runone "$NEW" "$TMP/new"; runone "$OLD" "$TMP/old"
    else
        runone "$OLD" "$TMP/old"; runone "$NEW" "$TMP/new"
    fi
    i=$((i + 1))
done

echo "bench_kernel CPU time, $ROUNDS paired rounds${PIN:+ on processor $CPU}: this build (A) against $REV (B)"
printf "  %-24s %11s %11s %8s %8s %8s\n" benchmark "CPU A" "CPU B" "A/B" "min A/B" "wall A/B"
awk '
function median(arr, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = arr[i]; for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]; arr[j + 1] = t }
    return n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2
}
FNR == 1 { file++ }
{
    if (!($1 in seen)) { seen[$1] = 1; order[++names] = $1 }
    unit[$1] = $3
    if (file == 1) { a[$1, ++na[$1]] = $2; wa[$1, na[$1]] = $4 } else { b[$1, ++nb[$1]] = $2; wb[$1, nb[$1]] = $4 }
}
END {
    for (k = 1; k <= names; k++) {
        n = order[k]; m = na[n] < nb[n] ? na[n] : nb[n]
        mina = a[n, 1]; minb = b[n, 1]
        for (i = 1; i <= m; i++) {
            x[i] = a[n, i]; y[i] = b[n, i]; r[i] = a[n, i] / b[n, i]; w[i] = wa[n, i] / wb[n, i]
            if (a[n, i] < mina) mina = a[n, i]
            if (b[n, i] < minb) minb = b[n, i]
        }
        printf "  %-24s %8.2f %-2s %8.2f %-2s %8.3f %8.3f %8.3f\n", n, median(x, m), unit[n], median(y, m), unit[n], median(r, m), mina / minb, median(w, m)
    }
}' "$TMP/new" "$TMP/old"
