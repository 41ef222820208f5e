# DDR side: sorter grants and the read queue, the request handshake, the arbiter's
# priority VME read > sorter read > write, event sizes, and the output queue.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle
# The pointer table's read port and the queue heads are held by forces, so the entries
# and pointers do not depend on the cell models behind them.
force -freeze a_buf_do [bin 0 32]
force -freeze rqueue_o 0010110
force -freeze oqueue_o 0000101

# Both sorter ports request: sb first, then sc (sb was granted), then sb again. Each
# grant pushes one read-queue entry: r_length & port & address.
force sb_addr 0101
force sc_addr 1010
force sb_rqst 1
force sc_rqst 1
enabled
check_all {sb_gnt 1 sc_gnt 0 rqueue_i 0000101 we_rqueuep 1 we_rqueue 0 r_req 0} "(G1)"
edges 1
check we_rqueue 1 "(push at the disabled edge)"
edges 1
check_all {sb_gnt 0 sc_gnt 1 rqueue_i 0011010 we_rqueue 0 rp_rqueue 0000 r_req 0} "(G2)"
edges 1
check_all {we_rqueue 1 rp_rqueue 1111 r_req 1} "(first entry at the queue head)"
edges 1
# The arbiter takes the sorter read: entry '1' & rqueue_o(4 downto 0).
check_all {sb_gnt 1 sc_gnt 0 rqueue_i 0000101 mem_rqst 01 ddr_read_i 1 ddr_read 1 vme_read 0} "(G3)"
check_all {a_buf_ab 000110110 rp_rqueue 0000}
force sb_rqst 0
force sc_rqst 0
edges 1
check_all {mem_rqst 11 ddr_req 0 we_rqueue 1}
edges 1
check_all {ddr_req 1 sb_gnt 0 sc_gnt 0 we_rqueuep 0 rp_rqueue 0001} "(G4)"

# A grant seen only at a disabled edge drops ddr_req and mem_rqst(1) at once; the request
# stays pending in mem_rqst(0) and comes back.
grant_disabled
check_all {ddr_req 0 mem_rqst 01 re_rqueue 0}
edges 1
check_all {ddr_req 0 mem_rqst 11 a_buf_ab 000110110}
edges 1
check ddr_req 1
force ddr_gnt 1 0, 0 10ns
edges 1
check_all {ddr_req 0 mem_rqst 00 re_rqueue 1 start_ram_dav 1 we_a_buf_b 1 re_wqueue 0} "(granted read)"
edges 1
check_all {re_rqueue 0 rp_rqueue 0000 r_req 1}
# The served entry moved on to the output queue.
edges 1
check_all {o_req 1 mem_rqst 01}
enabled
check_all {o_cntr 0001 we_sb 1 we_sc 0 re_hit 1 sorter_wa 01010000}

# Priorities, with the queue flags held by forces.
force -freeze r_req 0
force -freeze w_req 0
grant_enabled
check_all {mem_rqst 00 vme_r_req 0}
force rd_ram 1
enabled
check_all {vme_r_req 1 mem_rqst 00}
force -freeze r_req 1
force -freeze w_req 1
force -freeze rqueue_o 0010110
enabled
check_all {mem_rqst 01 ddr_read_i 1 vme_read 1 a_buf_ab 000001110} "(VME read wins)"
enabled
check_all {ddr_req 1 a_buf_ab 000001110 vme_read 1} "(pending: new requesters wait)"
force rd_ram 0
grant_enabled
check_all {mem_rqst 00 vme_wc 00 vme_r_req 0 ddr_req 0} "(VME read granted)"
enabled
check_all {mem_rqst 01 ddr_read_i 1 vme_read 0 a_buf_ab 000110110} "(sorter read next)"
edges 1
check ddr_length 1111 "(read: not a_buf_do(3 downto 0))"
edges 1
check ddr_req 1
grant_enabled
check_all {re_rqueue 1 re_wqueue 0 start_ram_dav 1}
force -freeze r_req 0
force -freeze wqueue_o 01111101
force -freeze a_buf_do [bin 12 32]
enabled
check_all {mem_rqst 01 ddr_read_i 0 vme_read 0 a_buf_ab 000001101} "(write last)"
edges 1
check_all [list ddr_length 0011 ddr_addr [bin 12 23] a_buf_dib [bin 4096 32]] "(entry 13, end)"
edges 1
check ddr_req 1
grant_enabled
# The event's last burst: its size, ('0' & a_buf_do(11 downto 2)) + 1, goes to the table.
check_all [list we_evt_size 1 evt_size_di [bin [expr {4 << 4}] 16] re_wqueue 1 \
               we_a_buf_b 1 re_rqueue 0 mem_rqst 00] "(granted write)"
enabled
check_all {we_evt_size 0 re_wqueue 0}
check_all {no_evt 1}
force page_reg 00000000001
enabled
check no_evt 0
noforce r_req w_req rqueue_o wqueue_o a_buf_do

# The output queue: an entry with L = 1 in bits 6 and 5, for the sc port (bit 4), at
# address 0110. From a reset count, edges 1 to 7 count and write, edge 7 reads the entry
# out, edge 8 clears the count.
reset_cycle
force -freeze o_req 1
force -freeze oqueue_o 0110110
for {set k 1} {$k <= 7} {incr k} {
    enabled
    set re [expr {$k == 7 ? 1 : 0}]
    check_all [list o_cntr [bin $k 4] we_sb 0 we_sc 1 sorter_wa 0110[bin [expr {$k - 1}] 4] \
                   re_oqueue $re re_hit 1] "(word $k)"
}
enabled
check_all {o_cntr 0000 we_sb 0 we_sc 0 sorter_wa 01100111 re_oqueue 0} "(entry done)"
enabled
check_all {o_cntr 0001 we_sb 0 we_sc 1 sorter_wa 01100000} "(next entry)"
# An entry with undefined bits: the count runs modulo 16, both enables undefined.
force -freeze oqueue_o UUUUUUU
for {set k 2} {$k <= 17} {incr k} {
    enabled
    check_all [list o_cntr [bin [expr {$k % 16}] 4] we_sb U we_sc U re_oqueue 0 \
                   sorter_wa UUUU[bin [expr {($k - 1) % 16}] 4]] "(count $k)"
}
# ram_dav_i = '1' holds the count and the enables; the read-out test and the address
# go on. A count standing at 4L + 2 reads the entry out at two edges in a row.
force -freeze oqueue_o 0110110
force -freeze ram_dav_i 1
enabled
check_all {o_cntr 0001 we_sb U we_sc U re_oqueue 0 sorter_wa 01100001 re_hit 1} "(data valid)"
force -deposit o_cntr 0110
enabled
check_all {o_cntr 0110 re_oqueue 1 sorter_wa 01100110} "(count 4L + 2 held)"
enabled
check_all {o_cntr 0000 we_sb 0 we_sc 0 re_oqueue 1} "(read out again)"
enabled
check_all {o_cntr 0000 re_oqueue 0}
# The read-out test asks for rst_cycle = '0' itself: 'X' or 'L' do not count.
force -deposit o_cntr 0110
foreach v {X L} {
    force -freeze rst_cycle $v
    enabled
    check_all {o_cntr 0110 re_oqueue 0} "(rst_cycle $v)"
}
noforce rst_cycle
enabled
check_all {o_cntr 0110 re_oqueue 1} "(rst_cycle 0)"
finish
