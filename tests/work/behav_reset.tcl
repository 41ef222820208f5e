# Reset cycle: rst_cycle for thirty enabled edges, the pointer table written from
# rst_cntr, every stage held in its reset state.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench

# A reset at a disabled edge does nothing.
enabled
force reset 1
edges 1
force reset 0
enabled
check_all {rst_cycle 0 rst_cntr 00000} "(reset seen only at a disabled edge)"

# Before the first reset rst_cntr is held at 0; a reset edge sets rst_cycle.
force reset 1
enabled
force reset 0
check_all {rst_cycle 1 rst_cntr 00000 we_a_buf_a 0}
# rst_cycle holds the DDR length and clears the request stages at every rising edge; the
# request that the FIFOs raised before their reset is still pending in mem_rqst(0).
edges 1
check_all {ddr_length 1111 ddr_req 0 we_rqueue 0 mem_rqst 01}

for {set j 0} {$j < 30} {incr j} {
    enabled
    # This edge saw rst_cntr = j.
    set n [expr {$j % 16}]
    if {$n == 13} {
        set dia "000000000010[string repeat 0 20]"
    } else {
        set dia "00000000000[bin $n 4][string repeat 0 17]"
    }
    set rc [expr {$j == 29 ? 0 : 1}]
    check_all [list rst_cntr [bin [expr {$j + 1}] 5] rst_cycle $rc \
                   a_buf_aa 0000[bin $j 5] we_a_buf_a 1 a_buf_dia $dia we_wqueuep 0 \
                   hit_gnt 0000 src_sel 0000 idle 1 idle_dl 1 we_hit 0 evt_cntr 00000 \
                   we_vme_evt 0 fifo_ab 000000000 rp 0000 en_out 0 ddr_w_we 0 \
                   ddr_length 1111 ddr_read_i 1 no_evt 1 sb_gnt_i 0 sc_gnt_i 0 \
                   a_buf_ab 000000000 we_evt_size 0 re_oqueue 0 re_hit 0 \
                   o_cntr 0000 mem_rqst 00 ddr_req 0] "(reset edge $j)"
}
# The edge that saw 29 cleared rst_cycle and still counted; the next clears the counter.
enabled
check_all {rst_cycle 0 rst_cntr 00000 we_a_buf_a 0 a_buf_aa 000001110 idle_dl 1 we_hit 0}
# The FIFOs were reset: empty queues, no requests.
check_all {rp_wqueue 1111 rp_rqueue 1111 rp_oqueue 1111 w_req 0 r_req 0 o_req 0}
# Constant outputs.
check_all [list sb_g_en [string repeat 0 16] sc_ch_en [string repeat 0 12] \
               ld_ch_addr 0 ch_addr 000000 r_length 00 scan 0000]
finish
