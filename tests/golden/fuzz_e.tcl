# Random stimulus with the bench's repeating clock and strobe forces: clock glitches that
# take the repeat up again in its phase, the same repeat given again, ports forced twice
# in one step.
array set ::fz {seed 5150 span 1500 meta 0.05 change 0.15 glitch 0.05 deposit 0.3
                noforce 0.02 inner 0.02 look 0.1 twice 0.2 bench 0.05}
source [file join [file dirname [info script]] fuzz_lib.tcl]
fuzz_run
