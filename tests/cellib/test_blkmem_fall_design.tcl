# The write queue's block memories on clock events that are no rising edge: clk going to
# 'X', 'U', 'L' and back, 'H' as a rising level, and a falling edge that comes while the
# outputs' path delays (100 ps from the rising edge) are still pending. i_a_buf
# (SIM_COLLISION_CHECK NONE) is written through port A and read through port B;
# i_evt_size (ALL) is read through port B at the same edges, so that its outputs change at
# the same times as i_a_buf's.

source [file join [file dirname [info script]] cell_lib.tcl]

# clk takes each value in turn for 2 ns.
proc clock {args} {
    foreach v $args {
        force clk $v
        run 2 ns
    }
}
proc write {a d} {
    word $a $d
    clock 1 0
}
# Port B's word at address a after a rising edge (port A's write enable off).
proc read {a} {
    force we_a_buf_a 0
    force a_buf_ab [bits $a 9]
    run 1 ns
    clock 1
    set v [examine a_buf_do]
    clock 0
    force we_a_buf_a 1
    return $v
}

force clk 0
force strobe 1
force no_evt 0
force we_evt_size 1
force we_a_buf_a 1
run 10 ns
# i_evt_size: 0x1234 at 3, 0x5678 at 4 (read back on evt_size(15 downto 0) through page_reg).
foreach {a d} {3 0x1234 4 0x5678} {
    force evt_wp [bits [expr {$a << 12}] 23]
    force evt_size_di [bits $d 16]
    run 1 ns
    clock 1 0
}
force we_evt_size 0
write 5 0x11111111
write 6 0x22222222
check "word 5" [read 5] [bits 0x11111111 32]

# No rising edge writes nothing: 0 -> X -> 0, 0 -> U -> 1 -> 0, 0 -> X -> 1 -> 0, 0 -> L,
# L -> X -> L -> 0 ('X' to '1' and 'U' to '1' are no rising edges).
word 5 0x33333333
clock X 0 U 1 0 X 1 0 L X L 0
check "no rising edge, word 5" [read 5] [bits 0x11111111 32]
# 'L' to 'H' rises and writes; 'H' to '1' and '1' to 'H' do not rise again.
word 5 0x44444444
clock L H
word 5 0x55555555
clock 1 H L 0
check "L to H, word 5" [read 5] [bits 0x44444444 32]
# 'X' to '0' and then '0' to '1' rises and writes.
word 6 0x66666666
clock X 0 1 0
check "X, 0, 1, word 6" [read 6] [bits 0x66666666 32]

# A pulse of 50 ps: the outputs' path delays of 100 ps are pending at the falling edge.
# Both memories' outputs change 100 ps after the rising edge.
force we_a_buf_a 0
force a_buf_ab [bits 5 9]
force page_reg [bits 3 11]
run 1 ns
clock 1 0
check "a_buf_do at 5" [examine a_buf_do] [bits 0x44444444 32]
check "evt_size at 3" [string range [examine evt_size] 16 31] [bits 0x1234 16]
force a_buf_ab [bits 6 9]
force page_reg [bits 4 11]
run 1 ns
force clk 1
run 50 ps
force clk 0
run 40 ps
check "pending a_buf_do" [examine a_buf_do] [bits 0x44444444 32]
check "pending evt_size" [string range [examine evt_size] 16 31] [bits 0x1234 16]
run 20 ps
check "short pulse, a_buf_do" [examine a_buf_do] [bits 0x66666666 32]
check "short pulse, evt_size" [string range [examine evt_size] 16 31] [bits 0x5678 16]
run 2 ns
# The same back, with pulses of 100 ps (the falling edge where the outputs change) and
# 150 ps (after).
foreach {width a p da dp} {100 5 3 0x44444444 0x1234 150 6 4 0x66666666 0x5678} {
    force a_buf_ab [bits $a 9]
    force page_reg [bits $p 11]
    run 1 ns
    force clk 1
    run $width ps
    force clk 0
    run 1 ns
    check "pulse of $width ps, a_buf_do" [examine a_buf_do] [bits $da 32]
    check "pulse of $width ps, evt_size" [string range [examine evt_size] 16 31] [bits $dp 16]
}

if {$fails} {
    puts "blkmem_fall_design: $fails failed"
    quit -code 1
}
puts "blkmem_fall_design: ok"
