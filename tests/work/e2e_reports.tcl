# The reports of whole-design runs, as the program prints them: clean runs of hits,
# events and grants report only the one arithmetic warning of the FIFOs' first clock
# edge (their counters are still 'U' before the reset cycle); a run with a collision in
# the event-size memories reports it from both ports of both memories.
# Usage: ddr_w_queue e2e_reports.tcl PROGRAM
set prog [lindex $argv 0]
set dir [file dirname [info script]]
set fails 0

# Runs the program on a script; returns {exit-status output lines}.
proc run_script {script} {
    set status 0
    if {[catch {exec $::prog [file join $::dir $script] 2>@1} out opts]} {
        set code [lindex [dict get $opts -errorcode] 0]
        if {$code ne "CHILDSTATUS"} { error "$script: $out" }
        set status [lindex [dict get $opts -errorcode] 2]
    }
    list $status [split $out \n]
}

# The report lines (from "** " on, with the lines that follow up to the next one that is
# no continuation) and the script's own verdict line.
proc reports {lines} {
    set out {}
    set in 0
    foreach l $lines {
        if {[string match "\\*\\* *" $l]} {
            set in 1
        } elseif {!$in || [regexp {^e2e_\w+: } $l]} {
            set in 0
            continue
        }
        lappend out $l
        if {[string match "   Time: *" $l]} { set in 0 }
    }
    return $out
}

proc expect {what got want} {
    if {[list {*}$got] ne [list {*}$want]} {
        incr ::fails
        puts "FAIL $what:\n  got:\n    [join $got "\n    "]\n  want:\n    [join $want "\n    "]"
    }
}

set warning {
    "** Warning: There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es)."
    "   Time: 5 ns  Delta: 0  Process: /ddr_w_queue/i_wqueue/:64"
}

lassign [run_script e2e_flow.tcl] status lines
expect "flow status" $status 0
expect "flow verdict" [lsearch -inline -glob $lines "e2e_flow: * 0 failed"] [lindex $lines end]
expect "flow reports" [reports $lines] $warning

lassign [run_script e2e_traffic.tcl] status lines
expect "traffic status" $status 0
expect "traffic verdict" [lsearch -inline -glob $lines "e2e_traffic: * 0 failed"] [lindex $lines end]
expect "traffic reports" [reports $lines] $warning

set collision {}
foreach i {0 0 1 1} {
    lappend collision \
        "** Error:  Memory Collision Error on BLKMEM_S9_S9: /ddr_w_queue/g_evt_size($i)/i_evt_size at simulation time 1155 ns." \
        " A read was performed on address 005 (hex) of port B while a write was requested to the same address on Port A  The write will be successful however the read value is unknown until the next CLKB cycle  " \
        "   Time: 1155 ns  Delta: 1  Process: /ddr_w_queue/g_evt_size($i)/i_evt_size/:VITALBehavior"
}
lassign [run_script e2e_collision.tcl] status lines
expect "collision status" $status 0
expect "collision verdict" [lsearch -inline -glob $lines "e2e_collision: * 0 failed"] [lindex $lines end]
expect "collision reports" [reports $lines] [concat $warning $collision]

if {$fails} {
    puts "e2e_reports: $fails failed"
    quit -code 1
}
puts "e2e_reports: ok"
