#!/usr/bin/env python3
"""Writes the straight-line golden scripts (tests/golden/straight_*.tcl), once.

A script in the form that stimulus generators and recorded sessions write: a line per
`force`, a `run` per clock period, observations as `echo "... [examine a] ..."`, the same
lines again and again, and lines that are nearly plain words (two blanks, a tab, a
trailing blank, `;` between commands, quoted and braced words, `$var` and `[...]`,
-radix forms, errors inside `catch`, paths in other spellings, a shell command redefined
by a proc half-way and restored later). Every line is a top-level command of the file.
Seeded: the same seed writes the same script.

    tests/golden/gen_straight.py            rewrite every straight_*.tcl
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# Input ports and widths (0: a scalar), as the design has them.
PORTS = {
    "reset": 0, "run": 0, "circular": 0, "skip": 0, "mem_test": 0, "evt_end": 0,
    "evt_we": 0, "ddr_gnt": 0, "sb_rqst": 0, "sc_rqst": 0, "rfifo_afull": 0,
    "sel_mod": 0, "rd_ram": 0, "rd_rqst": 0, "vme_blt": 0, "hit_data": 36,
    "hit_addr": 6, "hit_rqst": 4, "hit_end": 4, "evt_data_in": 8, "sb_addr": 4,
    "sc_addr": 4, "w_data": 32, "evt_wp": 23, "page_reg": 11, "addr": 23, "we_byte": 4,
}
# Traffic inputs that a period changes, and how often.
TRAFFIC = [("hit_data", 0.9), ("evt_data_in", 0.8), ("evt_we", 0.5), ("hit_rqst", 0.3),
           ("sb_rqst", 0.2), ("sc_rqst", 0.2), ("ddr_gnt", 0.3), ("hit_end", 0.1),
           ("hit_addr", 0.1), ("evt_end", 0.05)]
OBSERVED = ["clk", "reset", "hit_rqst", "hit_gnt", "hit_end", "hit_data", "evt_we",
            "evt_data_in", "ddr_req", "ddr_w_we", "ddr_w_data", "ddr_addr", "ddr_length",
            "sb_gnt", "sc_gnt", "evt_size", "idle", "strobe", "we_hit", "fifo_dia",
            "fifo_do", "evt_cntr", "hit_cntr", "rst_cycle", "group_flag",
            "i_fifo/ena", "i_fifo/addra"]
TOP = "/ddr_w_queue/"


def bits(r, w):
    return "".join(r.choice("01") for _ in range(w))


def spell(r, path):
    """The path of a port in one of its spellings: as is, absolute, in other cases."""
    k = r.random()
    if k < 0.55 or "/" in path:
        return path
    if k < 0.7:
        return TOP + path
    if k < 0.8:
        return path.upper()
    if k < 0.9:
        return path[0].upper() + path[1:]
    return "/DDR_W_Queue/" + path


def value_word(r, v):
    """A value as one word in one of its forms."""
    k = r.random()
    if k < 0.75:
        return v
    if k < 0.85:
        return '"%s"' % v
    return "{%s}" % v


def gap(r):
    """The blank between two words: mostly one blank, sometimes two or a tab."""
    k = r.random()
    return " " if k < 0.93 else "  " if k < 0.97 else "\t"


def force_line(r, path, v):
    k = r.random()
    if k < 0.8:
        line = "force" + gap(r) + spell(r, path) + gap(r) + value_word(r, v)
    elif k < 0.85:
        line = "force -deposit %s %s" % (spell(r, path), v)
    elif k < 0.9:
        line = "force -freeze %s %s" % (spell(r, path), v)
    elif k < 0.95:
        line = "force -- %s %s" % (spell(r, path), v)
    elif k < 0.97 or len(v) % 4:
        line = "set v %s; force %s $v" % (v, path)
        if len(v) == 4:
            line += "; force hit_end $v"
    else:
        line = "force %s 16#%X" % (spell(r, path), int(v, 2))
    return line + (" " if r.random() < 0.03 else "")


class Script:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.lines = []

    def add(self, *lines):
        self.lines.extend(lines)


def observations(r):
    """A fixed pool of observation lines, each used again and again."""
    pool = []
    for n in (6, 10, 16, 27):
        names = r.sample(OBSERVED, n)
        pool.append('echo "obs%d [now]%s"' % (n, "".join(" [examine %s]" % p for p in names)))
    pool.append('echo "hex [examine -radix hex hit_data] [examine -radix unsigned evt_data_in]'
                ' [examine -radix signed ddr_w_data] [examine -radix binary hit_rqst]"')
    pool.append('echo "elems [examine hit_data(0)] [examine {hit_data(35 downto 32)}]'
                ' [examine hit_data(7:4)] [examine HIT_DATA(3)] [examine /ddr_w_queue/Hit_Data(2)]"')
    pool.append("echo list [examine hit_rqst hit_gnt idle] [examine -- ddr_req] [examine -radix hex -- ddr_addr]")
    pool.append("echo gnt [examine hit_gnt] [examine HIT_GNT] [examine /ddr_w_queue/hit_gnt] [examine i_fifo/ena]")
    pool.append("set p hit_rqst; echo var [examine $p] [examine $p] [examine [string toupper $p]]")
    pool.append("echo [now]  two  blanks\t[examine idle]")
    return pool


ERRORS = [
    "catch {force nosuch 1} m; echo $m",
    "catch {force hit_rqst 01} m; echo $m",
    "catch {force -- clk} m; echo $m",
    "catch {force reset h} m; echo $m",
    "catch {examine hit_data(40)} m; echo $m",
    "catch {examine {hit_data(0 to 3)}} m; echo $m",
    "catch {examine -radix octal hit_data} m; echo $m",
    "catch {run -1 ns} m; echo $m",
    "catch {run 10 xs} m; echo $m",
    "catch {noforce nosuch} m; echo $m",
    "if {[catch {examine Nosuch} m]} { echo caught: $m }",
    "catch {force hit_rqst 0101 0, 1111 5 ns, 0000 2 ns} m; echo $m",
]

RUNS = ["run 10 ns"] * 12 + ["run 10ns", "run 10 NS", "run 10000 ps", "run 5 ns; run 5 ns",
                            "run 10 ns ", "run  10 ns", "run\t10 ns", "run 3 ns;run 7 ns",
                            "run {10 ns}", 'run "10 ns"', "run 10 ns ;# a period",
                            "run 10 ps; run 9990 ps", "run 9990 ps;run 10 ps", "run 1 ns;run 9 ns"]


def period(s, pool, k, obs, wrapped=False):
    r = s.r
    for port, p in TRAFFIC:
        if r.random() < p:
            s.add(force_line(r, port, bits(r, PORTS[port]) if PORTS[port] else r.choice("01")))
    if r.random() < 0.05:
        s.add("force evt_we [expr {%d %% 2}]" % k)
    if not wrapped and r.random() < 0.03:  # examine's own text as a value
        s.add(r.choice(["force hit_rqst [examine hit_end]", "force hit_end [examine hit_rqst]",
                        "force evt_data_in [examine evt_data_in]", "force evt_we [examine evt_we]"]))
    s.add(r.choice(RUNS))
    if obs and r.random() < 0.6:
        s.add(r.choice(pool))
    if r.random() < 0.04:
        s.add(r.choice(ERRORS))
    if r.random() < 0.03:
        s.add("examine hit_rqst", "now", "examine -radix hex hit_data")


def straight_a():
    s = Script(1601)
    r = s.r
    s.add("# Generated by tests/golden/gen_straight.py (seed 1601): a straight-line testbench,",
          "# each line a top-level command. Regenerate with that script, not by hand.",
          "vcd file straight_a.vcd",
          "vcd add clk hit_rqst hit_gnt ddr_req",
          "vcd add -r /ddr_w_queue/i_fifo",
          "force clk 0 0, 1 5 ns -repeat 10 ns",
          "force n_strobe 1 0, 0 10 ns -repeat 20 ns")
    for port, w in PORTS.items():
        s.add("force %s %s" % (port, "0" * w if w else "0"))
    s.add("force run 1", "force sel_mod 1", "force page_reg 00000000001", "force sb_addr 0101",
          "force sc_addr 1010", "force reset 1", "run 20 ns", "force reset 0", "run 680 ns")
    pool = observations(r)
    for line in pool:
        s.add(line)
    for k in range(260):
        period(s, pool, k, True)
    # examine and echo redefined by procs half-way, the same lines under them.
    s.add("rename examine ::shell_examine",
          'proc examine {args} { return "<[::shell_examine {*}$args]>" }',
          "rename echo ::shell_echo",
          "proc echo {args} { ::shell_echo proc: {*}$args }")
    for k in range(260, 330):
        period(s, pool, k, True, True)
    # force counted by a proc, then all three restored.
    s.add("set ::forces 0",
          "rename force ::shell_force",
          "proc force {args} { incr ::forces; ::shell_force {*}$args }")
    for k in range(330, 380):
        period(s, pool, k, True, True)
    s.add("rename force {}", "rename ::shell_force force", "echo forces counted: $::forces",
          "rename examine {}", "rename ::shell_examine examine",
          "rename echo {}", "rename ::shell_echo echo")
    for k in range(380, 600):
        period(s, pool, k, True)
    s.add("noforce hit_rqst", "run 10 ns", pool[0], "noforce *", "run 20 ns", pool[1], pool[2])
    # A line kept before that fails at last under a proc: the failing place is its line.
    s.add("examine ddr_req", "examine ddr_req",
          'proc examine {args} { error "examine is gone" }',
          "examine ddr_req",
          "echo not reached")
    return s.lines


def straight_b():
    """No observations in echo: the clock by hand, a line per edge, forces on both edges."""
    s = Script(1602)
    r = s.r
    s.add("# Generated by tests/golden/gen_straight.py (seed 1602): a straight-line testbench",
          "# that drives the clock by hand. Regenerate with that script, not by hand.",
          "force n_strobe 1 0, 0 10 ns -repeat 20 ns")
    for port, w in PORTS.items():
        s.add("force %s %s" % (port, "0" * w if w else "0"))
    s.add("force run 1", "force sel_mod 1", "force page_reg 00000000001", "force sb_addr 0011",
          "force sc_addr 1100", "force reset 1")
    for _ in range(2):
        s.add("force clk 0", "run 5 ns", "force clk 1", "run 5 ns")
    s.add("force reset 0")
    for _ in range(68):
        s.add("force clk 0", "run 5 ns", "force clk 1", "run 5 ns")
    for k in range(700):
        s.add("force clk 0" if r.random() < 0.9 else r.choice(["force clk L", "force CLK 0", "force -- clk 0"]))
        for port, p in TRAFFIC:
            if r.random() < p / 2:
                s.add(force_line(r, port, bits(r, PORTS[port]) if PORTS[port] else r.choice("01")))
        s.add("run 5 ns")
        s.add("force clk 1" if r.random() < 0.95 else r.choice(["force clk H", "force /ddr_w_queue/clk 1"]))
        s.add("run 5 ns")
        if k % 50 == 49:
            s.add("echo [now] [examine ddr_req] [examine hit_gnt] [examine -radix hex ddr_w_data] [examine evt_cntr]")
        if r.random() < 0.02:
            s.add(r.choice(ERRORS))
    s.add("run 0 ns", "echo done [now]")
    return s.lines


def straight_c():
    """More path texts than the shell keeps at once: every element of three vectors in
    many spellings of its name, forced one a line, the whole list twice."""
    s = Script(1603)
    r = s.r
    s.add("# Generated by tests/golden/gen_straight.py (seed 1603): more distinct path texts",
          "# than the shell keeps at once, each forced twice. Regenerate with that script.",
          "force clk 0 0, 1 5 ns -repeat 10 ns")
    for port, w in PORTS.items():
        s.add("force %s %s" % (port, "0" * w if w else "0"))
    s.add("force run 1", "force reset 1", "run 20 ns", "force reset 0", "run 100 ns")
    paths = set()
    for name, w in (("hit_data", 36), ("w_data", 32), ("evt_wp", 23)):
        letters = [k for k, c in enumerate(name) if c.isalpha()]
        for mask in range(1 << len(letters)):
            spelt = "".join(c.upper() if k in letters and mask >> letters.index(k) & 1 else c
                            for k, c in enumerate(name))
            for i in range(w):
                paths.add("%s(%d)" % (spelt, i))
    paths = sorted(paths)
    r.shuffle(paths)
    paths = paths[:4400]
    body = []
    for k, p in enumerate(paths):
        body.append("force %s %s" % (p, r.choice("01")))
        if k % 40 == 39:
            body += ["run 1 ns", 'echo "[now] [examine -radix hex hit_data] [examine -radix hex w_data]'
                                 ' [examine -radix hex evt_wp]"']
    s.add(*body)
    s.add("echo second pass")
    s.add(*body)
    s.add("run 1 ns", 'echo "[examine hit_data] [examine w_data] [examine evt_wp]"')
    return s.lines


def straight_d():
    """Observation lines that come again and fail at last: the trace of a kept line."""
    s = Script(1604)
    r = s.r
    s.add("# Generated by tests/golden/gen_straight.py (seed 1604): observation lines kept and",
          "# failing at last inside their brackets. Regenerate with that script.",
          "force clk 0 0, 1 5 ns -repeat 10 ns")
    for port, w in PORTS.items():
        s.add("force %s %s" % (port, "0" * w if w else "0"))
    s.add("force run 1", "force reset 1", "run 20 ns", "force reset 0", "set n 1")
    pool = observations(r)[:4] + ['echo "ratio [expr {100 / $n}] [examine ddr_req]"',
                                  "if {$n == 0} {\n    echo [examine nosuch]\n}"]
    for k in range(120):
        period(s, pool, k, True)
        if k % 10 == 0:
            s.add(pool[4], pool[5])
    s.add("set n 0", 'catch {echo "ratio [expr {100 / $n}] [examine ddr_req]"} m; echo caught: $m', pool[5])
    return s.lines


def straight_e():
    """Lines of random forms (spellings, quoting, blanks, options, trailing ';' or a
    comment), a few of them drawn again and again, as a recorded session repeats them."""
    s = Script(1605)
    r = s.r
    sig = {"hit_rqst": 4, "hit_end": 4, "reset": 1, "evt_we": 1, "hit_data(3:0)": 4, "hit_data(3)": 1,
           "evt_data_in": 8, "i_fifo/ena": 1}
    odd = "#~%^&*()=+|<>?!@,.:'`"

    def spelt(p):
        if "(" in p or "/" in p:
            return r.choice([p, p, "/ddr_w_queue/" + p, p.upper()])
        return r.choice([p, p, p.upper(), TOP + p, "-- " + p])

    def q(w):
        k = r.random()
        return w if k < 0.7 else '"%s"' % w if k < 0.85 else "{%s}" % w

    def val(n):
        v = "".join(r.choice("01UXZWLH-01lhxz") for _ in range(n))
        return "0" + v[1:] if v[0] == "-" else v

    def line():
        k = r.random()
        p = r.choice(list(sig))
        if k < 0.3:
            ws = (["force"] + ([r.choice(["-deposit", "-freeze"])] if r.random() < 0.1 else [])
                  + [spelt(p), q(val(sig[p]))])
        elif k < 0.5:
            ws = (["examine"] + (["-radix", r.choice(["hex", "unsigned", "signed", "bin"])]
                                 if r.random() < 0.3 else []) + [spelt(p)])
        elif k < 0.6:
            ws = ["run"] + r.choice([["1", "ns"], ["1ns"], ["{1 ns}"], ["1000", "ps"], ['"1 ns"'], ["0"], ["1", "NS"]])
        elif k < 0.8:
            ws = ["echo"] + [q("".join(r.choice("abc01" + odd) for _ in range(r.randrange(1, 5))))
                             for _ in range(r.randrange(0, 4))]
            if r.random() < 0.5:
                ws.append("[examine %s]" % spelt(p))
        elif k < 0.9:
            ws = ["set", "x", q(val(4))]
        else:
            ws = ["noforce", spelt(p)]
        text = gap(r).join(ws)
        k = r.random()
        return (text + " " if k < 0.1 else text + ";" if k < 0.15 else
                text + "; echo [examine hit_rqst] $x" if k < 0.2 else text + " ;# a note" if k < 0.25 else text)

    s.add("# Generated by tests/golden/gen_straight.py (seed 1605): lines of random forms drawn",
          "# again and again. Regenerate with that script, not by hand.",
          "set x 0", "force clk 0 0, 1 5 ns -repeat 10 ns")
    for _ in range(25):
        pool = [line() for _ in range(10)]
        for _ in range(50):
            s.add(r.choice(pool))
            if r.random() < 0.3:
                s.add("run 1 ns")
            if r.random() < 0.2:
                s.add("echo [examine hit_rqst] [examine hit_end] [examine reset] [examine -radix hex evt_data_in] $x")
    s.add("echo end")
    return s.lines


def main():
    for name, lines in (("straight_a.tcl", straight_a()), ("straight_b.tcl", straight_b()),
                        ("straight_c.tcl", straight_c()), ("straight_d.tcl", straight_d()),
                        ("straight_e.tcl", straight_e())):
        with open(os.path.join(HERE, name), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
