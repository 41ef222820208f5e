# The write queue's shift registers (i_wqueue's SHFT16CE cells, CE = we_wqueue) while CE
# is '0' for many edges and then moves: with clk's rising edge in the same step, alone
# between two edges, through 'X' and back to '0', and to 'L'. A shift moves
# shift_reg(15 downto 1) up by one and takes D into shift_reg(0) 100 ps after the edge;
# shift_reg(16) is not written.

source [file join [file dirname [info script]] cell_lib.tcl]

set r /ddr_w_queue/i_wqueue/g1(0)/shfte/shift_reg
# shift_reg as printed (16 downto 0) after a shift of d into s.
proc shifted {s d} { return [string index $s 0][string range $s 2 end]$d }

force clk 0
foreach {sig val} {rst_cycle 1 we_wqueue 0 re_wqueue 0 wqueue_i 00000000} { force $sig $val }
run 5 ns
edge
force rst_cycle 0
force wqueue_i 11111111
set s [examine $r]
check "initial" $s X0000000000000000

# CE '0' for three edges: no shift.
edge
edge
edge
check "CE 0" [examine $r] $s

# CE rises in the step where clk rises: that edge shifts.
force we_wqueue 1
force clk 1
run 5 ns
force clk 0
run 5 ns
set s [shifted $s 1]
check "CE with the edge" [examine $r] $s

# CE back to '0' for an edge, then '1' between two edges: the next edge shifts.
force we_wqueue 0
force wqueue_i 00000000
edge
check "CE 0 again" [examine $r] $s
run 2 ns
force we_wqueue 1
run 3 ns
edge
set s [shifted $s 0]
check "CE between edges" [examine $r] $s

# CE '0', then 'X' and back to '0' between two edges: no shift at the next edge.
force we_wqueue 0
force wqueue_i 11111111
edge
force we_wqueue X
run 1 ns
force we_wqueue 0
run 1 ns
edge
check "CE through X" [examine $r] $s

# CE 'L' at a rising edge is neither '1' nor 'X': no shift; a clk of 'X' with CE 'L'
# fills the register with 'X'.
force we_wqueue L
run 1 ns
edge
check "CE L" [examine $r] $s
force clk X
run 1 ns
check "clk X, CE L" [examine $r] XXXXXXXXXXXXXXXXX
force clk 0
run 5 ns

if {$fails} {
    puts "shft16ce_ce_design: $fails failed"
    quit -code 1
}
puts "shft16ce_ce_design: ok"
