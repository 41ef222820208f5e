#!/bin/sh
# Golden regression check of the design scripts: each script runs in the real program
# with every signal dumped (-vcd); its standard output, standard error, exit status and
# the VCD are compared byte for byte with the goldens in tests/golden/.
#
#   scripts/golden.sh check PROGRAM SCRIPT      compare one script (CTest runs this)
#   scripts/golden.sh update PROGRAM [SCRIPT...] rewrite the goldens; without SCRIPT every
#                                                design script. Only on purpose, for an
#                                                intended change of the output, and read
#                                                `git diff tests/golden` before committing.
#   scripts/golden.sh list                       the design scripts
#
# Normalised: the VCD's $date, and the source directory in the transcript. A script's
# own `vcd` commands are ignored so that the dump of every signal stays open. The VCD is
# kept gzip-compressed (gzip -n: no name or time stamp in it).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GOLDEN=$ROOT/tests/golden

scripts() {
    cd "$ROOT"
    for s in tests/work/*.tcl tests/cellib/*_design.tcl tests/golden/*.tcl examples/*.tcl; do
        case $s in *_lib.tcl) continue ;; esac
        [ -f "$s" ] && echo "$s"
    done
}

# Golden name of a script: its folder and stem, work_behav_ddr for tests/work/behav_ddr.tcl.
key() {
    stem=$(basename "$1" .tcl)
    dir=$(basename "$(dirname "$1")")
    echo "${dir}_$stem"
}

# run PROGRAM SCRIPT OUTDIR: writes OUTDIR/KEY.txt (transcript) and OUTDIR/KEY.vcd.
run() {
    prog=$1
    script=$ROOT/$2
    k=$(key "$2")
    tmp=$(mktemp -d)
    status=0
    (cd "$tmp" && SOURCE_DATE_EPOCH=0 "$prog" -vcd "$tmp/all.vcd" \
        -do 'rename vcd ::golden_vcd; proc vcd args {}' "$script" "$prog" \
        >"$tmp/stdout" 2>"$tmp/stderr") || status=$?
    {
        echo "== stdout"
        sed "s|$ROOT/||g" "$tmp/stdout"
        echo "== stderr"
        sed "s|$ROOT/||g" "$tmp/stderr"
        echo "== exit status $status"
    } >"$3/$k.txt"
    awk 'd { if (index($0, "$end")) { print "  (date)"; print; d = 0 }; next }
         /^\$date/ && !index($0, "$end") { print; d = 1; next }
         /^\$date/ { print "$date (date) $end"; next }
         { print }' "$tmp/all.vcd" >"$3/$k.vcd"
    rm -rf "$tmp"
}

case $1 in
list)
    scripts
    ;;
check)
    [ $# -eq 3 ] || { echo "usage: $0 check PROGRAM SCRIPT" >&2; exit 2; }
    k=$(key "$3")
    if [ ! -f "$GOLDEN/$k.txt" ] || [ ! -f "$GOLDEN/$k.vcd.gz" ]; then
        echo "no golden for $3; make it with: scripts/golden.sh update PROGRAM $3" >&2
        exit 1
    fi
    out=$(mktemp -d)
    run "$2" "$3" "$out"
    fail=0
    if ! cmp -s "$GOLDEN/$k.txt" "$out/$k.txt"; then
        echo "$3: transcript differs from tests/golden/$k.txt:"
        diff -u "$GOLDEN/$k.txt" "$out/$k.txt" | head -60
        fail=1
    fi
    gzip -dc "$GOLDEN/$k.vcd.gz" >"$out/golden.vcd"
    if ! cmp -s "$out/golden.vcd" "$out/$k.vcd"; then
        echo "$3: VCD differs from tests/golden/$k.vcd.gz:"
        diff -u "$out/golden.vcd" "$out/$k.vcd" | head -60
        fail=1
    fi
    rm -rf "$out"
    [ $fail -eq 0 ] && echo "$3: transcript and VCD as the goldens"
    exit $fail
    ;;
update)
    [ $# -ge 2 ] || { echo "usage: $0 update PROGRAM [SCRIPT...]" >&2; exit 2; }
    prog=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    shift 2
    [ $# -gt 0 ] || set -- $(scripts)
    mkdir -p "$GOLDEN"
    for s in "$@"; do
        k=$(key "$s")
        run "$prog" "$s" "$GOLDEN"
        gzip -n -9 -f "$GOLDEN/$k.vcd"
        echo "golden: $k"
    done
    ;;
*)
    echo "usage: $0 check PROGRAM SCRIPT | update PROGRAM [SCRIPT...] | list" >&2
    exit 2
    ;;
esac
