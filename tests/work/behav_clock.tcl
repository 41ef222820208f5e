# The clocked processes test clk'EVENT and clk = '1', not rising_edge: an event to 'H' is
# no clock edge for them, and an event to '1' from 'X', 'H' or 'Z' is one. strobe <=
# n_strobe runs at every such edge, whatever the clock enable.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench

# Steps clk to v and runs 5 ns.
proc clock {v} {
    force clk $v
    run 5 ns
}
# strobe takes v at a 0 -> 1 edge; n_strobe is then set to the other value.
proc strobe_now {v} {
    force n_strobe $v
    clock 0
    clock 1
    check strobe $v "(0 -> 1)"
    force n_strobe [expr {1 - $v}]
}

# Each case: the clock's value before, its value at the event, and whether it is an edge.
foreach {from to edge} {0 H 0  L H 0  X H 0  1 X 0  1 Z 0  X 1 1  H 1 1  Z 1 1  W 1 1} {
    foreach v {0 1} {
        strobe_now $v
        clock $from
        clock $to
        check strobe [expr {$edge ? 1 - $v : $v}] "($from -> $to)"
    }
}
# No event: clk stays '1'.
strobe_now 0
clock 1
check strobe 0 "(1, no event)"
finish
