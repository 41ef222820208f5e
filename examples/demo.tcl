# Demo: the write queue clocked through a reset with its strobe input held.
# Drives the top-level inputs, runs, examines a few signals and writes demo.vcd.
vcd file demo.vcd
vcd add -r /

force reset 1
force n_strobe 1
force run 0; force circular 0; force skip 0; force mem_test 0
force clk 0 0, 1 5ns -repeat 10ns

run 100 ns
force reset 0
run 200 ns

echo "time:      [now]"
foreach s {strobe idle rst_cycle ddr_req ddr_w_we} {
    echo [format "%-10s %s" $s: [examine $s]]
}
echo "lfsr:      [examine -radix hex lfsr]"
vcd close
echo "waveform written to demo.vcd"
