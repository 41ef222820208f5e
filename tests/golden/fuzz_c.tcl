# Random stimulus with deposits and forces on internal signals of the design and its
# cells, mostly clean levels on the ports and many changes on the clock edges.
array set ::fz {seed 4242 span 2000 meta 0.03 change 0.3 glitch 0.01 deposit 0.5
                noforce 0.02 inner 0.1 look 0.15}
source [file join [file dirname [info script]] fuzz_lib.tcl]
fuzz_run
