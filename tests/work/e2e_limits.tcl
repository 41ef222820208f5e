# Times at the limit TIME'HIGH (9223372036854775807 fs) on the whole design: force and
# run refuse a time that, added to now, lies beyond it; a repeating force whose next
# period would begin beyond it ends instead of wrapping; a run reaches TIME'HIGH itself.
source [file join [file dirname [info script]] e2e_lib.tcl]

set high 9223372036854775807

proc check_error {cmd expected} {
    incr ::checks
    if {![catch {uplevel 1 $cmd} msg] || $msg ne $expected} {
        incr ::fails
        puts "FAIL at [now]: $cmd gave \"$msg\", expected the error \"$expected\""
    }
}

proc check_now {expected} {
    incr ::checks
    if {[now] ne $expected} {
        incr ::fails
        puts "FAIL: now is [now], expected $expected"
    }
}

run 1 ms
check_error {force reset 1 0, 0 9223372036854775000 fs} \
    "force: 9223372036854775 ps from 1 ms is beyond TIME'HIGH ($high fs)"
check_error {force clk 0 0, 1 5ns -repeat 10ns -cancel ${high}fs} \
    "force: $high fs from 1 ms is beyond TIME'HIGH ($high fs)"
run 1 ns
check reset U "(the refused force left it alone)"

# A period of TIME'HIGH: the two steps of the first period, then no more.
force clk 0 0, 1 5ns -repeat ${high}fs
run 100 ns
check clk 1
check_now "1000101 ns"
check_error {run 9223372036854775000 fs} \
    "run: 9223372036854775 ps from 1000101 ns is beyond TIME'HIGH ($high fs)"
check_now "1000101 ns"

# Up to TIME'HIGH itself, then not one fs further.
noforce clk
run [expr {$high - [now_ns] * 1000000}] fs
check_now "$high fs"
check_error {run 1 fs} "run: 1 fs from $high fs is beyond TIME'HIGH ($high fs)"
check_error {run} "run: 100 ns from $high fs is beyond TIME'HIGH ($high fs)"
check_now "$high fs"

finish e2e_limits
