# Long mixed traffic through the whole design: hit requests from every source in a
# changing pattern, events with and without their end flag, the DDR side granting every
# request at the next enabled edge. Then the inputs fall quiet and the queue drains.
# Every half of the FIFO memory that is read out leaves four words on the DDR write
# port and one write request: the words counted with ddr_w_we are four per granted
# write, all of them binary. e2e_reports.tcl checks that the run reports nothing new.
source [file join [file dirname [info script]] e2e_lib.tcl]
start_bench
reset_cycle
traffic_inputs

set writes 0
set words 0
set events 0
for {set i 0} {$i < 30000} {incr i} {
    if {$i == 20000} {
        force hit_rqst 0000
        force evt_we 0
    }
    edges
    if {[at_enabled] && [examine ddr_w_we] eq "1"} {
        incr words
        if {![regexp {^[01]{36}$} [examine ddr_w_data]]} { check ddr_w_data "36 bits" }
    }
    if {[examine ddr_req] eq "1" && ![at_enabled]} {
        # the next rising edge is an enabled one: grant it
        force ddr_gnt 1 4ns, 0 12ns
        if {[examine ddr_read] eq "0"} { incr writes }
        if {[string range [examine wqueue_o] 4 7] eq "1101"} { incr events }
    }
}
incr ::checks
if {$writes < 500 || $events == 0 || $words != 4 * $writes} {
    incr ::fails
    puts "FAIL: $words words for $writes write grants ($events of them events)"
}
check_all {w_req 0 ddr_req 0 mem_rqst 00 en_out 0} "(drained)"
finish e2e_traffic
