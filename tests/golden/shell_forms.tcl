# The shell's commands in many forms, good and bad, on the design's ports: each result
# or error message is printed with the time, and examine shows the values in every radix.
# Seeded random forms besides the tables, so that the cached paths, values and times of
# force, run and examine meet objects used again, with other targets and other widths.

proc try {args} {
    if {[catch {uplevel 1 $args} r]} {
        echo "[now] ERR {$args}: $r"
    } else {
        echo "[now] ok {$args}: $r"
    }
}

set vectors {hit_data hit_addr hit_rqst evt_data_in page_reg we_byte addr(3:0)
             {hit_data(35 downto 30)} hit_data(0) {evt_wp(22 downto 12)} w_data(31:31)}
set scalars {clk n_strobe reset run sel_mod ddr_gnt rd_ram}
set outputs {ddr_req ddr_w_we ddr_w_data hit_gnt evt_size idle strobe ddr_addr}

# run: times and units
foreach t {0 1 {1 fs} {1 ps} {2 ns} {1 us} {0 ns} 10ns {007 ns} {1 NS} {3 Ps} {1.5 ns}
           {-1 ns} {1 xs} {1 ns extra} {} {99999999999999999999 fs} {1e3 ns} {0x10 ns}
           { 5 ns} {5 ns }} {
    try run {*}$t
}
try run -all
try now

# force: values, sequences, options and their errors
force clk 0 0, 1 5 ns -repeat 10 ns
force n_strobe 1 0, 0 10 ns -repeat 20 ns
foreach {path value} {
    hit_rqst 0101 hit_rqst 010 hit_rqst 01010 hit_rqst UX01 hit_rqst ZWLH hit_rqst -0-1
    hit_rqst 0a01 hit_rqst "" hit_rqst {0 1 0 1} hit_addr 1 reset U reset 2 reset 'X'
    reset "'1'" clk H nosuch 1 hit_data(36) 1 hit_data(-1) 0 hit_data(3 downto 0) 1111
    hit_data(0 to 3) 1111 hit_data(3:0) XXXX hit_data(3:0) 11111 evt_data_in(7) L
    page_reg 16#7FF page_reg x"7FF" page_reg 11111111111 ddr_req 1 ddr_w_data 0 idle H
    /ddr_w_queue/reset 0 /ddr_w_queue/i_fifo/ena 1 /ddr_w_queue/i_fifo/addra 0000000000X
} {
    try force $path $value
    try run 1 ns
    try examine $path
}
foreach args {
    {hit_rqst 0000 0, 1111 2 ns, 0000 4 ns}
    {hit_rqst 0000 0, 1111 2 ns, 0000 1 ns}
    {hit_rqst 0000 0, 1111 2 ns -repeat 2 ns}
    {hit_rqst 0000 0, 1111 2 ns -repeat 3 ns -cancel 20 ns}
    {hit_rqst 0000 0, 1111}
    {hit_rqst 0000 -repeat 0 ns}
    {hit_rqst 0000 -cancel -1 ns}
    {hit_rqst 0000 -cancel}
    {-deposit hit_end 1X1X}
    {-freeze hit_end 0101}
    {-deposit -freeze hit_end 0000}
    {-bogus hit_end 0000}
    {hit_end}
    {}
    {-deposit ddr_req 1}
    {-deposit idle X}
    {hit_end 1111 1 fs, 0000 2 fs, 1111 3 fs -repeat 4 fs -cancel 40 fs}
    {reset 1 0, 0 1 ps, X 2 ps, H 3 ps, L 4 ps}
} {
    try force {*}$args
    try run 3 ns
    try examine hit_rqst hit_end reset ddr_req idle
}
try run 30 ns
foreach args {{hit_rqst} {hit_rqst hit_end} {*} {nosuch} {-x} {} {hit_data(3:0)} {idle}} {
    try noforce {*}$args
    try run 2 ns
    try examine hit_rqst hit_end hit_data idle
}

# examine: radixes and paths
force hit_data [string repeat 0 27]UX01ZWLH-
force evt_data_in 10000001
force hit_addr 111111
force we_byte 1000
run 1 ns
foreach r {binary hex unsigned signed octal {} HEX} {
    foreach p {hit_data evt_data_in hit_addr we_byte hit_data(7:0) hit_data(35:4) clk idle
               ddr_w_data evt_size nosuch hit_data(40)} {
        if {$r eq ""} { try examine $p } else { try examine -radix $r $p }
    }
}
try examine
try examine -radix
try examine -radix hex hit_addr we_byte hit_data
try find signals /ddr_w_queue/hit_*
try find instances */shfte
try find processes /ddr_w_queue/i_fifo/*
try find signals nosuch*
try find widgets *
try find signals
try help force
try help nosuch
try now extra

# seeded random forms: one value object or path object on many targets and widths
expr {srand(31337)}
set values {0 1 X U Z W L H - 0000 1111 01XU 000000 111111 10101010 UUUUUUUU 11111111111
            00000000000 0101 ZZZZ HHHH LLLL}
set times {{1 fs} {2 fs} {1 ps} {5 ns} {0 ns} {3 ns} {10 ns} {4999999 fs}}
set all [concat $vectors $scalars $outputs]
for {set i 0} {$i < 400} {incr i} {
    set p [lindex $all [expr {int(rand() * [llength $all])}]]
    set v [lindex $values [expr {int(rand() * [llength $values])}]]
    set t [lindex $times [expr {int(rand() * [llength $times])}]]
    switch [expr {int(rand() * 7)}] {
        0 { try force $p $v }
        1 { try force -deposit $p $v }
        2 { try noforce $p }
        3 { try examine $p }
        4 { try run {*}$t }
        5 { try force $p $v 0, $v {*}$t }
        6 { try run 0 }
    }
}
try run 100 ns
try examine -radix hex {*}$outputs
quit -code 0
