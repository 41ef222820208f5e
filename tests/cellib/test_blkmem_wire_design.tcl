# The write queue's address table i_a_buf run from the program: the zero-delay wire delay
# of its port A clock under a freeze and a deposit of its output clka_ipd. Words are
# written through port A on rising edges of clka_ipd and read back through port B.

source [file join [file dirname [info script]] cell_lib.tcl]

set ipd /ddr_w_queue/i_a_buf/clka_ipd
proc write {a d} {
    word $a $d
    force clk 1
    run 5 ns
    force clk 0
    run 4 ns
}
# Reads with port A's write enable off (clk's edge reaches both ports).
proc read {a} {
    force we_a_buf_a 0
    force a_buf_ab [bits $a 9]
    run 1 ns
    force clk 1
    run 1 ns
    set v [examine a_buf_do]
    force clk 0
    run 8 ns
    force we_a_buf_a 1
    return $v
}

force clk 0
force strobe 1
force we_a_buf_a 1
run 10 ns
write 5 0x11111111
write 6 0x22222222

# Frozen at '0', clka_ipd shows no rising edge: no write while clk is '1'.
force -freeze $ipd 0
word 5 0x33333333
force clk 1
run 2 ns
check "frozen" [examine $ipd] 0
force clk 0
run 4 ns
check "frozen, word 5" [read 5] [bits 0x11111111 32]
# Released while clk is '1': clka_ipd takes its driver's value, the wire's copy of clk, and
# that rising edge writes.
word 5 0x33333333
force clk 1
run 1 ns
check "still frozen" [examine $ipd] 0
noforce $ipd
run 1 ns
check "released" [examine $ipd] 1
force clk 0
run 4 ns
check "released, word 5" [read 5] [bits 0x33333333 32]

# Frozen at '1' while clk is '0' is a rising edge and writes; clk rises too, and at the
# release clka_ipd keeps its driver's value, the wire's '1': no edge, no write.
word 7 0x77777777
force -freeze $ipd 1
run 1 ns
word 7 0x88888888
force clk 1
run 2 ns
noforce $ipd
run 1 ns
check "released at the wire's value" [examine $ipd] 1
force clk 0
run 4 ns
check "released at the wire's value, word 7" [read 7] [bits 0x77777777 32]

# A deposit of '1' while clk is '0' is a rising edge and writes; clk's next rise is the
# wire's transaction of '1', which ends the deposit without an event: no write then.
word 6 0x44444444
force -deposit $ipd 1
run 1 ns
check "deposit" [examine $ipd] 1
word 6 0x55555555
force clk 1
run 5 ns
check "deposit ended" [examine $ipd] 1
force clk 0
run 4 ns
check "deposit ended, clka_ipd follows clk" [examine $ipd] 0
check "deposit, word 6" [read 6] [bits 0x44444444 32]
# Afterwards every rising edge of clk writes again.
write 6 0x66666666
check "after, word 6" [read 6] [bits 0x66666666 32]

if {$fails} {
    puts "blkmem_wire_design: $fails failed"
    quit -code 1
}
puts "blkmem_wire_design: ok"
