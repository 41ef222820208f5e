# The first clock periods after start-up. Initialisation gives each signal the value of
# its sources: the queue outputs wqueue_o, rqueue_o and oqueue_o have as their only source
# the out port dout of their FIFO, whose driver starts at 'U'; signals without a source
# keep their declared values. The first edges compute from those 'U's.
source [file join [file dirname [info script]] e2e_lib.tcl]

run 0 ns
check_all {wqueue_o UUUUUUUU rqueue_o UUUUUUU oqueue_o UUUUUUU} "(initialised from dout)"
check_all {ch_addr 000000 r_length 00 scan 0000} "(no source: declared)"
check_all {idle 1 idle_dl 1 rst_cycle 0 ddr_length UUUU we_sb U} "(before the first edge)"

start_bench
# Edge at 5 ns: rst_cycle = '0' and ddr_read_i = '0', so ddr_length <= "00" & wqueue_o(5 downto 4).
check_all {ddr_length 00UU wqueue_o UUUUUUUU} "(first edge)"

# Edge at 15 ns, strobe = '1': sorter_wa <= oqueue_o(3 downto 0) & o_cntr; we_sb <= not
# oqueue_o(4) and we_sc <= oqueue_o(4), both 'U'.
to 16
check_all {sorter_wa UUUU0000 we_sb U we_sc U ddr_length 00UU} "(first enabled edge)"

finish e2e_startup
