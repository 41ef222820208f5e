# Seeded random stimulus for the whole design: every input port driven with random values
# that include all nine std_logic levels, clock and strobe glitches (metavalues and weak
# levels on the clock edges), control inputs at 'X', 'H', 'L', changes on a clock edge and
# 1 fs before or after one, freezes, deposits and noforce mid-run, the same value forced
# again, run 0, and examine of internal signals. Tcl's rand() is seeded, so a script gives
# the same stimulus on every run.
#
# A script sets the profile in ::fz, then calls fuzz_run:
#   seed     srand seed
#   span     length of the random part in ns (after a clean reset)
#   meta     chance of a metavalue per bit of a forced value
#   change   chance per step and port that the port gets a new value
#   glitch   chance that a clock or strobe level is a metavalue or a weak level
#   deposit  chance that a port force is a deposit
#   noforce  chance per step of a noforce of one port
#   inner    chance per step of a deposit or force on an internal signal
#   look     chance per step of examining internal signals
#   cells    chance per step of a force or deposit on an input pin of a cell (optional):
#            block-memory clocks, enables and addresses (often the same on both ports),
#            shift-register and distributed-memory clocks, enables and data
#   top      chance per step of a deposit on a signal of the design's top level that a
#            process drives (optional), examined at once and after run 0
#   dirty    ns of random levels everywhere before the clean start (optional): the cells
#            start up with clocks and enables at metavalues
#   bench    clk and n_strobe from repeating forces after the reset (optional); a glitch
#            forces clk and takes the repeat up again in its phase, or gives the same
#            repeat again
#   twice    chance per step of a port forced again in the same step (optional): another
#            value, a deposit over a freeze, an element over the whole, or the value
#            object of a port of the same width

set ::fs_per_ns 1000000
set ::half [expr {5 * $::fs_per_ns}]
set ::now_fs 0
set ::bench_on 0

# Input ports and their widths (0: a scalar).
set ::ports {
    reset 0 run 0 circular 0 skip 0 mem_test 0 evt_end 0 evt_we 0 ddr_gnt 0
    sb_rqst 0 sc_rqst 0 rfifo_afull 0 sel_mod 0 rd_ram 0 rd_rqst 0 vme_blt 0
    hit_data 36 hit_addr 6 hit_rqst 4 hit_end 4 evt_data_in 8 sb_addr 4 sc_addr 4
    w_data 32 evt_wp 23 page_reg 11 addr 23 we_byte 4
}
set ::metas {U X Z W L H -}

proc chance {p} { expr {rand() < $p} }
proc pick {list} { lindex $list [expr {int(rand() * [llength $list])}] }

proc bit {pmeta} {
    if {[chance $pmeta]} { return [pick $::metas] }
    expr {rand() < 0.5 ? 0 : 1}
}

# A random value of width w (0: scalar). Some vectors are one level throughout.
proc value {w pmeta} {
    if {$w == 0} { return [bit $pmeta] }
    if {[chance 0.05]} { return [string repeat [bit 0.5] $w] }
    set s ""
    for {set i 0} {$i < $w} {incr i} { append s [bit $pmeta] }
    # "-" and a letter reads as an option
    if {[string match {-[A-Za-z]*} $s]} { set s 0[string range $s 1 end] }
    return $s
}

proc runfs {dt} {
    run $dt fs
    incr ::now_fs $dt
}

proc note {args} { echo "[now]: [join $args]" }

# Clock and strobe at a multiple of 5 ns: clk rises at 5, 15, ... ns, n_strobe falls at
# 10, 30, ... and rises at 0, 20, ...; either level may be a glitch instead.
proc clock_point {} {
    if {[info exists ::fz(bench)] && $::bench_on} return
    set k [expr {$::now_fs / $::half}]
    set level [expr {$k % 2}]
    if {[chance $::fz(glitch)]} { set level [pick {X H L U Z W - X H L}] }
    force clk $level
    if {$k % 2 == 0} {
        set s [expr {($k / 2) % 2 == 0}]
        if {[chance $::fz(glitch)]} { set s [pick {X H L U Z W -}] }
        force n_strobe $s
    }
}

# Control inputs that keep the design working most of the time, with their usual level.
array set ::usual {reset 0 run 1 sel_mod 1 mem_test 0 skip 0 rd_ram 0 rd_rqst 0 vme_blt 0}

proc drive_port {p w} {
    set v [value $w $::fz(meta)]
    if {[info exists ::usual($p)] && [chance 0.97]} { set v $::usual($p) }
    if {[info exists ::last($p)] && [chance 0.15]} { set v $::last($p) }
    set ::last($p) $v
    if {$w > 1 && [chance 0.05]} {
        # one element or a slice of the vector
        set i [expr {int(rand() * $w)}]
        if {[chance 0.5]} {
            force $p\($i\) [bit $::fz(meta)]
        } else {
            set j [expr {int(rand() * ($i + 1))}]
            force "$p\($i downto $j\)" [value [expr {$i - $j + 1}] $::fz(meta)]
        }
    } elseif {[chance 0.03]} {
        # a value sequence within the next few ns, some with a repeat
        set t1 [expr {1 + int(rand() * 3 * $::fs_per_ns)}]
        set t2 [expr {$t1 + 1 + int(rand() * 2)}]
        set seq [list $v 0, [value $w $::fz(meta)] $t1 fs, [value $w $::fz(meta)] $t2 fs]
        if {[chance 0.5]} {
            force $p {*}$seq -repeat [expr {$t2 + 1 + int(rand() * 4 * $::fs_per_ns)}] fs \
                -cancel [expr {$t2 + 20 * $::fs_per_ns}] fs
        } else {
            force $p {*}$seq
        }
    } elseif {[chance $::fz(deposit)]} {
        force -deposit $p $v
    } else {
        force $p $v
    }
}

proc step_actions {} {
    foreach {p w} $::ports {
        if {[chance $::fz(change)]} { drive_port $p $w }
    }
    if {[chance $::fz(noforce)]} {
        set p [pick [dict keys $::ports]]
        noforce $p
        unset -nocomplain ::last($p)
    }
    if {[chance $::fz(inner)]} {
        set s [pick $::logic]
        set w [llength [split [examine $s] ""]]
        set v [value [expr {$w == 1 ? 0 : $w}] $::fz(meta)]
        if {[chance 0.5]} {
            force -deposit $s $v
        } else {
            force $s $v
            lappend ::held $s
        }
    }
    if {[info exists ::fz(cells)] && [chance $::fz(cells)]} { drive_pin }
    if {[info exists ::fz(bench)] && [chance $::fz(bench)]} { bench_glitch }
    if {[info exists ::fz(twice)] && [chance $::fz(twice)]} { drive_twice }
    if {[info exists ::fz(top)] && [chance $::fz(top)]} {
        set s [pick $::toplogic]
        set w [llength [split [examine $s] ""]]
        force -deposit $s [value [expr {$w == 1 ? 0 : $w}] $::fz(meta)]
        run 0
        note $s = [examine $s]
    }
    if {[info exists ::held] && [llength $::held] && [chance 0.2]} {
        noforce [lindex $::held 0]
        set ::held [lrange $::held 1 end]
    }
    if {[chance $::fz(look)]} {
        set names {}
        for {set i 0} {$i < 3} {incr i} { lappend names [pick $::inner] }
        note {*}[lmap n $names v [examine {*}$names] {string cat $n = $v}]
    }
    if {[chance 0.05]} { run 0 }
    # the DDR side grants a request now and then
    if {[examine ddr_req] eq "1" && [chance 0.3]} {
        force ddr_gnt 1 0, 0 [expr {4 + int(rand() * 12)}] ns
    }
}

# The clock's repeating force taken up at the current phase.
proc clock_repeat {} {
    set period [expr {2 * $::half}]
    set p [expr {$::now_fs % $period}]
    if {$p == 0} {
        force clk 0 0, 1 5 ns -repeat 10 ns
    } elseif {$p < $::half} {
        force clk 0 0, 1 [expr {$::half - $p}] fs, 0 [expr {$period - $p}] fs -repeat 10 ns
    } elseif {$p == $::half} {
        force clk 1 0, 0 5 ns -repeat 10 ns
    } else {
        force clk 1 0, 0 [expr {$period - $p}] fs, 1 [expr {$period + $::half - $p}] fs -repeat 10 ns
    }
}

proc bench_glitch {} {
    if {[chance 0.3]} {
        clock_repeat
        return
    }
    force clk [pick {X H L Z U W -}]
    set w [expr {1 + int(rand() * 3)}]
    if {[chance 0.3]} { set w [expr {int(rand() * 2 * $::half)}] }
    if {$w > 0} { runfs $w }
    clock_repeat
}

proc drive_twice {} {
    set p [pick [dict keys $::ports]]
    set w [dict get $::ports $p]
    set n [expr {max($w, 1)}]
    switch [expr {int(rand() * 5)}] {
        0 {
            force $p [value $w $::fz(meta)]
            force $p [value $w $::fz(meta)]
        }
        1 {
            force $p [value $w $::fz(meta)]
            force -deposit $p [value $w $::fz(meta)]
        }
        2 {
            force -deposit $p [value $w $::fz(meta)]
            force $p [value $w $::fz(meta)]
            if {[chance 0.5]} { noforce $p }
        }
        3 {
            force $p [value $w $::fz(meta)]
            if {$w > 1} { force $p\([expr {int(rand() * $w)}]\) [bit $::fz(meta)] }
        }
        4 {
            # the value object of another port of the same width, then of this one
            foreach {q v} [array get ::last] {
                if {$q ne $p && [dict get $::ports $q] == $w} {
                    force $p $v
                    force $q $v
                    set ::last($p) $v
                    break
                }
            }
        }
    }
}

proc drive_pin {} {
    set s [pick $::pins]
    set w [llength [split [examine $s] ""]]
    if {[regexp {/addr[ab]$} $s] && [chance 0.7]} {
        # a few addresses only, so that the two ports meet
        set v [string range [pick {00000000000 00000000001 11111111111 0000000000X}] end-[expr {$w - 1}] end]
    } else {
        set v [value [expr {$w == 1 ? 0 : $w}] $::fz(meta)]
    }
    if {[chance 0.4]} {
        force -deposit $s $v
    } elseif {[chance 0.2]} {
        set t [expr {1 + int(rand() * 2 * $::fs_per_ns)}]
        force $s $v 0, [value [expr {$w == 1 ? 0 : $w}] $::fz(meta)] $t fs -cancel [expr {$t + 1}] fs
    } else {
        force $s $v
        lappend ::held $s
    }
}

# Time to the next stop: the next multiple of 5 ns, 1 fs before it, 1 fs, or any time
# up to it; now and then a clock glitch of a few fs between the points.
proc advance {} {
    set g [expr {($::now_fs / $::half + 1) * $::half}]
    set d [expr {$g - $::now_fs}]
    set r [expr {rand()}]
    if {$r < 0.45} {
        runfs $d
    } elseif {$r < 0.6 && $d > 1} {
        runfs [expr {$d - 1}]
    } elseif {$r < 0.7} {
        runfs 1
    } elseif {$r < 0.75 && $d > 10} {
        set keep [examine clk]
        force clk [pick {X H L Z U W -}]
        set w [expr {1 + int(rand() * 3)}]
        runfs $w
        force clk $keep
    } else {
        runfs [expr {1 + int(rand() * $d)}]
    }
    if {$::now_fs % $::half == 0} { clock_point }
}

proc fuzz_run {} {
    expr {srand($::fz(seed))}
    # internal signals of the design to examine and to deposit on
    set ::inner {}
    set ::logic {}
    set ::toplogic {}
    foreach s [find signals /ddr_w_queue/*] {
        lappend ::inner $s
        if {[regexp {^[UX01ZWLH-]+$} [examine $s]]} {
            lappend ::logic $s
            if {[string first / [string range $s 13 end]] < 0 && ![dict exists $::ports [string range $s 13 end]]} {
                lappend ::toplogic $s
            }
        }
    }
    set ::pins {}
    foreach c [find instances /ddr_w_queue/*] {
        foreach s [find signals $c/*] {
            if {[regexp {/(addr[ab]|clk[ab]|en[ab]|we[ab]|ssr[ab]|di[ab]|dip[ab]|ce|clk|d|wclk|we|a[0-3]|dpra[0-3])$} $s]} {
                lappend ::pins $s
            }
        }
    }
    if {[info exists ::fz(dirty)]} {
        set keep [array get ::fz]
        array set ::fz {meta 0.5 glitch 0.5 change 0.5}
        force clk [pick $::metas]
        force n_strobe [pick $::metas]
        while {$::now_fs < $::fz(dirty) * $::fs_per_ns || $::now_fs % (4 * $::half)} {
            step_actions
            advance
        }
        array set ::fz $keep
        note dirty [examine clk n_strobe reset]
        noforce *
        unset -nocomplain ::held
    }
    # clean start: everything '0', a reset over two enabled edges
    set t0 $::now_fs
    foreach {p w} $::ports {
        force $p [string repeat 0 [expr {max($w, 1)}]]
    }
    force run 1
    force sel_mod 1
    force reset 1
    force n_strobe 1
    force clk 0
    set end [expr {$t0 + 700 * $::fs_per_ns}]
    while {$::now_fs < $end} {
        set g [expr {($::now_fs / $::half + 1) * $::half}]
        runfs [expr {$g - $::now_fs}]
        clock_point_clean
        if {$::now_fs == $t0 + 45 * $::fs_per_ns} { force reset 0 }
    }
    if {[info exists ::fz(bench)]} {
        force n_strobe 1 0, 0 10 ns -repeat 20 ns
        clock_repeat
    }
    set ::bench_on 1
    note start [examine strobe idle]
    set end [expr {$::now_fs + $::fz(span) * $::fs_per_ns}]
    while {$::now_fs < $end} {
        step_actions
        advance
    }
    note end [examine strobe idle ddr_req ddr_w_we]
    quit -code 0
}

proc clock_point_clean {} {
    set k [expr {$::now_fs / $::half}]
    force clk [expr {$k % 2}]
    if {$k % 2 == 0} { force n_strobe [expr {($k / 2) % 2 == 0}] }
}
