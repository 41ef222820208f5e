# Bench for end-to-end runs of the whole write queue with its cell models: only the
# top-level inputs are driven, every internal signal comes from the design and the cells.
#
# Clock: rising edges at 5, 15, 25, ... ns. n_strobe is '1' at the edges 5, 25, 45, ...
# and '0' at 15, 35, 55, ..., so strobe = '1' at 15, 35, 55, ...: the enabled edges.
# Every helper leaves the time 1 ns after a rising edge.

set ::fails 0
set ::checks 0

proc start_bench {} {
    force clk 0 0, 1 5ns -repeat 10ns
    force n_strobe 1 0, 0 10ns -repeat 20ns
    foreach {sig val} {
        reset 0 run 1 circular 0 skip 0 mem_test 0 evt_end 0 evt_we 0 ddr_gnt 0
        sb_rqst 0 sc_rqst 0 rfifo_afull 0 sel_mod 1 rd_ram 0 rd_rqst 0 vme_blt 0
    } { force $sig $val }
    foreach {sig width} {
        hit_data 36 hit_addr 6 hit_rqst 4 hit_end 4 evt_data_in 8 sb_addr 4 sc_addr 4
        w_data 32 evt_wp 23 page_reg 11 addr 23 we_byte 4
    } { force $sig [string repeat 0 $width] }
    run 6 ns
}

proc now_ns {} {
    scan [now] "%d %s" v u
    switch -- $u {
        fs { return [expr {$v / 1000000}] }
        ps { return [expr {$v / 1000}] }
        ns { return $v }
        us { return [expr {$v * 1000}] }
        ms { return [expr {$v * 1000000}] }
        default { error "unexpected time [now]" }
    }
}

# Through the next n rising edges.
proc edges {{n 1}} { run [expr {10 * $n}] ns }

# True when the last rising edge was an enabled one (15, 35, ... ns).
proc at_enabled {} { expr {(([now_ns] - 5) / 10) % 2 == 1} }

# Through the next enabled edge (n times).
proc enabled {{n 1}} {
    for {set i 0} {$i < $n} {incr i} {
        if {[at_enabled]} { edges 2 } else { edges 1 }
    }
}

# reset at one enabled edge, thirty enabled edges of rst_cycle, one that clears rst_cntr.
proc reset_cycle {} {
    force reset 1
    enabled
    force reset 0
    enabled 31
}

# The long traffic's inputs: hit requests from every source in a changing pattern, hit
# data and addresses, events with and without their end flag, all repeating.
proc traffic_inputs {} {
    force page_reg [bin 1 11]
    force hit_rqst 1111 0, 0110 200ns, 1001 400ns -repeat 600ns
    force hit_end 0101 0, 1010 300ns -repeat 700ns
    force hit_data [bin 0x123456789 36] 0, [bin 0xFEDCBA987 36] 40ns -repeat 80ns
    force hit_addr 101101 0, 010010 500ns -repeat 1us
    force evt_we 1 0, 0 400ns -repeat 1100ns
    force evt_end 0 0, 1 250ns, 0 350ns -repeat 1100ns
    force evt_data_in 10100101 0, 01011010 20ns -repeat 40ns
}

# Binary text of v in w bits.
proc bin {v w} {
    set s ""
    for {set i [expr {$w - 1}]} {$i >= 0} {incr i -1} { append s [expr {($v >> $i) & 1}] }
    return $s
}

proc check {path expected {what ""}} {
    incr ::checks
    set got [examine $path]
    if {$got ne $expected} {
        incr ::fails
        puts "FAIL at [now]: $path = $got, expected $expected $what"
    }
}

proc check_all {pairs {what ""}} {
    foreach {path expected} $pairs { check $path $expected $what }
}

proc finish {name} {
    puts "$name: $::checks checks, $::fails failed"
    if {$::fails} { quit -code 1 }
    quit -code 0
}

# Runs to the absolute time t ns.
proc to {t} {
    set d [expr {$t - [now_ns]}]
    if {$d < 0} { error "to $t: already at [now]" }
    if {$d > 0} { run $d ns }
}

# Runs to t ns and checks the pairs there.
proc at {t pairs {what ""}} {
    to $t
    check_all $pairs $what
}

# ddr_gnt = '1' over the one rising edge at e ns alone (from 4 ns before to 4 ns after).
proc grant_edge {e} {
    to [expr {$e - 4}]
    force ddr_gnt 1 0, 0 8ns
}

# The 36-bit value v as examine shows it in hex.
proc hex36 {v} { format %09X $v }
