# The whole write queue with its cell models, driven at its ports only: a hit burst and
# an event go through the byte FIFO memory and come out as 36-bit words on ddr_w_data;
# their write-queue entries (flag memories, shift-register FIFO) raise the DDR request;
# the grants read and advance the pointers of the address table and write the event size.
source [file join [file dirname [info script]] e2e_lib.tcl]
start_bench

# Reset cycle: entries 0 to 29 of the pointer table are written through port A.
reset_cycle
at 636 {rst_cycle 0 rst_cntr 00000 we_a_buf_a 0 ddr_req 0 ddr_w_we 0 w_req 0 rp_wqueue 1111}

# A burst of 16 bytes from source 1, hit_addr(3 downto 2) = 10: entry 0110. The byte that
# an enabled edge j samples (from the grant edge, j = 0) is 0x40 + j; bytes 2 to 17 are
# written, four to a word, the first in bits 31 to 24. The ninth bit and the end flag
# are '1' all through, so the entry carries both flags.
force hit_addr 001000
force hit_end 0010
force hit_rqst 0010
for {set j 0} {$j < 18} {incr j} {
    force hit_data [bin [expr {(1 << 17) | ((0x40 + $j) << 9)}] 36]
    enabled
    if {$j == 0} {
        check_all {hit_gnt 0010 idle 0} "(granted at 655 ns)"
        force hit_rqst 0000
    }
}
at 1016 {we_hit 0 hit_cntr 10000 hit_gnt 0000 en_out 0}
at 1036 {en_out 1 ddr_w_we 0}
at 1056 {ddr_w_we 0}
# One word per enabled edge, held over the disabled edge between.
foreach {t word} {1076 0x042434445 1086 0x042434445 1096 0x046474849 1116 0x04A4B4C4D
                  1136 0x04E4F5051 1146 0x04E4F5051} {
    to $t
    check ddr_w_we 1 "(word [hex36 $word])"
    check ddr_w_data [bin $word 36]
}
# The entry: flags 11 from the flag memories, length 11, entry 0110; the request handshake
# starts at the edge that finds it and raises ddr_req two rising edges later with the
# entry's start pointer 6 * 2^17 from the table.
at 1156 {ddr_w_we 0 w_req 1 wqueue_o 11110110 mem_rqst 01 ddr_req 0 a_buf_ab 000000110}
at 1166 {mem_rqst 11 ddr_req 0}
at 1176 [list ddr_req 1 ddr_read 0 ddr_length 0011 ddr_addr [bin 0x0C0000 23]]
at 1186 [list ddr_req 1 ddr_addr [bin 0x0C0000 23]]
# Granted at 1195 ns: the entry leaves the queue and the end flag's next pointer (next
# multiple of 512) is written back through port B.
grant_edge 1195
at 1196 [list ddr_req 0 mem_rqst 00 re_wqueue 1 we_a_buf_b 1 a_buf_dib [bin 0x0C0200 32]]
at 1206 [list w_req 0 re_wqueue 0 we_a_buf_b 0 a_buf_do [bin 0x0C0200 32]]
at 1216 [list ddr_addr [bin 0x0C0200 23] ddr_req 0]

# An event of four words with the end flag, written at page 5 of the event-size memory;
# byte j (0x80 + j) is sampled at the enabled edges 1235 + 20j ns.
force evt_wp [bin [expr {5 << 12}] 23]
force evt_end 1
force evt_we 1
for {set j 0} {$j < 16} {incr j} {
    force evt_data_in [bin [expr {0x80 + $j}] 8]
    enabled
}
force evt_we 0
force evt_end 0
at 1556 {evt_cntr 10000 ddr_w_we 0}
at 1576 {ddr_w_we 0 en_out 1}
foreach {t word} {1596 0x080818283 1606 0x080818283 1616 0x084858687 1636 0x088898A8B
                  1656 0x08C8D8E8F} {
    to $t
    check ddr_w_we 1 "(word [hex36 $word])"
    check ddr_w_data [bin $word 36]
}
# Entry 13 with the end flag from the event-end memory; its pointer starts at page 01.
at 1676 {ddr_w_we 0 w_req 1 wqueue_o 01111101 mem_rqst 01 a_buf_ab 000001101}
at 1686 {ddr_req 0}
at 1696 [list ddr_req 1 ddr_length 0011 ddr_addr [bin 0x200000 23]]
grant_edge 1735
# The size (one step of four units) is written at the next enabled edge; the pointer
# moves to the next multiple of 4096.
at 1736 [list we_evt_size 1 evt_size_di [bin 0x10 16] ddr_req 0 re_wqueue 1 we_a_buf_b 1]
at 1746 [list a_buf_do [bin 0x201000 32] w_req 0]
at 1756 [list we_evt_size 0 ddr_addr [bin 0x201000 23]]
# The writer moves on to page 6; reading page 5 gives the size, page 6 (the writer's own
# page) reads as reset.
at 1776 {}
force evt_wp [bin [expr {6 << 12}] 23]
force page_reg [bin 5 11]
at 1786 [list evt_size [bin 0 32]]
at 1796 [list no_evt 0 evt_size [bin 0x10 32]]
force page_reg [bin 6 11]
at 1836 [list no_evt 1 evt_size [bin 0 32]]

# Sources 2 and 1 request together: source 2 wins, hit_addr(5 downto 4) = 11 gives entry
# 1011. Its ninth bit is '1' and its end flag '0'. This burst fills the other half (word
# addresses 4 to 7, flag memory address 1). Bytes as above, 0x20 + j.
set t0 1855
force hit_addr 110000
force hit_end 0000
force hit_rqst 0110
for {set j 0} {$j < 18} {incr j} {
    force hit_data [bin [expr {(1 << 26) | ((0x20 + $j) << 18)}] 36]
    enabled
    if {$j == 0} {
        check_all {hit_gnt 0100 src_sel 1011} "(source 2 first)"
        force hit_rqst 0000
    }
}
foreach {dt word} {420 0x022232425 440 0x026272829 460 0x02A2B2C2D 480 0x02E2F3031} {
    to [expr {$t0 + $dt + 1}]
    check ddr_w_we 1 "(word [hex36 $word])"
    check ddr_w_data [bin $word 36]
}
at [expr {$t0 + 501}] {ddr_w_we 0 w_req 1 wqueue_o 10111011 mem_rqst 01 a_buf_ab 000001011}
at [expr {$t0 + 521}] [list ddr_req 1 ddr_length 0011 ddr_addr [bin 0x160000 23]]
grant_edge [expr {$t0 + 540}]
# No end flag: the pointer advances by 4.
at [expr {$t0 + 551}] [list w_req 0 a_buf_do [bin 0x160004 32]]
at [expr {$t0 + 561}] [list ddr_addr [bin 0x160004 23] ddr_req 0 we_evt_size 0]

finish e2e_flow
