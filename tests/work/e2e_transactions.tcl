# A driver transaction that leaves a value unchanged is a transaction all the same: time
# advances to it. One rising clk edge with i_wqueue's we forced to '1' and din to all '0':
# the FIFO's shift registers make their transactions 100 ps after the edge, none of them
# an event; run -all ends there, not at the edge.
source [file join [file dirname [info script]] e2e_lib.tcl]

proc check_now {expected} {
    incr ::checks
    if {[now] ne $expected} {
        incr ::fails
        puts "FAIL: now is [now], expected $expected"
    }
}

force i_wqueue/we 1
force i_wqueue/din 00000000
force clk 0
run 10 ns
force clk 1
run -all
check_now "10100 ps"

finish e2e_transactions
