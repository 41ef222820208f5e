# Random stimulus thick with metavalues and weak levels, on the data, the controls and
# the clock and strobe edges.
array set ::fz {seed 7734 span 2000 meta 0.2 change 0.2 glitch 0.2 deposit 0.4
                noforce 0.03 inner 0.02 look 0.1}
source [file join [file dirname [info script]] fuzz_lib.tcl]
fuzz_run
