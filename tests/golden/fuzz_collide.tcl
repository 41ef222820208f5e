# Seeded collisions in the event-size memories: writer and reader pages from a small set
# (often the same, some with metavalue bits), events written with and without their end
# flag, and the memories' own pins forced: a port clock shifted by 0, 1 fs, a few ps or
# a few hundred ps against the other, enables, write enables and set/reset at '1', 'X',
# 'H', both addresses the same. The reports of the collision checks are in the transcript.
source [file join [file dirname [info script]] .. work e2e_lib.tcl]
source [file join [file dirname [info script]] fuzz_lib.tcl]
expr {srand(1618)}
start_bench
reset_cycle
set mems {/ddr_w_queue/g_evt_size(0)/i_evt_size /ddr_w_queue/g_evt_size(1)/i_evt_size}
set held {}
proc page {} {
    set p [bin [expr {int(rand() * 3)}] 11]
    if {[chance 0.1]} { set p [string replace $p 10 10 [pick {X U H L Z W}]] }
    return $p
}
# The force sequence of a clock like clk, shifted by s fs; the time is 1 ns after a
# rising edge of clk.
proc shifted {s} {
    set P 10000000
    set r [expr {((9000000 + $s) % $P + $P) % $P}]
    set f [expr {((4000000 + $s) % $P + $P) % $P}]
    set high [expr {((0 - $r) % $P + $P) % $P < $P / 2}]
    set steps [lsort -integer -index 0 [list [list $r 1] [list $f 0]]]
    set seq [list $high 0]
    foreach st $steps {
        lassign $st t v
        if {$t == 0} { set seq [list $v 0]; continue }
        lappend seq , $v $t fs
    }
    concat $seq -repeat 10 ns
}
for {set i 0} {$i < 400} {incr i} {
    if {[chance 0.3]} {
        set p [page]
        force page_reg $p
        if {[chance 0.6]} { force evt_wp(22:12) $p } else { force evt_wp(22:12) [page] }
    }
    if {[chance 0.3]} { force evt_we [pick {0 1 1 1 X H}] }
    if {[chance 0.3]} { force evt_end [pick {0 1 1 L}] }
    if {[chance 0.2]} { force evt_data_in [value 8 0.1] }
    if {[chance 0.15]} {
        set m [pick $mems]
        switch [expr {int(rand() * 8)}] {
            0 - 1 {
                # the B clock shifted against A (rising edges at 5, 15, ... ns)
                force $m/clkb {*}[shifted [pick {0 1 -1 1000 -1000 3000 250000 -250000 4999999}]]
                lappend held $m/clkb
            }
            2 { set a [value 11 0.05]; force $m/addra $a; force $m/addrb $a; lappend held $m/addra $m/addrb }
            3 { force $m/[pick {wea web ena enb ssra ssrb}] [pick {1 X H 0 L}]; lappend held x }
            4 { force -deposit $m/[pick {dia dib}] [value 8 0.2] }
            6 - 7 {
                # both ports on, A writing, one address, B's clock near A's
                set a [value 11 0.02]
                foreach {pin v} [list ena 1 enb 1 wea [pick {1 1 H X}] addra $a addrb $a] {
                    force $m/$pin $v
                }
                force $m/clkb {*}[shifted [pick {-1 -1000 -250000 -999999 1 1000 250000 0}]]
                lappend held $m/clkb
            }
            5 { force -deposit $m/[pick {addra addrb}] [value 11 0.1] }
        }
    }
    if {[llength $held] && [chance 0.08]} {
        foreach m $mems { noforce $m/clkb $m/addra $m/addrb $m/wea $m/web $m/ena $m/enb $m/ssra $m/ssrb }
        set held {}
    }
    edges
    if {[examine ddr_req] eq "1" && ![at_enabled]} { force ddr_gnt 1 4ns, 0 12ns }
    if {$i % 25 == 0} { echo "[now]: [examine evt_size ddr_req idle]" }
}
quit -code 0
