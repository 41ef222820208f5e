# Elaboration of the write queue as the program builds it: instances, the top's own
# signals and statements, initial values, and a first run with the cell instances absent.

set fails 0
proc check {what got want} {
    if {$got ne $want} {
        puts "FAIL $what: got \{$got\}, want \{$want\}"
        incr ::fails
    }
}
proc top_only {paths} { lsearch -all -inline -regexp $paths {^/ddr_w_queue/[^/]+$} }

# Instances in source order; a cell instance appears only once its model exists.
set order {}
foreach i {0 1 2 3 4 5} { lappend order /ddr_w_queue/g_g_flag($i)/i_g_flag }
lappend order /ddr_w_queue/i_evt_end /ddr_w_queue/i_fifo /ddr_w_queue/i_a_buf /ddr_w_queue/i_wqueue
foreach i {0 1} { lappend order /ddr_w_queue/g_evt_size($i)/i_evt_size }
lappend order /ddr_w_queue/i_rqueue /ddr_w_queue/i_oqueue
set present {}
foreach p [find instances *] { if {$p in $order} { lappend present $p } }
check "instances in source order" $present [lmap p $order { if {$p in $present} { set p } else continue }]
foreach f {i_wqueue i_rqueue i_oqueue} {
    check "fifo $f" [llength [find instances $f]] 1
}
# Constant drivers each present cell instance needs.
set need 0
foreach {pattern n} {*i_g_flag 6 i_evt_end 6 i_fifo 3 i_a_buf 5 *i_evt_size 5} {
    incr need [expr {$n * [llength [find instances $pattern]]}]
}
set cells [llength [find instances i_fifo i_a_buf i_evt_end *i_g_flag *i_evt_size]]

# The top's own signals: 46 ports, 77 signals, then the constant drivers of the present
# cell instances.
set own [top_only [find signals /ddr_w_queue/*]]
set drivers [lsearch -all -inline $own */constDriverFor_*]
check "ports and signals" [expr {[llength $own] - [llength $drivers]}] 123
check "first port" [lindex $own 0] /ddr_w_queue/clk
check "reset port" [lindex $own 2] /ddr_w_queue/reset
check "last port" [lindex $own 45] /ddr_w_queue/evt_size
check "first signal" [lindex $own 46] /ddr_w_queue/strobe
check "last signal" [lindex $own 122] /ddr_w_queue/tst_addr
check "constant drivers of the present cell instances" [llength $drivers] $need

# The 24 concurrent statements, registered in source order.
set labels {}
foreach p [top_only [find processes /ddr_w_queue/*]] { lappend labels [lindex [split $p /] end] }
check "statements" $labels [list {*}{:151 :152 :153 :154 :187 :308 :309 :351 :391 :392 :393 :394 :395
    :396 :535 :567 :568 :569 :570 :685 :686 :687 :710 :735}]

# Before the run: ports 'U', idle and idle_dl '1', everything else '0'.
check "ports before the run" [examine clk hit_gnt evt_size ddr_addr] \
    [list U UUUU [string repeat U 32] [string repeat U 23]]
check "signals before the run" [examine idle idle_dl strobe hit_cntr fifo_aa lfsr] \
    [list 1 1 0 00000 00000000000 [string repeat 0 32]]

# The first delta applies the constant assignments; with i_evt_size absent the low half
# of evt_size stays 'U'.
run 100 ns
if {$cells == 0} {
    check "evt_size" [examine evt_size] [string repeat 0 16][string repeat U 16]
}
check "evt_size(31 downto 16)" [string range [examine evt_size] 0 15] [string repeat 0 16]
check "constant outputs" [examine sb_g_en sc_ch_en] [list [string repeat 0 16] [string repeat 0 12]]
check "slices" [examine a_buf_aa a_buf_ab a_buf_dib evt_size_di] \
    [list 000000000 000000000 [string repeat 0 32] [string repeat 0 16]]
check "fifo_aa from hit_cntr 00000" [examine fifo_aa] 00000000011
check "copies" [examine ram_dav sb_gnt sc_gnt ddr_read ddr_w_data] [list 0 0 0 0 [string repeat 0 36]]

if {$fails} {
    puts "elab_hierarchy: $fails failed"
    quit -code 1
}
puts "elab_hierarchy: ok"
