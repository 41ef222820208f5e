# The write queue's event-size memories i_evt_size (two BLKMEM_S9_S9, one per byte of the
# size word) run from the program: bytes written through port A (evt_wp(22 downto 12),
# evt_size_di, we_evt_size) come back through port B (page_reg) on evt_size(15 downto 0).

source [file join [file dirname [info script]] cell_lib.tcl]


check "instances" [find instances *i_evt_size] {/ddr_w_queue/g_evt_size(0)/i_evt_size /ddr_w_queue/g_evt_size(1)/i_evt_size}
check "delayed inputs" [llength [find signals /ddr_w_queue/g_evt_size(1)/i_evt_size/*_ipd]] 14

force clk 0
force strobe 1
force no_evt 0
force page_reg [bits 2047 11]
force we_evt_size 1
run 10 ns
set sizes {0 0x1234 5 0xbeef 2046 0x00ff}
foreach {a d} $sizes {
    force evt_wp [bits [expr {$a << 12}] 23]
    force evt_size_di [bits $d 16]
    run 1 ns
    force clk 1
    run 5 ns
    force clk 0
    run 4 ns
}
force we_evt_size 0
foreach {a d} $sizes {
    force page_reg [bits $a 11]
    run 1 ns
    force clk 1
    run 1 ns
    check "size $a" [string range [examine evt_size] 16 31] [bits $d 16]
    force clk 0
    run 8 ns
}
# Set/reset on port B: SRVAL_B is zero.
force no_evt 1
run 1 ns
force clk 1
run 1 ns
check "set/reset" [string range [examine evt_size] 16 31] [bits 0 16]
force clk 0
run 8 ns

if {$fails} {
    puts "blkmem_s9_s9_design: $fails failed"
    quit -code 1
}
puts "blkmem_s9_s9_design: ok"
