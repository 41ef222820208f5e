# Event input: bytes packed into 36-bit words by evt_cntr and sel_evt_byte, each word
# written on port B, the event half read out ahead of the hits; then VME words.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle
# The flag memories are held by forces, so the queue entries do not depend on the cell
# models behind them.
force -freeze g_flag 000000
force -freeze e_end 1
check_all {sel_evt_byte 00 evt_cntr 00000 fifo_ab 000000000 rp 0000 evt_b4 0}

# Sixteen event bytes, one per enabled edge: four words in the event half 0 (word
# addresses 8 to 11). The byte of edge i lands in lane (i - 1) mod 4.
force evt_we 1
set word ""
for {set i 1} {$i <= 16} {incr i} {
    set b [bin [expr {16 * $i + 15 - $i}] 8]
    force evt_data_in $b
    enabled
    set lane [expr {($i - 1) % 4}]
    append word $b
    check_all [list evt_cntr [bin $i 5] sel_evt_byte [bin [expr {$i % 4}] 2]] "(byte $i)"
    if {$lane == 3} {
        # The word is complete: written at the next enabled edge, at address 1 & word.
        set addr 000001[bin [expr {($i - 1) / 4}] 3]
        check_all [list fifo_dib 0000$word we_vme_evt 1 fifo_ab $addr ddr_w_we 0] "(word end $i)"
        set word ""
    } else {
        check_all {we_vme_evt 0 fifo_ab 000000000 rp 0000 en_out 0} "(byte $i)"
    }
}
force evt_we 0
# evt_we = '0' restarts the byte count and keeps bit 4: the half is ready.
enabled
check_all {evt_cntr 10000 sel_evt_byte 00 we_vme_evt 0 rp 1000 evt_b4 1 hit_b4 0 en_out 1}
foreach {rp ab en dl we} {
    1001 000001000 1 1 0
    1010 000001001 1 1 1
    1011 000001010 1 1 1
    1000 000001011 0 1 1
} {
    enabled
    check_all [list rp $rp fifo_ab $ab en_out $en en_out_dl $dl ddr_w_we $we] "(event read)"
}
# The fourth word queues an entry for event data: entry 13, length 11, end flag e_end.
check_all {we_wqueuep 1 wqueue_i 01111101}
edges 1
check we_wqueue 1
enabled
check_all {rp 0000 en_out 0 en_out_dl 0 ddr_w_we 1 we_wqueuep 0 we_wqueue 0 wqueue_i 01111101}
enabled
check_all {ddr_w_we 0 wqueue_i 00110000}
# skip = '1' files every burst under entry 13.
force skip 1
enabled
check wqueue_i 00111101 "(skip)"
force skip 0

# VME words (run = '0'). Lanes before: 0 takes evt_data_in at every run-mode edge.
set lanes [string range [examine fifo_dib] 4 end]
set w [bin 0x11223344 32]
force w_data $w
force run 0
force sel_mod 0
enabled
# addr(12) = '0': no lane changes, no write; sel_mod = '0' sets the flags.
check_all [list fifo_dib 1111$lanes we_vme_evt 0 ddr_w_we 0 we_wqueuep 1 wqueue_i 00101110]
force sel_mod 1
force addr [bin [expr {1 << 12}] 23]
force we_byte 1010
enabled
# Bytes 1 and 3 enabled: lanes (23 downto 16) and (7 downto 0) take w_data's lanes; byte 3
# writes the word; each enabled byte clears its flag.
set exp 0101[string range $lanes 0 7][string range $w 8 15][string range $lanes 16 23]
append exp [string range $w 24 31]
check_all [list fifo_dib $exp we_vme_evt 1 ddr_w_we 0 we_wqueuep 0 wqueue_i 00001110] "(VME write)"
enabled
# After a word write the flags are set again; the length field counts the write.
check_all [list fifo_dib 1111[string range $exp 4 end] we_vme_evt 1 ddr_w_we 1 \
               wqueue_i 00011110] "(second VME write)"
force we_byte 0000
enabled
# A non-zero length outside block transfers pushes the entry, which clears the length.
check_all {we_vme_evt 0 ddr_w_we 1 wqueue_i 00101110 we_wqueuep 1} "(no byte enabled)"
enabled
check_all [list fifo_dib 1111[string range $exp 4 end] we_vme_evt 0 ddr_w_we 0 \
               wqueue_i 00001110 we_wqueuep 0] "(entry pushed)"
finish
