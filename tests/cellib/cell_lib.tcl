# Helpers of the cell test scripts: checks counted in ::fails, bit strings, a clock
# period, a word on i_a_buf's port A.

set ::fails 0
proc check {what got want} {
    if {$got ne $want} {
        puts "FAIL $what: got \{$got\}, want \{$want\}"
        incr ::fails
    }
}

# v as n bits, the leftmost first.
proc bits {v n} {
    set s ""
    for {set i [expr {$n - 1}]} {$i >= 0} {incr i -1} { append s [expr {($v >> $i) & 1}] }
    return $s
}

# One clock period: clk '1' for 5 ns, then '0' for 5 ns.
proc edge {} {
    force clk 1
    run 5 ns
    force clk 0
    run 5 ns
}

# Address a and data d on i_a_buf's port A, then 1 ns.
proc word {a d} {
    force a_buf_aa [bits $a 9]
    force a_buf_dia [bits $d 32]
    run 1 ns
}
