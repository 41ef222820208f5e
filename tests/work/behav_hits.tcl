# Hit input: the arbiter's priorities, a 16-byte burst from each source, the FIFO read
# side that streams the filled half, and the DDR write request handshake.
source [file join [file dirname [info script]] behav_lib.tcl]
start_bench
reset_cycle
# The flag memories and the write queue's head are held by forces, so the queue entries
# do not depend on the cell models behind them.
force -freeze g_flag 100010
force -freeze wqueue_o 00110010

# Each source owns nine bits of hit_data: the byte and its ninth bit.
set lane(3) 100000011
set lane(2) 110100101
set lane(1) 011110000
set lane(0) 000001111
force hit_data $lane(3)$lane(2)$lane(1)$lane(0)
force hit_end 0100
force hit_addr 110110

# Priorities, with run = '0': idle stays '1', so the arbiter loads at every enabled edge
# and no burst starts. (vme_blt = '1' keeps the VME side from queueing writes.)
force run 0
force vme_blt 1
foreach {rqst gnt sel} {
    1000 1000 1100
    1111 1000 1100
    0110 0100 1011
    0111 0100 1011
    0011 0010 0101
    0010 0010 0101
    0001 0001 0010
    0000 0000 0010
    000H 000H 0010
} {
    force hit_rqst $rqst
    enabled
    check_all [list hit_gnt $gnt src_sel $sel idle 1 we_hit 0] "(requests $rqst)"
}
force hit_rqst 0000
force vme_blt 0
force run 1
enabled

# One burst from source k, starting in half h of the FIFO's port A space. The edges are
# counted from the granting edge (e = 0).
proc burst {k h} {
    global lane
    set gnt [string range [string repeat 0 [expr {3 - $k}]]1[string repeat 0 $k] 0 3]
    switch $k {
        3 { set sel 1100 }
        2 { set sel 1011 }
        1 { set sel 0101 }
        0 { set sel 0010 }
    }
    set hb [expr {1 - $h}]
    force hit_rqst $gnt
    enabled
    force hit_rqst 0000
    check_all [list hit_gnt $gnt src_sel $sel idle 0 idle_dl 1 we_hit 0] "(burst $k, e 0)"
    enabled
    set ends [string reverse [examine hit_end]]
    set flags [string index $lane($k) 0][string index $ends $k]
    check_all [list idle_dl 0 we_hit 0 hit_cntr ${h}0000 \
                   fifo_dia 0[string range $lane($k) 1 8] group_flag $flags$sel] "(burst $k, e 1)"
    enabled
    check_all [list we_hit 1 hit_cntr ${h}0000 fifo_aa 000000${h}0011] "(burst $k, e 2)"
    for {set m 1} {$m <= 16} {incr m} {
        enabled
        set c [expr {16 * $h + $m}]
        set cntr [bin [expr {$c % 32}] 5]
        # The byte numbered k in its group of four goes to offset 3 - k of the group.
        set aa 000000[string range $cntr 0 2][bin [expr {3 - ($c & 3)}] 2]
        check_all [list hit_cntr $cntr fifo_aa $aa] "(burst $k, count $m)"
        if {$m == 5} {
            # A disabled edge changes nothing but strobe.
            set before [list hit_cntr $cntr fifo_aa $aa we_hit 1 idle_dl 0 idle 0 hit_gnt $gnt \
                            src_sel $sel fifo_dia [examine fifo_dia] rp [examine rp] \
                            fifo_ab [examine fifo_ab] strobe 0]
            edges 1
            check_all [lreplace $before end end 1] "(disabled edge)"
        }
        switch $m {
            14 { check_all {hit_gnt 0000 idle 1 we_hit 1} "(burst $k, end seen)" }
            15 { check_all {idle_dl 1 we_hit 1 src_sel 0010} "(burst $k, e 17)" }
            16 { check we_hit 0 "(burst $k, e 18)" }
        }
    }
    # e = 19: the half is ready; the read side starts at its first word.
    enabled
    check_all [list hit_cntr ${hb}0000 rp 0${h}00 hit_b4 $hb en_out 1 en_out_dl 0] "(read, e 19)"
    set pending [list 0${h}01 000000${h}00 1 0 \
                      0${h}10 000000${h}01 1 1 \
                      0${h}11 000000${h}10 1 1 \
                      0${h}00 000000${h}11 0 1]
    foreach {rp ab en we} $pending {
        enabled
        check_all [list rp $rp fifo_ab $ab en_out $en ddr_w_we $we] "(read)"
    }
    # e = 23: the fourth word pushes an entry for the half into the write queue.
    check_all {we_wqueuep 1 wqueue_i 10110010} "(push: flags, length, entry number)"
    edges 1
    check we_wqueue 1 "(push at the disabled edge)"
    edges 1
    check_all [list rp 0${hb}00 en_out_dl 0 ddr_w_we 1 fifo_ab 000000${h}00 \
                   we_wqueuep 0 we_wqueue 0 rp_wqueue 0000] "(e 24)"
    edges 1
    check_all {w_req 1 rp_wqueue 1111} "(entry available)"
    # e = 25: the write wins the idle arbiter.
    edges 1
    check_all {ddr_w_we 0 mem_rqst 01 ddr_read_i 0 ddr_read 0 vme_read 0 ddr_req 0} "(request)"
    check a_buf_ab 000000010 "(entry number from the queue head)"
    edges 1
    check_all {mem_rqst 11 ddr_req 0 ddr_length 0011} "(one edge later)"
    edges 1
    check_all {mem_rqst 11 ddr_req 1} "(two edges later)"
    # The grant covers one enabled edge.
    force ddr_gnt 1 10ns, 0 20ns
    edges 1
    check_all {ddr_req 1 re_wqueue 0} "(waiting for the grant)"
    edges 1
    check_all {ddr_req 0 mem_rqst 00 re_wqueue 1 we_a_buf_b 1 re_rqueue 0 ec_ddr_addr 1} \
        "(granted)"
    edges 1
    check_all {re_wqueue 0 we_a_buf_b 0 w_req 0 ddr_req 0} "(after the grant)"
    edges 1
    check_all {mem_rqst 00 ddr_req 0} "(idle again)"
}

burst 2 0
burst 0 1
burst 3 0
burst 1 1

# Counters and arbiter from deposited states, one enabled edge each:
# (deposits, port forces) -> expected values.
foreach {deps ports expect} {
    {hit_cntr 11101 we_hit 0}             {}                {hit_cntr 10000}
    {hit_cntr 01111 we_hit 1}             {}                {hit_cntr 10000}
    {hit_cntr 11111 we_hit 1}             {}                {hit_cntr 00000}
    {evt_cntr 10110}                      {evt_we 0}        {evt_cntr 10000}
    {evt_cntr 10111}                      {evt_we 1}        {evt_cntr 11000 we_vme_evt 1}
    {idle 0 hit_gnt 0100 hit_cntr 00101}  {hit_rqst 1000}   {hit_gnt 0100 idle 0}
    {idle 0 hit_gnt 0100 hit_cntr 01101}  {hit_rqst 1000}   {hit_gnt 0000 idle 1}
    {idle 0 hit_gnt 0010 hit_cntr 00000}  {hit_rqst 0000 run 0} {hit_gnt 0010 idle 1}
} {
    foreach {sig v} $deps { force -deposit $sig $v }
    foreach {sig v} $ports { force $sig $v }
    enabled
    check_all $expect "(from $deps $ports)"
}
finish
