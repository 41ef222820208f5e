# The long traffic of e2e_traffic.tcl with seeded random faults on top: data and request
# inputs at metavalues and weak levels for a few ns, and the bench clock's repeating
# force replaced mid-run by one with a metavalue or weak level in either half or in
# place of the rising edge, in the same phase.
source [file join [file dirname [info script]] .. work e2e_lib.tcl]
source [file join [file dirname [info script]] fuzz_lib.tcl]
expr {srand(2718)}
set meta 0.2
start_bench
reset_cycle
traffic_inputs
set faulty {hit_data 36 hit_addr 6 hit_rqst 4 hit_end 4 evt_data_in 8 evt_end 0 evt_we 0
            sb_addr 4 sc_addr 4 page_reg 11 rfifo_afull 0}
for {set i 0} {$i < 600} {incr i} {
    if {[chance 0.1]} {
        set p [pick [dict keys $faulty]]
        set w [dict get $faulty $p]
        force $p [value $w $meta] 0, [value $w 0] [expr {1 + int(rand() * 9)}] ns
    }
    # 1 ns after a rising edge: clk is '1' for 4 ns more, then '0' for 5 ns
    set g [pick {X H L Z U W -}]
    switch [expr {int(rand() * 12)}] {
        0 { force clk 1 0, $g [expr {1 + int(rand() * 3999999)}] fs, 0 4 ns -repeat 10 ns }
        1 { force clk 1 0, 0 4 ns, $g [expr {4000001 + int(rand() * 4999998)}] fs, 1 9 ns -repeat 10 ns }
        2 { force clk 1 0, 0 4 ns, $g 9 ns -repeat 10 ns }
        3 - 4 { force clk 1 0, 0 4 ns -repeat 10 ns }
    }
    edges
    if {[examine ddr_req] eq "1" && ![at_enabled]} { force ddr_gnt 1 4ns, 0 12ns }
    if {$i % 50 == 0} { echo "[now]: [examine ddr_req ddr_w_we idle]" }
}
quit -code 0
