# Random stimulus with few metavalues: the design runs traffic between them.
array set ::fz {seed 1201 span 3000 meta 0.02 change 0.1 glitch 0.02 deposit 0.2
                noforce 0.01 inner 0.01 look 0.1}
source [file join [file dirname [info script]] fuzz_lib.tcl]
fuzz_run
