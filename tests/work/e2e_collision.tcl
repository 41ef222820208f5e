# A deliberate collision in the event-size memories: the reader watches the page that the
# writer is on (page_reg = evt_wp(22 downto 12) = 5) when an event's size is written, so
# both ports of each i_evt_size meet at address 5 on one clock edge. The reports are
# checked by e2e_reports.tcl; here the values around them.
source [file join [file dirname [info script]] e2e_lib.tcl]
start_bench
reset_cycle
force evt_wp [bin [expr {5 << 12}] 23]
force page_reg [bin 5 11]
force evt_end 1
force evt_we 1
for {set j 0} {$j < 16} {incr j} {
    force evt_data_in [bin [expr {0x80 + $j}] 8]
    enabled
}
force evt_we 0
force evt_end 0
at 1116 [list ddr_req 1 ddr_addr [bin 0x200000 23] wqueue_o 01111101 no_evt 1]
grant_edge 1135
at 1136 [list we_evt_size 1 evt_size_di [bin 0x10 16]]
# The write at 1155 ns succeeds; the read port shows its set/reset value, as no_evt = '1'.
at 1156 [list we_evt_size 0 evt_size [bin 0 32]]
# The writer moves on: page 5 reads the size once no_evt has fallen.
force evt_wp [bin [expr {6 << 12}] 23]
at 1176 [list no_evt 0 evt_size [bin 0 32]]
at 1196 [list evt_size [bin 0x10 32]]
finish e2e_collision
