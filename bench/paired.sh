#!/bin/sh
# Wall time of the kernel benchmarks (bench_kernel, its timed runs) of this build against
# those of a given commit: builds the commit's bench_kernel in a git worktree, then runs
# the two programs in turn, A B A B ..., and prints per benchmark the median time of each
# and the median of the ratios pair by pair (this build / the commit's), so that a drift
# of the machine's speed during the rounds cancels out.
# Usage: bench/paired.sh COMMIT [ROUNDS [FILTER [BUILD_DIR]]]
#   ROUNDS default 6; FILTER a --benchmark_filter regex, default every timed run ('^BM_');
#   BUILD_DIR default build. The commit's build stays in $TMPDIR/tarn-paired-<hash> for the
#   next call.
set -e
[ -n "$1" ] || { sed -n '2,10p' "$0" >&2; exit 2; }
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REV=$(git -C "$ROOT" rev-parse --short "$1")
ROUNDS=${2:-6}
FILTER=${3:-^BM_}
BUILD=$(cd "${4:-$ROOT/build}" && pwd)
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

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
# A round: one run of each program; a line "NAME TIME" per benchmark into the file.
runone() {
    "$1" --benchmark_filter="$FILTER" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 && $1 != "" { gsub(/"/, "", $1); print $1, $3, $5 }' >>"$2"
}
i=0
while [ "$i" -lt "$ROUNDS" ]; do
    runone "$NEW" "$TMP/new"
    runone "$OLD" "$TMP/old"
    i=$((i + 1))
done

echo "bench_kernel wall time, $ROUNDS paired rounds: this build (A) against $REV (B)"
printf "  %-28s %12s %12s %10s\n" benchmark "median A" "median B" "A/B"
awk '
function median(arr, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = arr[i]; for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]; arr[j + 1] = t }
    return n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2
}
FNR == 1 { file++ }
{
    if (!($1 in seen)) { seen[$1] = 1; order[++names] = $1 }
    unit[$1] = $3
    if (file == 1) a[$1, ++na[$1]] = $2; else b[$1, ++nb[$1]] = $2
}
END {
    for (k = 1; k <= names; k++) {
        n = order[k]; m = na[n] < nb[n] ? na[n] : nb[n]
        for (i = 1; i <= m; i++) { x[i] = a[n, i]; y[i] = b[n, i]; r[i] = a[n, i] / b[n, i] }
        printf "  %-28s %9.1f %-2s %9.1f %-2s %10.3f\n", n, median(x, m), unit[n], median(y, m), unit[n], median(r, m)
    }
}' "$TMP/new" "$TMP/old"
