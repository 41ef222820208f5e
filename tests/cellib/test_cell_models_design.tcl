# The write queue's shift-register FIFO i_wqueue and its distributed-memory flag
# i_evt_end run from the program: words written into the FIFO come out in order, a flag
# written through A0 is read back through DPRA0.

source [file join [file dirname [info script]] cell_lib.tcl]

# One rising clock edge; returns 5 ns after it, with the clock low again.

check "shift registers" [llength [find instances /ddr_w_queue/i_wqueue/g1(*)/shfte]] 8
check "flag memory" [find instances i_evt_end] /ddr_w_queue/i_evt_end

# FIFO: reset, three words in, then read out one per edge.
force clk 0
foreach {sig val} {rst_cycle 1 we_wqueue 0 re_wqueue 0 wqueue_i 00000000} { force $sig $val }
run 5 ns
edge
force rst_cycle 0
check "empty after reset" [examine rp_wqueue] 1111
set words {10100101 00111100 11110000}
force we_wqueue 1
foreach w $words {
    force wqueue_i $w
    edge
}
force we_wqueue 0
force wqueue_i UUUUUUUU
check "w_req" [examine w_req] 1
check "first word" [examine wqueue_o] [lindex $words 0]
force re_wqueue 1
edge
check "second word" [examine wqueue_o] [lindex $words 1]
edge
check "third word" [examine wqueue_o] [lindex $words 2]
edge
check "drained" [examine w_req] 0
force re_wqueue 0

# Flag memory: write '1' into word 1, read words 1 and 0 through the second port.
force fifo_ab 000000100
force event_end 1
force we_vme_evt 1
edge
force we_vme_evt 0
force event_end 0
force rp 0100
run 1 ns
check "flag word 1" [examine e_end] 1
force rp 0000
run 1 ns
check "flag word 0" [examine e_end] 0

if {$fails} {
    puts "cell_models_design: $fails failed"
    quit -code 1
}
puts "cell_models_design: ok"
