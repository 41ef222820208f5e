# Memory test: the test address and the 32-bit linear-feedback pattern, their enable
# ec_lfsr, the pattern on port B, the paced queue writes and the read-data-valid window.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle
force run 0
force mem_test 1

# The first enabled edge arms ec_lfsr and writes the port A entry once.
enabled
check_all [list ec_lfsr 1 tst_addr [bin 0 32] lfsr [bin 0 32] we_a_buf_a 1 mem_test_dl 1 \
               a_buf_aa 000001110 a_buf_dia [bin 0 32] we_vme_evt 0 wqueue_i 00111110]
set seq {0 1 2 4 9 18 36 73 146}
for {set k 1} {$k <= 8} {incr k} {
    enabled
    check_all [list tst_addr [bin $k 32] lfsr [bin [lindex $seq $k] 32] ec_lfsr 1 \
                   we_a_buf_a 0 we_vme_evt 1] "(step $k)"
    # Port B takes the pattern from before the edge.
    check fifo_dib 0000[bin [lindex $seq [expr {$k - 1}]] 32] "(step $k)"
    if {$k == 5} {
        # A disabled edge does not step the pattern.
        edges 1
        check_all [list tst_addr [bin $k 32] lfsr [bin [lindex $seq $k] 32] ec_lfsr 1] "(disabled)"
    }
    if {$k == 3} {
        # tst_addr = 3 with a word written: a queue write at the next (disabled) edge.
        edges 1
        check we_wqueue 1 "(paced queue write)"
    } else {
        check we_wqueue 0 "(step $k)"
    }
}
# A half-full write queue stops the pattern one edge later.
force -freeze rp_wqueue 1000
enabled
check_all [list ec_lfsr 0 tst_addr [bin 9 32] lfsr [bin 292 32]] "(queue half full)"
enabled
check_all [list ec_lfsr 0 tst_addr [bin 9 32] lfsr [bin 292 32]] "(held)"
noforce rp_wqueue
enabled
check_all [list ec_lfsr 1 tst_addr [bin 9 32]]
# Leaving the test clears both at once.
force mem_test 0
enabled
check_all [list ec_lfsr 0 tst_addr [bin 0 32] lfsr [bin 0 32]]

# Read data valid in the memory test: one edge after a granted read, for sixteen
# enabled cycles counted by ram_cntr from 0000. (After a reset the direction is read.)
reset_cycle
force mem_test 1
check ddr_read_i 1
grant_enabled
check_all {start_ram_dav 1 ram_dav_i 0}
enabled
check_all {ram_dav_i 1 ram_cntr 0000 start_ram_dav 0}
edges 1
check ram_dav 1
for {set j 1} {$j <= 15} {incr j} {
    enabled
    check_all [list ram_dav_i 1 ram_cntr [bin $j 4]] "(valid $j)"
}
enabled
check_all {ram_dav_i 0 ram_cntr 0000} "(window closed)"
finish
