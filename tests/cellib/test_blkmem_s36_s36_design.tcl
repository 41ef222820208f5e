# The write queue's address table i_a_buf run from the program: words written through
# port A (a_buf_aa, a_buf_dia, we_a_buf_a) are read back through port B on a_buf_do.

source [file join [file dirname [info script]] cell_lib.tcl]


check "instance" [find instances i_a_buf] /ddr_w_queue/i_a_buf
check "delayed inputs" [llength [find signals /ddr_w_queue/i_a_buf/*_ipd]] 14

force clk 0
force strobe 1
force we_a_buf_a 1
run 10 ns
set words {3 0x00123456 17 0x007fff00 300 0x00000001}
foreach {a d} $words {
    force a_buf_aa [bits $a 9]
    force a_buf_dia [bits $d 32]
    run 1 ns
    force clk 1
    run 5 ns
    force clk 0
    run 4 ns
}
force we_a_buf_a 0
foreach {a d} $words {
    force a_buf_ab [bits $a 9]
    run 1 ns
    force clk 1
    run 1 ns
    check "word $a" [examine a_buf_do] [bits $d 32]
    force clk 0
    run 8 ns
}

if {$fails} {
    puts "blkmem_s36_s36_design: $fails failed"
    quit -code 1
}
puts "blkmem_s36_s36_design: ok"
