# FIFO read side with the input counters held by forces: both halves pending (events
# first), a read pausing for an event-word write, and the pointer at rest.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle

# Nothing pending: the pointer rests at the hit half hit_b4, en_out stays '0'.
enabled
check_all {rp 0000 en_out 0 hit_b4 0 evt_b4 0}

# A hit half and an event half are both ready.
force -freeze hit_cntr 10000
force -freeze evt_cntr 10000
enabled
check_all {rp 1000 evt_b4 1 hit_b4 0 en_out 1} "(event half chosen)"
enabled
check_all {rp 1001 fifo_ab 000001000 en_out_dl 1 ddr_w_we 0}
enabled
check_all {rp 1010 fifo_ab 000001001 ddr_w_we 1}
enabled
check_all {rp 1011 fifo_ab 000001010 ddr_w_we 1}
# An event word completes at the edge that would read the last word: the read pauses.
force -freeze evt_cntr 10011
enabled
check_all {rp 1011 fifo_ab 000001100 en_out 1 ddr_w_we 1 we_vme_evt 1} "(event write)"
force -freeze evt_cntr 10000
enabled
check_all {rp 1000 fifo_ab 000001011 en_out 0 ddr_w_we 0} "(port B was writing)"
# Now the hit half, judged on the copies before the edge.
enabled
check_all {rp 0000 hit_b4 1 evt_b4 1 en_out 1 ddr_w_we 1} "(hit half next)"
foreach rp {0001 0010 0011} {
    enabled
    check_all [list rp $rp en_out 1] "(hit read)"
}
enabled
check_all {rp 0000 en_out 0}
enabled
check_all {rp 0100 hit_b4 1 en_out 0} "(at rest in half 1)"
enabled
check_all {rp 0100 hit_b4 1 en_out 0 en_out_dl 0 ddr_w_we 0}

finish
