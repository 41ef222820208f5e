# The program ends with forces still pending (a freeze, a repeating clock, a step in the
# future): it exits with status 0 and frees them; a build with the leak checker finds
# nothing left over.
# Usage: ddr_w_queue e2e_exit.tcl PROGRAM
set prog [lindex $argv 0]
set ::env(ASAN_OPTIONS) detect_leaks=1
set cmds {force reset 1; force clk 0 0, 1 5ns -repeat 10ns; run 12 ns; force n_strobe 1 0, 0 1ms}
set status 0
if {[catch {exec $prog -do $cmds 2>@1} out opts]} {
    if {[lindex [dict get $opts -errorcode] 0] ne "CHILDSTATUS"} { error $out }
    set status [lindex [dict get $opts -errorcode] 2]
}
if {$status != 0 || [string match "*LeakSanitizer*" $out]} {
    puts "FAIL: exit status $status, output:\n$out"
    quit -code 1
}
puts "e2e_exit: ok"
