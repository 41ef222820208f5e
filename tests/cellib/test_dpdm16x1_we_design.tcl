# The write queue's distributed-memory flag i_evt_end (DPDM16X1: A0 = fifo_ab(2),
# D = event_end, WE = we_vme_evt, WCLK = clk, DPRA0 = rp(2), DPO = e_end) while WE is not '1' for many
# edges and then moves: with clk's rising edge in the same step, alone between two
# edges, through 'X' and back to '0', and as 'X' or 'H' at an edge. A write takes D into
# the addressed word 100 ps after the edge; the memory starts all '0'.

source [file join [file dirname [info script]] cell_lib.tcl]


force clk 0
force we_vme_evt 0
force event_end 1
force fifo_ab 000000100
force rp 0100
run 5 ns
# WE '0' for three edges: no write into word 1.
edge
edge
edge
check "WE 0" [examine e_end] 0

# WE rises in the step where clk rises: that edge writes.
force we_vme_evt 1
force clk 1
run 5 ns
force clk 0
run 5 ns
check "WE with the edge" [examine e_end] 1

# WE back to '0' for an edge, then '1' between two edges: the next edge writes.
force we_vme_evt 0
force event_end 0
edge
check "WE 0 again" [examine e_end] 1
run 2 ns
force we_vme_evt 1
run 3 ns
edge
check "WE between edges" [examine e_end] 0

# WE '0', then 'X' and back to '0' between two edges: no write at the next edge; WE 'X'
# and 'H' at an edge are not '1': no write either.
force we_vme_evt 0
force event_end 1
edge
force we_vme_evt X
run 1 ns
force we_vme_evt 0
run 1 ns
edge
check "WE through X" [examine e_end] 0
foreach v {X H} {
    force we_vme_evt $v
    run 1 ns
    edge
    check "WE $v" [examine e_end] 0
}
# Word 0 was never written.
force rp 0000
run 1 ns
check "word 0" [examine e_end] 0

if {$fails} {
    puts "dpdm16x1_we_design: $fails failed"
    quit -code 1
}
puts "dpdm16x1_we_design: ok"
