# Random stimulus on the cells' own pins besides the ports: block-memory clocks, enables
# and meeting addresses, shift-register and distributed-memory clocks and enables, some
# as value sequences of a few fs; deposits on the design's own signals; ports forced
# twice in one step; a start with every clock and enable at metavalues.
array set ::fz {seed 9090 span 2000 meta 0.05 change 0.15 glitch 0.05 deposit 0.3
                noforce 0.02 inner 0.02 look 0.1 cells 0.25 twice 0.2 top 0.1 dirty 40}
source [file join [file dirname [info script]] fuzz_lib.tcl]
fuzz_run
