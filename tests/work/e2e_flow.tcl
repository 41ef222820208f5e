# The whole write queue with its cell models, driven at its ports only: a hit burst and
# an event go through the byte FIFO memory and come out as 36-bit words on ddr_w_data;
# their write-queue entries (flag memories, shift-register FIFO) raise the DDR request;
# the grants read and advance the pointers of the address table and write the event size;
# then a burst from every source reads the start pointer of each hit entry.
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

# One burst of 16 bytes from source src (the request held only at the granting edge
# with the requests rqst), read out and granted: the words, the entry from the flag
# memories, the start pointer from the table and the pointer written back. The byte that
# the j-th enabled edge samples is base + j; ninth and end are the ninth bit and the end
# flag of every byte. Starts 1 ns after a rising edge; the grant edge is t0, the first
# enabled edge.
proc burst {src rqst haddr ninth end base entry pointer next} {
    set t0 [expr {[now_ns] + ([at_enabled] ? 19 : 9)}]
    force hit_addr $haddr
    force hit_end [bin [expr {$end << $src}] 4]
    force hit_rqst $rqst
    for {set j 0} {$j < 18} {incr j} {
        force hit_data [bin [expr {($ninth << (9 * $src + 8)) | (($base + $j) << (9 * $src))}] 36]
        enabled
        if {$j == 0} {
            check hit_gnt [bin [expr {1 << $src}] 4] "(source $src)"
            force hit_rqst 0000
        }
    }
    for {set w 0} {$w < 4} {incr w} {
        set word 0
        foreach k {0 1 2 3} { set word [expr {($word << 8) | ($base + 2 + 4 * $w + $k)}] }
        to [expr {$t0 + 421 + 20 * $w}]
        check ddr_w_we 1 "(source $src, word $w)"
        check ddr_w_data [bin $word 36] "(source $src, word $w)"
    }
    set e [bin [expr {($ninth << 7) | ($end << 6) | 0x30 | $entry}] 8]
    at [expr {$t0 + 501}] [list ddr_w_we 0 w_req 1 wqueue_o $e mem_rqst 01 \
                               a_buf_ab 00[bin $entry 7]] "(entry $entry)"
    at [expr {$t0 + 521}] [list ddr_req 1 ddr_length 0011 ddr_addr [bin $pointer 23]] \
        "(entry $entry)"
    grant_edge [expr {$t0 + 540}]
    at [expr {$t0 + 551}] [list w_req 0 a_buf_do [bin $next 32]] "(entry $entry)"
    at [expr {$t0 + 561}] [list ddr_addr [bin $next 23] ddr_req 0 we_evt_size 0] "(entry $entry)"
}

# Sources 2 and 1 request together: source 2 wins, hit_addr(5 downto 4) = 11 gives entry
# 1011. This burst fills the other half (word addresses 4 to 7, flag memory address 1).
burst 2 0110 110000 1 0 0x20 11 0x160000 0x160004

# The start pointers of the other hit entries: entry n starts at n * 2^17, source s
# numbering its entries by hit_addr(2s + 1 downto 2s); every source in turn, the halves
# alternating. With the end flag the pointer moves to the next multiple of 512.
foreach {src haddr ninth end entry} {
    0 000000 0 0 0    0 000001 1 1 1    0 000010 0 1 2    0 000011 1 0 3
    1 000000 0 0 4    1 000100 1 1 5    1 001100 0 1 7
    2 000000 1 0 8    2 010000 0 1 9    2 100000 1 1 10
    3 111111 0 0 12
} {
    set p [expr {$entry << 17}]
    set n [expr {$end ? $p + 0x200 : $p + 4}]
    burst $src [bin [expr {1 << $src}] 4] $haddr $ninth $end [expr {0x10 * $entry}] $entry $p $n
}

finish e2e_flow
