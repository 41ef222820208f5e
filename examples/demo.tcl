# Demo: the write queue through its reset cycle, one hit burst and one event, up to the
# DDR write request handshake. Prints the key outputs as they change and writes demo.vcd
# with the top-level ports and the main internal signals.

set ports {
    clk n_strobe reset run circular skip mem_test hit_data hit_addr hit_rqst hit_end hit_gnt
    evt_end evt_we evt_data_in ddr_w_we ddr_w_data ddr_req ddr_read ddr_gnt ddr_length
    ddr_addr sb_addr sb_rqst sb_gnt sb_g_en sc_addr sc_rqst sc_gnt sc_ch_en re_hit we_sb
    we_sc sorter_wa w_data evt_wp page_reg addr we_byte rfifo_afull sel_mod rd_ram ram_dav
    rd_rqst vme_blt evt_size
}
set internals {
    strobe rst_cycle rst_cntr idle idle_dl src_sel hit_cntr we_hit fifo_dia fifo_aa
    group_flag evt_cntr sel_evt_byte fifo_dib we_vme_evt fifo_ab rp en_out en_out_dl
    hit_b4 evt_b4 wqueue_i we_wqueuep we_wqueue re_wqueue w_req wqueue_o rp_wqueue
    mem_rqst ddr_read_i a_buf_ab a_buf_aa we_a_buf_a a_buf_dia
}
vcd file demo.vcd
foreach s [concat $ports $internals] { vcd add /ddr_w_queue/$s }

# 10 ns clock; the clock enable strobe follows n_strobe one edge later, so every other
# rising edge (15, 35, 55, ... ns) is enabled.
force clk 0 0, 1 5ns -repeat 10ns
force n_strobe 1 0, 0 10ns -repeat 20ns
foreach {s v} {reset 1 run 1 circular 0 skip 0 mem_test 0 evt_end 0 evt_we 0 ddr_gnt 0
               sb_rqst 0 sc_rqst 0 rfifo_afull 0 sel_mod 1 rd_ram 0 rd_rqst 0 vme_blt 0} {
    force $s $v
}
foreach {s w} {hit_data 36 hit_addr 6 hit_rqst 4 hit_end 4 evt_data_in 8 sb_addr 4 sc_addr 4
               w_data 32 evt_wp 23 page_reg 11 addr 23 we_byte 4} {
    force $s [string repeat 0 $w]
}

proc enabled_edge {} {
    # from 1 ns after an enabled edge to 1 ns after the next one
    run 20 ns
}
proc show {args} {
    set line [format "%8s" [now]]
    foreach s $args { append line "  $s=[examine $s]" }
    echo $line
}

echo "== reset cycle"
echo "(the word counter of the FIFO i_wqueue starts undefined until the reset: its first"
echo " clock edge at 5 ns warns of an 'U' in an arithmetic operand; the reset clears it)"
run 16 ns
force reset 0
show rst_cycle rst_cntr ddr_length
for {set i 0} {$i < 31} {incr i} {
    enabled_edge
    if {$i % 10 == 9 || $i == 30} { show rst_cycle rst_cntr a_buf_aa we_a_buf_a }
}

echo "== hit burst from source 1 (hit_rqst(1)), 16 bytes"
force hit_data [string repeat 0 18]110101010[string repeat 0 9]
force hit_end 0010
force hit_rqst 0010
enabled_edge
force hit_rqst 0000
show hit_gnt src_sel idle
for {set i 0} {$i < 19} {incr i} {
    enabled_edge
    if {$i < 4 || $i > 15} { show we_hit hit_cntr fifo_aa fifo_dia group_flag }
}

echo "== FIFO read side streams the filled half to the DDR write port"
for {set i 0} {$i < 6} {incr i} {
    enabled_edge
    show rp en_out fifo_ab ddr_w_we ddr_w_data we_wqueuep
}

echo "== one event: four words of four bytes"
force evt_we 1
for {set i 1} {$i <= 16} {incr i} {
    force evt_data_in [format %08b [expr {0x10 + $i}]]
    enabled_edge
    if {$i % 4 == 0} { show evt_cntr fifo_dib we_vme_evt fifo_ab }
}
force evt_end 0
force evt_we 0

echo "== DDR write requests and grants"
set grants 0
for {set i 0} {$i < 80 && $grants < 3} {incr i} {
    run 10 ns
    if {[examine ddr_req] eq "1" && [examine strobe] eq "1"} {
        # one rising edge before an enabled edge: grant at that enabled edge
        show ddr_req ddr_read ddr_addr ddr_length a_buf_ab
        force ddr_gnt 1 0, 0 10ns
        run 10 ns
        show ddr_req re_wqueue we_a_buf_b mem_rqst
        incr grants
    } elseif {[examine ddr_w_we] eq "1"} {
        show rp ddr_w_we fifo_ab
    }
}
show w_req rp_wqueue ddr_req
vcd close
echo "waveform written to demo.vcd"
