# Next-pointer arithmetic of the address table, event sizes and the VME read count, each
# case set up by forcing the table's read port and the queue head, then one edge.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle

# a_buf_dib is computed at every rising edge from the pointer a_buf_do of the entry at
# the queue head: (wqueue_o, vme_read, mem_test, a_buf_do) -> a_buf_dib.
proc ptr {v} { return [bin $v 32] }
set cases [list \
    "entry 13, page 11 wraps to 01"   00001101 0 0 0x007FFFFC [expr {1 << 21}] \
    "entry 13, page 01 wraps to 10"   00001101 0 0 0x003FFFFC [expr {1 << 22}] \
    "entry 13, page 10 wraps to 11"   00001101 0 0 0x005FFFFC [expr {3 << 21}] \
    "entry 13, page 00 stays"         00001101 0 0 0x001FFFFC 0 \
    "entry 13, step"                  00001101 0 0 0x00212344 0x00212348 \
    "entry 13, end flag"              01001101 0 0 [expr {(1 << 21) | (5 << 12) | 0x3FC}] \
                                                   [expr {(1 << 21) | (6 << 12)}] \
    "entry 13, end flag, last slot"   01001101 0 0 [expr {(2 << 21) | (0x1FF << 12) | 8}] \
                                                   [expr {3 << 21}] \
    "hit entry wraps in its window"   00000011 0 0 [expr {(0x2B << 17) | (0x7FFF << 2)}] \
                                                   [expr {0x2B << 17}] \
    "hit entry, end flag"             01000011 0 0 [expr {(3 << 17) | (0x12 << 9) | (0x55 << 2)}] \
                                                   [expr {(3 << 17) | (0x13 << 9)}] \
    "VME entry 14, step"              00001110 0 0 0x00000104 0x00000108 \
    "VME read: +16, bits 3..2 clear"  00001101 1 0 0x0012345C 0x00123460 \
    "memory test over all 23 bits"    01001101 1 1 0x007FFFFC 0 \
    "memory test step"                00000000 0 1 0x0000FFFC 0x00010000 \
]
foreach {what wq vr mt do dib} $cases {
    force -freeze wqueue_o $wq
    force -freeze vme_read $vr
    force mem_test $mt
    force -freeze a_buf_do [ptr $do]
    edges 1
    check a_buf_dib [ptr $dib] "($what)"
}
# The DDR address follows the pointer (bits 22..4 only while ec_ddr_addr = '1').
check ddr_addr [string range [ptr 0x0000FFFC] 9 end]
noforce vme_read
force mem_test 0

# Event sizes, at an enabled edge granting a write of entry 13:
# (end flag, a_buf_do(11 downto 2)) -> we_evt_size, evt_size_di.
force -freeze ddr_read_i 0
force -freeze a_buf_ab 000001101
foreach {flag steps we size} {
    1 3    1 4
    0 1023 1 1024
    0 5    1 1024
    1 0    1 1
} {
    force -freeze wqueue_o 0${flag}001101
    force -freeze a_buf_do [ptr [expr {$steps << 2}]]
    force ddr_gnt 1
    enabled
    check_all [list we_evt_size $we evt_size_di [bin [expr {$size << 4}] 16]] \
        "(flag $flag, steps $steps)"
}
# A size is written only with the grant.
force ddr_gnt 0
enabled
check we_evt_size 0 "(no grant)"
noforce ddr_read_i a_buf_ab

# VME read count: (vme_wc, vme_read, ddr_gnt, dec_vme_wc, a_buf_do(3)) -> vme_wc.
force rd_ram 1
foreach {wc vr gnt dec bit3 next} {
    01 1 1 0 0 11
    01 1 1 0 1 10
    10 1 1 1 1 11
    00 0 0 1 0 11
    11 0 0 1 0 10
    10 0 1 0 0 10
} {
    # between a disabled and an enabled edge: values the process reads at that edge
    if {[expr {(([now_ns] - 6) / 10) % 2}] == 1} { edges 1 }
    force -deposit vme_wc $wc
    force -freeze vme_read $vr
    force -deposit dec_vme_wc $dec
    force ddr_gnt $gnt
    force -freeze a_buf_do [ptr [expr {$bit3 << 3}]]
    edges 1
    check vme_wc $next "(vme_wc $wc, read $vr, grant $gnt, dec $dec, bit 3 $bit3)"
    force ddr_gnt 0
}
force rd_ram 0
enabled
check_all {vme_wc 00 dec_vme_wc 0 vme_r_req 0} "(rd_ram = '0')"
finish
