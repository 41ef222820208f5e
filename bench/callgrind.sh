#!/bin/sh
# Instructions by callgrind: per clock cycle of the idle design, of the traffic benchmark
# (bench_design) and of a Tcl testbench that forces four ports every cycle; per `force` of
# a port; the whole of a script that only quits (start-up and elaboration); and the
# kernel's own instructions per event (bench_kernel); straight-line scripts (a command per
# line) with and without observations, and one examine and one force line of such a
# script; the VCD writer per signal change, on the traffic as a script. Each per-cycle
# and per-event figure is the difference of two run lengths, so that start-up drops out.
# Beside each figure the same of the plain build (-DTARN_SHORTCUTS=OFF, only the general
# code), so that the shortcuts' worth shows: from PLAIN_DIR, by default build-plain when
# BUILD_DIR is the default and build-plain is built; PLAIN_DIR "none" leaves it out.
# Usage: bench/callgrind.sh [BUILD_DIR [PLAIN_DIR]]   (default build; builds nothing itself)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)

if ! command -v valgrind >/dev/null 2>&1; then
    echo "installing valgrind..."
    if [ "$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi
    $SUDO apt-get install -y valgrind >/dev/null || {
        $SUDO apt-get update >/dev/null && $SUDO apt-get install -y valgrind >/dev/null; }
fi

# Both builds at once, side by side: each run of this script for one build prints its
# figures, and the plain build's value column is put beside the normal one.
if [ -z "$CALLGRIND_ONE_BUILD" ]; then
    PLAIN=${2:-}
    if [ -z "$PLAIN" ] && [ -z "$1" ] && [ -x "$ROOT/build-plain/entry/ddr_w_queue" ]; then
        PLAIN=$ROOT/build-plain
    fi
    if [ -n "$PLAIN" ] && [ "$PLAIN" != none ]; then
        PLAIN=$(cd "$PLAIN" && pwd)
        grep -q '^TARN_SHORTCUTS:BOOL=OFF' "$PLAIN/CMakeCache.txt" 2>/dev/null ||
            echo "callgrind.sh: $PLAIN is not configured with -DTARN_SHORTCUTS=OFF" >&2
        OUT=$(mktemp -d)
        CALLGRIND_ONE_BUILD=1 sh "$0" "$BUILD" >"$OUT/normal" 2>"$OUT/normal.err" &
        n=$!
        CALLGRIND_ONE_BUILD=1 sh "$0" "$PLAIN" >"$OUT/plain" 2>"$OUT/plain.err" &
        p=$!
        st=0
        wait $n || st=1
        wait $p || st=1
        cat "$OUT/normal.err" "$OUT/plain.err" >&2
        if [ $st -eq 0 ]; then
            # Line k of the plain figures: its last field is the value.
            awk 'NR == FNR { v[FNR] = $NF; next }
                 FNR == 1 { printf "%s\n  %-50s %10s %10s\n", $0, "", "normal", "plain"; next }
                 { printf "%s %10s\n", $0, v[FNR] }' "$OUT/plain" "$OUT/normal"
        fi
        rm -rf "$OUT"
        exit $st
    fi
fi
PROG=$BUILD/entry/ddr_w_queue
BENCH=$BUILD/bench/bench_design
KBENCH=$BUILD/bench/bench_kernel

for f in "$PROG" "$BENCH" "$KBENCH"; do
    [ -x "$f" ] || { echo "callgrind.sh: $f is not built" >&2; exit 1; }
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Instructions executed by a command under callgrind.
ir() {
    valgrind --tool=callgrind --callgrind-out-file="$TMP/cg.out" "$@" \
        >"$TMP/out" 2>"$TMP/err" || { cat "$TMP/out" "$TMP/err" >&2; exit 1; }
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$TMP/err"
}

# Clock with rising edges at 5, 15, ... ns, clock enable every other edge, every other
# input quiet, and the reset cycle; leaves the time at 1 ns after an enabled edge.
cat >"$TMP/bench.tcl" <<'EOF'
force clk 0 0, 1 5ns -repeat 10ns
force n_strobe 1 0, 0 10ns -repeat 20ns
foreach {s v} {reset 1 run 1 circular 0 skip 0 mem_test 0 evt_end 0 evt_we 0 ddr_gnt 0
               sb_rqst 0 sc_rqst 0 rfifo_afull 0 sel_mod 1 rd_ram 0 rd_rqst 0 vme_blt 0} {
    force $s $v
}
foreach {s w} {hit_data 36 hit_addr 6 hit_rqst 4 hit_end 4 evt_data_in 8 sb_addr 4 sc_addr 4
               w_data 32 evt_wp 23 page_reg 11 addr 23 we_byte 4} {
    force $s [string repeat 0 $w]
}
run 16 ns
force reset 0
run 700 ns
EOF

# script NAME BODY: a script that sources the bench, then runs BODY and quits.
script() {
    { echo "source $TMP/bench.tcl"; echo "$2"; echo quit; } >"$TMP/$1.tcl"
}

# per A B CMD-A CMD-B [EVENTS]: (instructions of B - of A) / ((B - A) * EVENTS), rounded
# (to one decimal with EVENTS).
per() {
    if [ -n "$5" ]; then
        echo "$1 $2 $3 $4 $5" | awk '{ printf "%.1f", ($4 - $3) / (($2 - $1) * $5) }'
    else
        echo "$1 $2 $3 $4" | awk '{ printf "%.0f", ($4 - $3) / ($2 - $1) }'
    fi
}

# fig A B NAME: per of the scripts NAME<A>.tcl and NAME<B>.tcl of the program.
fig() {
    a=$(ir "$PROG" "$TMP/$3$1.tcl") && b=$(ir "$PROG" "$TMP/$3$2.tcl") && per "$1" "$2" "$a" "$b"
}

# Idle: the clock and its enable only.
for n in 200 600; do
    script idle$n "run [expr $n \* 10] ns"
done
idle_a=$(ir "$PROG" "$TMP/idle200.tcl")
idle_b=$(ir "$PROG" "$TMP/idle600.tcl")

# Traffic without Tcl: bench_design's single runs of 500 and 1500 clock cycles.
tr_a=$(ir "$BENCH" --benchmark_filter='^once/BM_DesignTraffic/500/')
tr_b=$(ir "$BENCH" --benchmark_filter='^once/BM_DesignTraffic/1500/')

# Tcl testbench: every cycle forces hit data, an event byte, its write enable and the hit
# requests (eight cycles of values, repeated), then runs one clock cycle.
cat >"$TMP/tbvals.tcl" <<'EOF'
set vals {}
for {set i 0} {$i < 8} {incr i} {
    lappend vals [format %036b [expr {(0x9A5C3E17 * ($i + 1)) & 0xFFFFFFFFF}]] \
        [format %08b [expr {(0x3B * ($i + 1)) & 0xFF}]] [expr {$i % 4 != 3}] \
        [lindex {1111 0101} [expr {$i >= 4}]]
}
EOF
# tbloop N CMD: the testbench loop of N cycles at the top level of a script; with CMD
# the five commands of a cycle are each replaced by CMD (the loop's own share).
tbloop() {
    if [ -z "$2" ]; then
        body='force hit_data $hd
        force evt_data_in $ed
        force evt_we $we
        force hit_rqst $rq
        run 10 ns'
    else
        body="$2; $2; $2; $2; $2"
    fi
    echo "source $TMP/tbvals.tcl
for {set k 0} {\$k < $1 / 8} {incr k} {
    foreach {hd ed we rq} \$vals {
        $body
    }
}"
}
# inproc TEXT: TEXT as the body of a proc that is then called, as testbenches are written
# (a proc's variables are local slots, not looked up by name).
inproc() {
    printf 'proc bench_body {} {\n    global vals\n%s\n}\n' "$1" | sed 's/^source /uplevel #0 source /'
    echo bench_body
}
for n in 80 400; do
    script tb$n "$(tbloop $n)"
    script tbp$n "$(inproc "$(tbloop $n)")"
    script tbl$n "$(tbloop $n pid)"
    script tbpl$n "$(inproc "$(tbloop $n pid)")"
done
tb=$(fig 80 400 tb)
tbp=$(fig 80 400 tbp)
tbl=$(fig 80 400 tbl)
tbpl=$(fig 80 400 tbpl)

# One force of a port (with its share of a Tcl loop), no run between; with CMD the same
# loop around CMD instead, with "-" an empty body. The loop with an empty body is Tcl's own
# share (at the top level of a script Tcl looks its variables up by name); the force
# command is what the force adds to it, its words and their substitution included; pid
# is a command that does next to nothing, for comparison.
forceloop() {
    case "$2" in
    "") body='force evt_data_in $v' ;;
    -) body= ;;
    *) body=$2 ;;
    esac
    echo "set vals {}
for {set i 0} {\$i < 16} {incr i} { lappend vals [format %08b [expr {\$i * 17}]] }
for {set k 0} {\$k < $1 / 16} {incr k} { foreach v \$vals { $body } }"
}
for n in 992 4000; do
    script force$n "$(forceloop $n)"
    script loop$n "$(forceloop $n -)"
    script pid$n "$(forceloop $n pid)"
    script forcep$n "$(inproc "$(forceloop $n)")"
    script loopp$n "$(inproc "$(forceloop $n -)")"
    script pidp$n "$(inproc "$(forceloop $n pid)")"
done
f=$(fig 992 4000 force)
l=$(fig 992 4000 loop)
pd=$(fig 992 4000 pid)
fp=$(fig 992 4000 forcep)
lp=$(fig 992 4000 loopp)
pdp=$(fig 992 4000 pidp)

# run 10 ns on the idle design in a loop, in a proc; less the idle cycle and the loop's
# share, the command's own cost around the kernel's run.
runloop() {
    echo "for {set k 0} {\$k < $1} {incr k} { ${2:-run 10 ns} }"
}
for n in 200 600; do
    script runp$n "$(inproc "$(runloop $n)")"
    script runpl$n "$(inproc "$(runloop $n pid)")"
done
r=$(fig 200 600 runp)
rl=$(fig 200 600 runpl)

# Straight-line scripts, as stimulus generators and recorded sessions write them: per clock
# period the forces of the inputs that change (4.4 on average), `run 10 ns` and, with
# observations, one `echo` of 69 `examine`s; each line a command of the script itself.
OBS="clk n_strobe reset run circular skip mem_test hit_data hit_addr hit_rqst hit_end hit_gnt
evt_end evt_we evt_data_in ddr_w_we ddr_w_data ddr_req ddr_read ddr_gnt ddr_length ddr_addr
sb_addr sb_rqst sb_gnt sb_g_en sc_addr sc_rqst sc_gnt sc_ch_en re_hit we_sb we_sc sorter_wa
w_data evt_wp page_reg addr we_byte rfifo_afull sel_mod rd_ram ram_dav rd_rqst vme_blt
evt_size strobe idle idle_dl ch_addr ld_ch_addr ld_ram_addr src_sel hit_cntr fifo_dia fifo_aa
fifo_ab we_vme_evt we_vme_evt_dl fifo_dib fifo_do evt_cntr sel_evt_byte we_hit scan rst_cycle
rst_cntr rp group_flag"
# straight N OBS: N periods; with OBS 1 the observation lines.
straight() {
    echo "source $TMP/bench.tcl"
    echo "$OBS" | awk -v n="$1" -v obs="$2" '
    function bits(v, w,   s) { s = ""; while (w-- > 0) { s = (v % 2) s; v = int(v / 2) } return s }
    { for (i = 1; i <= NF; i++) names[++nn] = $i }
    END {
        if (obs) {
            line = "echo \"obs"
            for (i = 1; i <= nn; i++) line = line " [examine " names[i] "]"
            line = line "\""
        }
        hd = 12345; ed = 7
        for (k = 0; k < n; k++) {
            hd = (hd * 5 + 12345) % 68719476736; ed = (ed * 13 + 5) % 256
            print "force hit_data " bits(hd, 36)
            print "force evt_data_in " bits(ed, 8)
            print "force evt_we " (k % 4 != 3)
            print "force hit_rqst " (k % 8 < 4 ? "1111" : "0101")
            if (k % 5 == 0) print "force sb_rqst " (k % 10 == 0)
            if (k % 5 == 2) print "force sc_rqst " (k % 10 == 2)
            print "run 10 ns"
            if (obs) print line
        }
    }'
    echo quit
}
for n in 50 150; do straight $n 1 >"$TMP/slo$n.tcl"; done
for n in 200 600; do straight $n 0 >"$TMP/sl$n.tcl"; done
slo=$(fig 50 150 slo)
sl=$(fig 200 600 sl)

# One line of a straight-line script: N lines of `examine` of the 69 observed signals in
# turn, of `force evt_data_in` with 16 values in turn, or of `pid` (a command doing next
# to nothing: Tcl's share of a line).
lines() {
    echo "source $TMP/bench.tcl"
    echo "$OBS" | awk -v n="$1" -v what="$2" '
    function bits(v, w,   s) { s = ""; while (w-- > 0) { s = (v % 2) s; v = int(v / 2) } return s }
    { for (i = 1; i <= NF; i++) names[++nn] = $i }
    END {
        for (k = 0; k < n; k++)
            if (what == "examine") print "examine " names[k % nn + 1]
            else if (what == "force") print "force evt_data_in " bits((k % 16) * 17, 8)
            else print "pid"
    }'
    echo quit
}
for n in 1000 3000; do
    for w in examine force pid; do lines $n $w >"$TMP/ln$w$n.tcl"; done
done
lex=$(fig 1000 3000 lnexamine)
lfo=$(fig 1000 3000 lnforce)
lpid=$(fig 1000 3000 lnpid)

# The VCD: bench_design's traffic as a script (its waveforms as repeating forces, then
# one run), with -vcd of every signal and without; per signal change the difference of
# the two, the changes counted in the files (lines after the definitions that are no
# time stamp).
cat >"$TMP/traffic.tcl" <<'EOF'
force clk 0 0, 1 5ns -repeat 10ns
force n_strobe 1 0, 0 10ns -repeat 20ns
foreach s {circular skip mem_test rfifo_afull rd_rqst vme_blt rd_ram evt_end hit_addr hit_end
           w_data evt_wp addr we_byte} {
    force $s [string repeat 0 [string length [examine $s]]]
}
force run 1; force sel_mod 1; force page_reg 00000000001; force sb_addr 0101; force sc_addr 1010
force reset 1
run 20 ns
force reset 0
run 680 ns
force hit_rqst 1111
set hits {}; set bytes {}
for {set i 0} {$i < 8} {incr i} {
    lappend hits [format %036b [expr {(0x9A5C3E17 * ($i + 1)) & 0xFFFFFFFFF}]] "[expr {20 * $i}]ns,"
    lappend bytes [format %08b [expr {(0x3B * ($i + 1)) & 0xFF}]] "[expr {20 * $i}]ns,"
}
force hit_data {*}[string trimright [join $hits " "] ,] -repeat 160ns
force evt_data_in {*}[string trimright [join $bytes " "] ,] -repeat 160ns
force evt_we 1 0, 0 300ns -repeat 320ns
force sb_rqst 1 0, 0 40ns -repeat 400ns
force sc_rqst 0 0, 1 200ns, 0 240ns -repeat 400ns
force ddr_gnt 0 0, 1 11ns, 0 21ns -repeat 160ns
EOF
for n in 500 1500; do
    { echo "source $TMP/traffic.tcl"; echo "run $((n * 10)) ns"; echo quit; } >"$TMP/trf$n.tcl"
done
trf_a=$(ir "$PROG" "$TMP/trf500.tcl")
trf_b=$(ir "$PROG" "$TMP/trf1500.tcl")
trv_a=$(ir "$PROG" -vcd "$TMP/a.vcd" "$TMP/trf500.tcl")
trv_b=$(ir "$PROG" -vcd "$TMP/b.vcd" "$TMP/trf1500.tcl")
changes() { sed '1,/\$enddefinitions/d' "$1" | grep -cv '^[#$]'; }
ch_a=$(changes "$TMP/a.vcd")
ch_b=$(changes "$TMP/b.vcd")
trf=$(per 500 1500 "$trf_a" "$trf_b")
trv=$(per 500 1500 "$trv_a" "$trv_b")

# Start-up and elaboration: a script that only quits.
echo quit >"$TMP/quit.tcl"
elab=$(ir "$PROG" "$TMP/quit.tcl")

# The kernel alone (bench_kernel's once/ runs): a chain of 1000 delta events and one of
# 1000 timed events, each with its source (1001 events per step), and a vector written
# element by element (36 elements and the clock per step).
kb() { ir "$KBENCH" --benchmark_filter="^once/$1/$2/"; }
kd_a=$(kb BM_DeltaChain 200)
kd_b=$(kb BM_DeltaChain 600)
kt_a=$(kb BM_TimedChain 200)
kt_b=$(kb BM_TimedChain 600)
kv_a=$(kb BM_VectorElements 1000)
kv_b=$(kb BM_VectorElements 5000)

idle=$(per 200 600 "$idle_a" "$idle_b")
line() { printf "  %-50s %10s\n" "$1" "$2"; }
echo "instructions by callgrind (difference of two run lengths)"
line "idle design, per clock cycle" "$idle"
line "bench_design traffic, per clock cycle" "$(per 500 1500 "$tr_a" "$tr_b")"
line "Tcl testbench, 4 forces + run, per cycle" "$tb"
line "  of it the Tcl loop (same loop around pid)" "$tbl"
line "Tcl testbench in a proc, per cycle" "$tbp"
line "  of it the Tcl loop (same loop around pid)" "$tbpl"
line "one force of a port, loop at the top level" "$f"
line "  of it the Tcl loop (same loop, empty body)" "$l"
line "  the force command itself (top level)" "$((f - l))"
line "  pid in its place (a command doing nothing)" "$((pd - l))"
line "one force of a port, loop in a proc" "$fp"
line "  of it the Tcl loop (same loop, empty body)" "$lp"
line "  the force command itself (in a proc)" "$((fp - lp))"
line "  pid in its place (a command doing nothing)" "$((pdp - lp))"
line "run 10 ns on the idle design, in a proc" "$r"
line "  of it the Tcl loop (same loop around pid)" "$rl"
line "  the command less the idle cycle and the loop" "$((r - rl - idle))"
line "a script that only quits (whole program)" "$elab"
line "straight-line script, 69 observations, per cycle" "$slo"
line "straight-line script, no observations, per cycle" "$sl"
line "one examine line of a straight-line script" "$lex"
line "one force line of a straight-line script" "$lfo"
line "  pid in its place (Tcl's share of a line)" "$lpid"
line "traffic script, per clock cycle" "$trf"
line "  the same with -vcd of every signal" "$trv"
line "  with -vcd against without" "$(echo "$trv $trf" | awk '{ printf "x%.2f", $1 / $2 }')"
line "  VCD signal changes per clock cycle" "$(echo "$ch_a $ch_b" | awk '{ printf "%.1f", ($2 - $1) / 1000 }')"
line "  VCD instructions per signal change" "$(echo "$trf_a $trf_b $trv_a $trv_b $ch_a $ch_b" |
    awk '{ printf "%.0f", (($4 - $3) - ($2 - $1)) / ($6 - $5) }')"
line "kernel delta chain, per event" "$(per 200 600 "$kd_a" "$kd_b" 1001)"
line "kernel timed chain, per event" "$(per 200 600 "$kt_a" "$kt_b" 1001)"
line "kernel vector, per element event" "$(per 1000 5000 "$kv_a" "$kv_b" 37)"
