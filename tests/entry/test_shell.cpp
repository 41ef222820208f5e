// The program run on Tcl scripts, as an engineer runs it: the fixture design under the
// real shell (and the real program where the design is not needed). Checks output,
// exit status and the VCD files written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

#include <map>
#include <set>
#include <regex>
#include <sstream>

#include "tests/support/files.h"

extern char** environ;

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

using test_support::readFile;

// Up to the first line's end: a batch error's message, before Tcl's trace.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }
using test_support::writeFile;

class Shell : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        char tmpl[] = "/tmp/tarn_shell_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // Runs the program in dir with args; stdin from the given text.
    Result runProgram(const char* exe, std::vector<std::string> args, const std::string& input = "") {
        std::string in = dir + "/stdin.txt", out = dir + "/stdout.txt", err = dir + "/stderr.txt";
        writeFile(in, input);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string cdExe = exe;
        std::vector<char*> argv{const_cast<char*>(exe)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string cwd = get_current_dir_name();
        EXPECT_EQ(chdir(dir.c_str()), 0);
        pid_t pid;
        int rc = posix_spawn(&pid, exe, &fa, nullptr, argv.data(), environ);
        EXPECT_EQ(chdir(cwd.c_str()), 0);
        posix_spawn_file_actions_destroy(&fa);
        Result r;
        if (rc != 0) return r;
        int ws = 0;
        waitpid(pid, &ws, 0);
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }
    Result script(const std::string& text, std::vector<std::string> before = {}) {
        writeFile(dir + "/t.tcl", text);
        before.push_back("t.tcl");
        return runProgram(SHELL_HOST, before);
    }
};

// Clocked fixture: reset for two edges, then count with d = 5A.
const char* kCount =
    "force rst 1; force en 0; force d 16#5A\n"
    "force clk 0 0, 1 5ns -repeat 10ns\n"
    "run 20 ns\n"
    "force rst 0; force en 1\n"
    "run 40 ns\n";

TEST_F(Shell, ForceRunExamine) {
    Result r = script(std::string(kCount) +
                      "echo [examine q] [examine -radix hex q] [examine -radix unsigned count]\n"
                      "echo [examine edges] [examine flags] [now]\n"
                      "echo [examine clk rst /cnt/en] [examine -radix hex D]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "01011010 5A 4\n6 10 60 ns\n0 0 1 5A\n");
}

TEST_F(Shell, RepeatingClockAndCancel) {
    Result r = script(
        "force clk 0 0, 1 5ns -repeat 10ns\n"
        "force rst 0; force en 1; force d 16#0\n"
        "run 1 us\n"
        "echo [examine edges] [now]\n"
        "force clk 0 0, 1 {5 ns} -repeat 10 ns -cancel 48 ns\n"
        "run 1 us\n"
        "echo [examine edges]\n"
        "run -all\n"
        "echo [examine edges] [examine clk]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "100 1 us\n105\n105 1\n");
}

TEST_F(Shell, RunForms) {
    Result r = script(
        "echo [now] [run 125 ns] [run 1.25ns] [run 2.5 us] [run] [run 7] [run 010 NS]\n"
        "set t [run 3 ps]; echo $t\n"
        "set u $t; append u !; echo $u $t [string length $t] [lindex $t 1] [expr {[lindex [run 1 Fs] 0] + 1}]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 fs 125 ns 126250 ps 2626250 ps 2726250 ps 2733250 ps 2743250 ps\n2743253 ps\n"
                     "2743253 ps! 2743253 ps 10 ps 2743253002\n");
}

// run's words from variables and procs: a time is read from the words a run is given.
TEST_F(Shell, RunWordsFromVariables) {
    Result r = script("proc r {n u} { run $n $u }\n"
                      "set t 5; run $t ns; incr t; run $t ns; echo [now]\n"
                      "r 2 ns; r 2 ps; r 2 ns; echo [now]\n"
                      "for {set i 0} {$i < 3} {incr i} { run 1 ns }; echo [now]\n"
                      "set u ns; run 1 $u; set u us; run 1 $u; echo [now]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "11 ns\n15002 ps\n18002 ps\n1019002 ps\n");
}

// Times are checked against TIME'HIGH where force and run add them to now: a time beyond
// it is an error of the command, and a run up to TIME'HIGH itself works.
TEST_F(Shell, TimesBeyondTimeHigh) {
    Result r = script(
        "run 1 ms\n"
        "echo [catch {force rst 1 0, 0 9223372036854775000 fs} m] $m\n"
        "echo [catch {force en 1 -cancel 9223372036854775807fs} m] $m\n"
        "run 1 ns\n"
        "echo [examine rst en]\n"
        "force clk 0 0, 1 5ns -repeat 9223372036854775807fs\n"
        "force rst 0; force en 1; force d 16#0\n"
        "echo [run 20 ns] [examine clk edges]\n"
        "echo [catch {run 9223372036854775000 fs} m] $m\n"
        "echo [now]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1 force: 9223372036854775 ps from 1 ms is beyond TIME'HIGH (9223372036854775807 fs)\n"
              "1 force: 9223372036854775807 fs from 1 ms is beyond TIME'HIGH (9223372036854775807 fs)\n"
              "U U\n"
              "1000021 ns 1 1\n"
              "1 run: 9223372036854775 ps from 1000021 ns is beyond TIME'HIGH (9223372036854775807 fs)\n"
              "1000021 ns\n");
    r = script(
        "echo [run 9223372036854775807 fs]\n"
        "echo [catch {run 1 fs} m] $m\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "9223372036854775807 fs\n1 run: 1 fs from 9223372036854775807 fs is beyond TIME'HIGH "
                     "(9223372036854775807 fs)\n");
    r = script(
        "run 9223372036854775000 fs\n"
        "echo [catch {run 1 ns} m] $m [now]\n");
    EXPECT_EQ(r.out, "1 run: 1 ns from 9223372036854775 ps is beyond TIME'HIGH (9223372036854775807 fs) "
                     "9223372036854775 ps\n");
}

// A force released before its -cancel time leaves nothing pending: run -all ends at the
// last activity, the release, not at the cancel time.
TEST_F(Shell, RunAllEndsAtTheLastActivity) {
    Result r = script(
        "force rst 0; force en 1; force d 16#0\n"
        "force clk 0 0, 1 5ns -repeat 10ns -cancel 1 ms\n"
        "run 100 ns\n"
        "noforce clk\n"
        "echo [run -all] [examine edges]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "100 ns 10\n");
}

TEST_F(Shell, FreezeHoldsAgainstDriverUntilNoforce) {
    Result r = script(std::string(kCount) +
                      "force -freeze qi 16#FF\n"
                      "run 30 ns\n"
                      "echo [examine -radix hex qi] [examine -radix hex q]\n"
                      "noforce qi\n"
                      "run 10 ns\n"
                      "echo [examine -radix hex qi q]\n"
                      "force -freeze qi 16#FF; force -freeze rst 1; run 10 ns\n"
                      "echo [examine -radix hex qi]\n"
                      "noforce *; run 10 ns\n"
                      "echo [examine -radix hex qi] [examine rst]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // After noforce * qi follows its driver again: the undriven rst keeps its 1 and
    // the next edge resets qi.
    EXPECT_EQ(r.out, "FF FF\n5A 5A\nFF\n00 1\n");
}

TEST_F(Shell, DepositLastsUntilNextDriverTransaction) {
    Result r = script(std::string(kCount) +
                      "force -deposit qi 16#FF\n"
                      "run 1 ns\n"
                      "echo [examine -radix hex qi q]\n"
                      "run 10 ns\n"
                      "echo [examine -radix hex qi q]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "FF FF\n5A 5A\n");
}

TEST_F(Shell, ForceAtTimeZeroTakesEffectInNextDelta) {
    Result r = script("force d 16#A5; run 0; echo [examine -radix hex d]\n"
                      "force -deposit en 1; run 0 ns; echo [examine en] [now]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "A5\n1 0 fs\n");
}

TEST_F(Shell, ElementsAndSlicesAsEngineersWriteThem) {
    Result r = script("force d 16#00; force d(3) 1; force {d(7 downto 6)} 11; force d(5:4) 01\n"
                      "run 0\n"
                      "echo [examine d] [examine d(3)] [examine {d(7 downto 4)}] [examine d(7:4) -radix hex]\n"
                      "echo [examine d -radix hex] [examine /CNT/D(0) d(6)] [examine -radix unsigned d(4:3)]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "11011000 1 1101 D\nD8 0 1 3\n");
    // A force on an element keeps the rest of an earlier force on the vector; noforce
    // of an element gives that element back to its driver (qi follows d = 5B).
    Result k = script("force rst 1; force en 0; force d 16#5B\n"
                      "force clk 0 0, 1 5ns -repeat 10ns\n"
                      "run 20 ns; force rst 0; force en 1; run 20 ns\n"
                      "force qi 16#FF; force qi(7) 0; run 1 ns; echo [examine -radix hex qi]\n"
                      "noforce qi(0); run 10 ns; echo [examine qi]\n"
                      "noforce {qi(7 downto 1)}; run 10 ns; echo [examine -radix hex qi]\n");
    EXPECT_EQ(k.status, 0) << k.err;
    EXPECT_EQ(k.out, "7F\n01111111\n5B\n");
}

// A straight-line script names the same signals in new objects on every line, in
// several spellings, with elements and slices, and with paths that are wrong.
TEST_F(Shell, StraightLineCommandsOfTheSamePaths) {
    Result r = script("echo [catch {examine d(9)} m] $m\n"
                      "force d 16#5A\n"
                      "run 0\n"
                      "echo [examine d] [examine d] [examine D] [examine /cnt/d] [examine d(3)]\n"
                      "echo [examine {d(3)}] [examine d(7:4)] [examine -radix hex d] [examine edges]\n"
                      "force d(3) 0\n"
                      "force {d(7 downto 6)} 11\n"
                      "run 0\n"
                      "echo [examine d] [examine d(3)] [examine d(7:4)]\n"
                      "echo [catch {examine d(9)} m] $m\n"
                      "echo [catch {force d(9) 1} m] $m\n"
                      "echo [catch {examine nosuch} m] $m\n"
                      "echo [catch {force d 1} m] $m\n"
                      "echo [catch {examine --} m] $m\n"
                      "echo [catch {examine -x} m] $m\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1 examine: index 9 is outside /cnt/d (7 downto 0)\n"
              "01011010 01011010 01011010 01011010 1\n"
              "1 0101 5A 0\n"
              "11010010 0 1101\n"
              "1 examine: index 9 is outside /cnt/d (7 downto 0)\n"
              "1 force: index 9 is outside /cnt/d (7 downto 0)\n"
              "1 examine: unknown signal \"nosuch\"\n"
              "1 force: value \"1\" has 1 element, not 8 for /cnt/d\n"
              "1 usage: examine ?-radix binary|hex|unsigned|signed? PATH...\n"
              "1 examine: unknown option \"-x\"\n");
}

// More distinct path texts than the session keeps (here thousands of spellings of d(2)):
// the kept paths are dropped, and a path object resolved before that is looked up again,
// not taken from what was dropped.
TEST_F(Shell, ManyPathTextsInOneSession) {
    Result r = script("set p d; set q {d(3)}\n"
                      "force d 16#5A; run 0\n"
                      "echo [examine $p] [examine $q]\n"
                      "for {set i 0} {$i < 5000} {incr i} { examine \"d([string repeat { } $i]2)\" }\n"
                      "force d 16#A5; run 0\n"
                      "echo [examine $p] [examine $q] [examine \"d([string repeat { } 10]2)\"]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "01011010 1\n10100101 0 1\n");
}

// A testbench forces from a proc in a loop: the same path and value objects come back
// on every call, with every value form and error of a single force.
TEST_F(Shell, ForcesRepeatedFromALoop) {
    Result r = script(
        "proc drive {path vals} {\n"
        "    set seen {}\n"
        "    foreach v $vals { force $path $v; run 1 ns; lappend seen [examine -radix hex $path] }\n"
        "    return $seen\n"
        "}\n"
        "echo [drive d {00000001 1000000x 16#A5 x\"3c\" 1111000Z 00000000}]\n"
        "echo [drive d(3) {1 0 h}] [examine d]\n"
        "echo [catch {drive d {00000011 0000000}} m] $m\n"
        "echo [catch {drive d {00000002}} m] $m\n"
        "echo [catch {drive d(3) {11}} m] $m\n"
        "echo [catch {drive d(9) {1}} m] $m\n"
        "set v 10; set p {d(3 downto 0)}; examine $p; force {d(3 downto 2)} $v\n"
        "echo [catch {force $p $v} m] $m\n"
        "set v 0101; foreach p {count {d(3 downto 0)} count} { force $p $v; run 1 ns; lappend seen [examine $p] }; echo $seen\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "01 1000000X A5 3C 1111000Z 00\n"
              "1 0 1 0000H000\n"
              "1 force: value \"0000000\" has 7 elements, not 8 for /cnt/d\n"
              "1 force: bad value '2' (elements: U X 0 1 Z W L H -) for /cnt/d\n"
              "1 force: value \"11\" has 2 elements, not 1 for /cnt/d(3)\n"
              "1 force: index 9 is outside /cnt/d (7 downto 0)\n"
              "1 force: value \"10\" has 2 elements, not 4 for /cnt/d(3 downto 0)\n"
              "0101 0101 0101\n");
}

// A force replaced or released before its first step was due never acts: the later
// force alone decides, from its own first step on.
TEST_F(Shell, ForceReplacedBeforeItActs) {
    Result r = script("force en 1; force en 0 0, 1 5 ns; run 2 ns; echo [examine en]\n"
                      "run 5 ns; echo [examine en]\n"
                      "force rst 1; noforce rst; run 1 ns; echo [examine rst]\n"
                      "force clk 0 0, 1 5ns -repeat 10ns; run 12 ns; force clk 0 0, 1 2ns -repeat 4ns\n"
                      "force rst 1; force en 0; force d 16#00; run 20 ns; echo [examine edges clk]\n"
                      "force qi 11111111; run 10 ns; echo [examine -radix hex qi]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The plain force freezes: the resets at the clock edges leave qi alone.
    EXPECT_EQ(r.out, "0\n1\nU\n6 0\nFF\n");
}

// A force on the same elements as the one force before it: the new one alone decides,
// whatever the old one was (due or acted, held in part, with steps still queued) and
// whatever the new one asks for (a later time, steps, -repeat, -cancel, -deposit).
TEST_F(Shell, ForceOfTheSameElementsAgain) {
    const struct {
        const char* script;
        const char* out;
    } cases[] = {
        {"force en 1; force en 0; run 0; echo [examine en]", "0"},
        {"noforce d; force d(3) 0; run 0; force d(4) 0; run 0; echo [examine d]", "01000010"},
        {"noforce d; force d(3) 0; run 0; force {d(3 downto 2)} 11; run 0; echo [examine d]", "01011110"},
        {"force d 16#FF; force d(0) 0; noforce d(0); run 0; force d 16#FF; run 0; echo [examine -radix hex d]",
         "FF"},
        {"force en 1; run 1 ns; force en 0 {5 ns}; run 2 ns; echo [examine en]; run 5 ns; echo [examine en]",
         "1\n0"},
        {"noforce clk; force en 1 0, 0 5 ns; run 1 ns; force en 1; run -all; echo [examine en] [now]", "1 61 ns"},
        {"force en 1 0, 0 5 ns -repeat 10 ns -cancel 1 us; run 1 ns; force en 1; run 20 ns; echo [examine en]",
         "1"},
        {"noforce clk; force en 1; run 1 ns; force en 1 -repeat 10 ns; echo [catch {run -all} m] $m",
         "1 run -all: the repeating force on /cnt/en never ends; give a time (run 1 us)"},
        {"force qi 16#FF; run 1 ns; force qi 16#00 -cancel 5 ns; run 2 ns; echo [examine -radix hex qi]; "
         "run 5 ns; echo [examine -radix hex qi]",
         "00\n5A"},
        {"force -deposit qi 16#FF; run 1 ns; force -deposit qi 16#0F; run 1 ns; echo [examine -radix hex qi]; "
         "run 10 ns; echo [examine -radix hex qi]",
         "0F\n5A"},
    };
    for (const auto& c : cases) {
        Result r = script(std::string(kCount) + c.script + "\n");
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.err;
        EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.script;
    }
}

TEST_F(Shell, ElementAndOptionErrors) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"examine d(8)", "examine: index 8 is outside /cnt/d (7 downto 0)"},
        {"examine {d(-1)}", "examine: index -1 is outside /cnt/d (7 downto 0)"},
        {"examine {d(0 to 3)}", "examine: slice (0 to 3) runs against /cnt/d (7 downto 0)"},
        {"examine {d(0 downto 3)}", "examine: slice (0 downto 3) of /cnt/d is empty"},
        {"examine d(x)", "examine: bad element \"(x)\" of /cnt/d: expected (N), (N downto M), (N to M) or (N:M)"},
        {"examine en(0)", "examine: /cnt/en is not a vector: it has no element \"(0)\""},
        {"examine nosuch(3)", "examine: unknown signal \"nosuch(3)\""},
        {"force d(3) 11", "force: value \"11\" has 2 elements, not 1 for /cnt/d(3)"},
        {"force {d(7 downto 4)} 1", "force: value \"1\" has 1 element, not 4 for /cnt/d(7 downto 4)"},
        {"examine -frob d", "examine: unknown option \"-frob\""},
        {"examine d -radix", "examine: -radix needs binary (bin), hex (hexadecimal), unsigned, or signed (decimal)"},
        {"examine d -radix octal",
         "examine: unknown radix \"octal\" (binary (bin), hex (hexadecimal), unsigned, or signed (decimal))"},
        // (N:M) runs as written, so it follows the rule of (N to M) and (N downto M)
        {"examine d(0:3)", "examine: slice (0:3) runs against /cnt/d (7 downto 0)"},
        {"force d(1:6) 000000", "force: slice (1:6) runs against /cnt/d (7 downto 0)"},
        {"force -freeze -deposit d 1", "force: -freeze and -deposit exclude each other; give one of them"},
        {"force d 1 -deposit -freeze", "force: -freeze and -deposit exclude each other; give one of them"},
        // "--" ends the options: an option name after it is refused, not read as a value
        {"force -- clk 0 0, 1 5ns -repeat 10ns",
         "force: option -repeat after \"--\", which ends the options; put it before \"--\""},
        {"force -- d 00000000 -deposit",
         "force: option -deposit after \"--\", which ends the options; put it before \"--\""},
        {"examine -- d -radix hex",
         "examine: option -radix after \"--\", which ends the options; put it before \"--\""},
        {"force -- clk", "force: missing value; usage: force ?-freeze|-deposit? PATH VALUE ?TIME? ?, VALUE "
                         "TIME ...? ?-repeat PERIOD? ?-cancel TIME?"},
        {"examine -- -d", "examine: unknown signal \"-d\""},
        {"noforce -- -all", "noforce: unknown signal \"-all\""},
        {"exit 4294967296", "exit: exit code 4294967296 is outside 0 to 255"},
        {"quit -code 99999999999999999999999", "quit: exit code 99999999999999999999999 is outside 0 to 255"},
        {"quit -code -4294967297", "quit: exit code -4294967297 is outside 0 to 255"},
        {"exit 1e3", "usage: exit ?N?"},
        {"force -frob d 1", "force: unknown option \"-frob\""},
        {"noforce -all", "noforce: unknown option \"-all\""},
        {"quit -code 256", "quit: exit code 256 is outside 0 to 255"},
        {"exit 300", "exit: exit code 300 is outside 0 to 255"},
        {"exit -1", "exit: exit code -1 is outside 0 to 255"},
        {"exit 1 2", "usage: exit ?N?"},
    };
    for (const auto& c : cases) {
        Result r = script(std::string("echo start\n") + c.line + "\necho never\n");
        EXPECT_EQ(r.status, 1) << c.line << "\n" << r.err;
        EXPECT_EQ(firstLine(r.err), std::string("** Error: t.tcl:2: ") + c.message + "\n") << c.line;
        EXPECT_EQ(r.out, "start\n") << c.line;
    }
}

// "--" before the path ends the options, so that a value may begin with '-' (a don't-care
// bit); after the path it is a value like any other.
TEST_F(Shell, DoubleDashEndsTheOptions) {
    Result r = script("force -- d -X01ZWLH; run 0; echo [examine d]\n"
                      "force -deposit -- d -1111111; run 0; echo [examine d]\n"
                      "force -- d -0000000 0, 11111111 2 ns; run 1 ns; echo [examine d]; run 1 ns; "
                      "echo [examine d]\n"
                      "force d(1:0) --; force d(3:2) -- 0, 10 1 ns; run 0; echo [examine d]; "
                      "run 1 ns; echo [examine d]\n"
                      "force d 00000000 -- ; run 0\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "-X01ZWLH\n-1111111\n-0000000\n11111111\n1111----\n111110--\n");
    EXPECT_NE(r.err.find("t.tcl:5: force: "), std::string::npos) << r.err;
    for (const char* bad : {"force d -X01ZWLH\n", "force d -- -X01ZWLH\n"}) {
        Result b = script(bad);
        EXPECT_EQ(firstLine(b.err), "** Error: t.tcl:1: force: unknown option \"-X01ZWLH\"\n") << bad;
    }
}

// The quick parse of "force PATH VALUE" gives what the general parse gives for the same
// words (here with -freeze, which takes the general way): the result, or the message.
TEST_F(Shell, QuickForceAgreesWithTheGeneralForm) {
    const std::vector<std::pair<std::string, std::string>> words = {
        {"d", "16#5A"},   {"d", "0101zz11"},   {"d", "-X01ZWLH"}, {"--", "d"},      {"--", "-1"},
        {"d(1:0)", "--"}, {"d(3)", "11"},      {"d", "--"},       {"nosuch", "1"},  {"-x", "1"},
        {"en", "h"},      {"edges", "5"},      {"d", "x\"3F\""},  {"{d(7 downto 4)}", "1010"},
        {"d", "'1'"},     {"clk", ","},        {"d", "0101 1"},
    };
    for (const auto& [path, value] : words) {
        std::string quick = "force " + path + " " + value;
        std::string general = "force -freeze " + path + " " + value;
        auto once = [&](const std::string& cmd) {
            Result r = script("set rc [catch {" + cmd + "} m]; run 0\n"
                              "echo $rc $m [examine d] [examine en] [examine edges]\n");
            return r.out + r.err;
        };
        EXPECT_EQ(once(quick), once(general)) << quick;
    }
}

TEST_F(Shell, OptionsAfterThePath) {
    Result r = script("force d 16#3C -deposit; force en 0 -freeze; run 0\n"
                      "echo [examine d -radix hex] [examine en d(2) -radix hex]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3C 0 1\n");
}

// The run -all guard follows the net: a force through another path or a noforce
// through another path ends the repeating force.
TEST_F(Shell, RunAllGuardFollowsTheNet) {
    Result a = script("force clk 0 0, 1 5ns -repeat 10ns\nforce /cnt/g(0)/u/clk 0\n"
                      "run -all; echo [now]\n");
    EXPECT_EQ(a.status, 0) << a.err;
    Result b = script("force clk 0 0, 1 5ns -repeat 10ns\nnoforce /cnt/g(1)/u/clk\n"
                      "run -all; echo [now]\n");
    EXPECT_EQ(b.status, 0) << b.err;
    Result c = script("force /cnt/g(1)/u/clk 0 0, 1 5ns -repeat 10ns\nforce clk 0\n"
                      "force d(2) 0 0, 1 5ns -repeat 10ns\nrun -all\n");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("run -all: the repeating force on /cnt/d(2) never ends"), std::string::npos)
        << c.err;
}

TEST_F(Shell, FindByGlob) {
    Result r = script(
        "echo [lsort [find signals q*]]\n"
        "echo [lsort [find instances *]]\n"
        "echo [llength [find processes /cnt/*]]\n"
        "echo [find signals /CNT/G(1)/U/Q]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "/cnt/q /cnt/qi\n"
              "/cnt/g(0)/u /cnt/g(1)/u\n"
              "4\n"
              "/cnt/g(1)/u/q\n");
}

TEST_F(Shell, FullTclIsAvailable) {
    Result r = script("proc twice {x} { expr {2 * $x} }\n"
                      "set acc {}\n"
                      "foreach v {1 2 3} { lappend acc [twice $v] }\n"
                      "echo $acc $argc\n"
                      "puts -nonewline a; echo b; puts c; run 1 ns; puts d\n");
    // script args after the script
    writeFile(dir + "/a.tcl", "echo $argv0 $argc [lindex $argv 1]\n");
    Result a = runProgram(SHELL_HOST, {"a.tcl", "x", "y"});
    EXPECT_EQ(r.out, "2 4 6 0\nab\nc\nd\n");
    EXPECT_EQ(a.out, "a.tcl 2 y\n");
}

// help prints its text in every mode, as echo does: in a script, in -do and at the
// prompt (where its empty result adds nothing).
TEST_F(Shell, HelpListsTheCommandsAndGivesTheirUsage) {
    Result r = script("help\necho [help force]\nhelp exit\nhelp nosuch\n");
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> names;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) names.push_back(l.substr(0, l.find(' ')));
    ASSERT_EQ(names.size(), 17u) << r.out;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12),
              (std::vector<std::string>{"run", "force", "noforce", "examine", "now", "find", "vcd",
                                        "echo", "help", "quit", "exit", "Tcl"}));
    EXPECT_EQ(r.out.substr(r.out.find("\nTcl")),
              "\nTcl commands (set, proc, foreach, expr, source, ...) work as well; help COMMAND for usage.\n"
              "usage: force ?-freeze|-deposit? PATH VALUE ?TIME? ?, VALUE TIME ...? ?-repeat PERIOD? "
              "?-cancel TIME?\nforces a signal, element or slice to a value sequence from the next run on\n"
              "\n"  // echo of help's empty result
              "usage: exit ?N?\nends the session with exit status N (0 to 255)\n");
    EXPECT_EQ(firstLine(r.err), "** Error: t.tcl:4: help: unknown command \"nosuch\"\n");
    const std::string once = "usage: now\nthe current simulation time\n";
    Result d = runProgram(SHELL_HOST, {"-do", "help now"});
    EXPECT_EQ(d.status, 0) << d.err;
    EXPECT_EQ(d.out, once);
    Result p = runProgram(SHELL_HOST, {}, "help now\n");
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out, once);  // printed once: the result is empty
}

// ---- exit status -------------------------------------------------------------------

TEST_F(Shell, ExitStatus) {
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> opts;
        int status;
        const char* outHas;
    } cases[] = {
        {"normal end", "echo hi\n", {}, 0, "hi"},
        {"quit code", "quit -code 7\necho never\n", {}, 7, ""},
        {"exit code", "exit 5\n", {}, 5, ""},
        {"quit in catch still quits", "catch {quit -code 4}\necho never\n", {}, 4, ""},
        {"quit in proc", "proc p {} { quit -code 6 }\np\necho never\n", {}, 6, ""},
        {"error report does not break by default",
         std::string(kCount) + "force d 16#EE; run 20 ns\necho [now]\n", {}, 0, "80 ns"},
        {"break at error", std::string(kCount) + "force d 16#EE; run 20 ns\necho [now]\n",
         {"-break", "error"}, 3, "Break at 65 ns"},
        {"a break ends the script", std::string(kCount) + "force d 16#EE; run 20 ns\nquit -code 9\n",
         {"-break", "warning"}, 3, "Break at"},
        {"a break in a proc ends the script",
         std::string(kCount) + "proc p {} { run 20 ns; echo never }\nforce d 16#EE; p\nfoo\n",
         {"-break", "note"}, 3, "Break at 65 ns\n"},
        {"catch takes a break",
         std::string(kCount) + "force d 16#EE\n"
                               "echo [catch {run 20 ns} m opts] $m [dict get $opts -errorcode]\n"
                               "run 5 ns; echo [now]\n",
         {"-break", "error"}, 0, "1 Break at 65 ns TARN BREAK break\n70 ns\n"},
        {"error stop", std::string(kCount) + "force d 16#CC; run 20 ns\necho [now]\n", {}, 3,
         "Stopped at 65 ns\n"},
        {"error stop code", std::string(kCount) + "force d 16#CC\n"
                            "catch {run 20 ns} m opts; echo [dict get $opts -errorcode]\n", {}, 0,
         "TARN BREAK stop\n"},
        {"break in -do skips the script", "echo script\n",
         {"-break", "error", "-do", std::string(kCount) + "force d 16#EE; run 20 ns"}, 3, "Break at 65 ns"},
        {"do before script", "echo script\n", {"-do", "echo do"}, 0, "do\nscript"},
        {"do quits before script", "echo script\n", {"-do", "quit -code 3"}, 3, ""},
    };
    for (const auto& c : cases) {
        Result r = script(c.script, c.opts);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.find("never"), std::string::npos) << c.name;
        EXPECT_EQ(r.out.find("script") != std::string::npos,
                  std::string(c.outHas).find("script") != std::string::npos)
            << c.name;
    }
}

// Runs the program on a pseudo-terminal: types each line after the prompt, then Ctrl-D
// at an empty prompt (when the lines did not end the session). The exit status.
int runOnTerminal(const char* exe, std::vector<std::string> args, const std::vector<std::string>& lines,
                  std::string& seen) {
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        std::vector<char*> argv{const_cast<char*>(exe)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe, argv.data());
        _exit(127);
    }
    size_t prompts = 0;
    // Until the n-th prompt is shown and the editor has the terminal (its own key mode, not
    // the terminal's line mode, which would take a Ctrl-D typed there as an empty read and
    // hand it to the editor later as a NUL byte), or the end.
    auto waitPrompt = [&](size_t n) {
        for (int i = 0; i < 1000; ++i) {
            size_t count = 0;
            for (size_t at = seen.find("% "); at != std::string::npos; at = seen.find("% ", at + 2)) ++count;
            termios mode{};
            if (count >= n && tcgetattr(master, &mode) == 0 && !(mode.c_lflag & ICANON)) return true;
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[512];
                ssize_t got = read(master, buf, sizeof buf);
                if (got <= 0) return false;
                seen.append(buf, static_cast<size_t>(got));
            }
        }
        return false;
    };
    std::vector<std::string> keys = lines;
    keys.push_back("\x04");
    for (const std::string& k : keys) {
        if (!waitPrompt(++prompts)) break;
        std::string typed = k == "\x04" ? k : k + "\r";
        if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) break;
    }
    int ws = 0;
    for (int i = 0; i < 3 && waitpid(pid, &ws, WNOHANG) == 0; ++i) waitPrompt(1000);  // 30 s at most
    if (waitpid(pid, &ws, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &ws, 0);
    }
    close(master);
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

// One rule at the prompt, piped or on a terminal: quit and exit without a code end as the
// end of input does, with the status of the last run that ended (3 when a break that no
// catch took stopped it, else 0); a code given is the status.
TEST_F(Shell, OneExitStatusRuleForQuitExitAndEndOfInput) {
    const std::string brk = "force clk 0 0, 1 5ns -repeat 10ns; force rst 0; force en 1; force d 16#EE; run 20 ns";
    const std::string good = "force d 16#00; run 20 ns";
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int status;
    } cases[] = {
        {"break, end of input", {brk}, 3},
        {"break, quit", {brk, "quit"}, 3},
        {"break, exit", {brk, "exit"}, 3},
        {"break, examine, quit", {brk, "examine q", "quit"}, 3},
        {"break, good run, end of input", {brk, good}, 0},
        {"break, good run, quit", {brk, good, "quit"}, 0},
        {"break, good run, exit", {brk, good, "exit"}, 0},
        {"break caught, quit", {"catch {" + brk + "}", "quit"}, 0},
        {"break, quit -code 0", {brk, "quit -code 0"}, 0},
        {"break, exit 255", {brk, "exit 255"}, 255},
        {"error, quit", {"examine nosuch", "quit"}, 0},
    };
    for (const auto& c : cases) {
        std::string input;
        for (const std::string& l : c.lines) input += l + "\n";
        Result r = runProgram(SHELL_HOST, {"-break", "error"}, input);
        EXPECT_EQ(r.status, c.status) << "pipe: " << c.name << "\n" << r.out << r.err;
        std::string seen;
        EXPECT_EQ(runOnTerminal(SHELL_HOST, {"-break", "error"}, c.lines, seen), c.status)
            << "terminal: " << c.name << "\n" << seen;
    }
}

// 255 is the highest status, and -break takes the highest severity by name.
TEST_F(Shell, HighestExitCodeAndBreakSeverityFailure) {
    for (const char* line : {"quit -code 255", "exit 255"}) {
        Result r = runProgram(SHELL_HOST, {"-break", "failure", "-do", std::string("echo a; ") + line + "; echo b"});
        EXPECT_EQ(r.status, 255) << line << r.err;
        EXPECT_EQ(r.out, "a\n") << line;
        EXPECT_EQ(r.err, "") << line;
    }
    // failure breaks only on a failure: an error report (d = EE) runs on.
    Result r = script(std::string(kCount) + "force d 16#EE; run 20 ns; echo [now]\n", {"-break", "failure"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("80 ns\n"), std::string::npos) << r.out;
}

TEST_F(Shell, BreakReportIsPrintedOnce) {
    Result r = script(std::string(kCount) + "force d 16#EE; run 20 ns\n", {"-break", "error"});
    EXPECT_EQ(r.status, 3);
    std::regex report(R"(\*\* Error: bad data\n\s+Time: 65 ns  Delta: \d+  Process: /cnt/:12\n)");
    EXPECT_TRUE(std::regex_search(r.out, report)) << r.out;
}

// ---- errors: one clear message, the right status, no crash ---------------------------

TEST_F(Shell, ErrorsInScripts) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"examine nosuch", "examine: unknown signal \"nosuch\""},
        {"force nosuch 1", "force: unknown signal \"nosuch\""},
        {"noforce nosuch", "noforce: unknown signal \"nosuch\""},
        {"force en Q", "force: bad value 'Q' (elements: U X 0 1 Z W L H -) for /cnt/en"},
        {"force d 0101", "force: value \"0101\" has 4 elements, not 8 for /cnt/d"},
        {"force d x\"1FF\"", "does not fit in 8 elements"},
        {"force clk 0 0, 1", "force: value \"1\" needs a time"},
        {"force clk 0 0, 1 20ns -repeat 10ns", "below the -repeat period"},
        {"force clk 0 5ns, 1 2ns", "must ascend"},
        {"force clk 0 -repeat", "-repeat needs a time"},
        {"force edges 1.5", "expected an integer"},
        {"run 10 parsecs", "run: bad time \"10 parsecs\": unknown unit \"parsecs\""},
        {"run -5 ns", "run: negative time \"-5 ns\""},
        {"run 99999999999999999 sec", "run: time \"99999999999999999 sec\" is too large"},
        {"run 10 nsec", "run: bad time \"10 nsec\": unknown unit \"nsec\""},
        {"run soon", "run: bad time \"soon\""},
        {"examine -radix octal q", "unknown radix \"octal\""},
        {"find cells *", "find: unknown kind \"cells\""},
        {"vcd file /nonexistent/dir/w.vcd", "vcd file: cannot open VCD file \"/nonexistent/dir/w.vcd\""},
        {"vcd add clk", "vcd add: no VCD file is open"},
        {"vcd frob", "vcd: unknown subcommand \"frob\""},
        {"frobnicate 1 2", "invalid command name \"frobnicate\""},
        {"quit -code x", "usage: quit ?-code N?"},
        {"run -all", "the repeating force on /cnt/clk never ends"},
        {"ech hi", "invalid command name \"ech\""},
        {"vcd flush", "vcd flush: no VCD file is open"},
        {"vcd close", "vcd close: no VCD file is open"},
        {"force en \\u00e4", "force: bad value '\xc3\xa4' (elements: U X 0 1 Z W L H -) for /cnt/en"},
        {"force d 0101\\u20ac011", "force: bad value '\xe2\x82\xac' (elements:"},
        {"vcd file v.vcd; vcd add nomatch*", "vcd add: no signal matches \"nomatch*\""},
    };
    for (const auto& c : cases) {
        Result r = script(std::string("force clk 0 0, 1 5ns -repeat 10ns\necho start\n") + c.line +
                          "\necho never\n");
        EXPECT_EQ(r.status, 1) << c.line << "\n" << r.err;
        std::string want = std::string("** Error: t.tcl:3: ") + c.message;
        EXPECT_EQ(r.err.rfind("** Error: t.tcl:3: ", 0), 0u) << c.line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << "\n" << r.err;
        const std::string first = r.err.substr(0, r.err.find('\n'));
        EXPECT_NE(first.find(c.message), std::string::npos) << c.line << "\n" << r.err;  // one line
        EXPECT_NE(r.err.find("\n    while executing\n"), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_EQ(r.out, "start\n") << c.line;
    }
}

TEST_F(Shell, MalformedCommandsAreRefusedWithAMessage) {
    Result r = script(
        "foreach c {\n"
        "  {force} {force clk} {force clk ,} {force clk 0 ,} {force clk 0 0,,1 5}\n"
        "  {force -deposit} {force clk 0 -cancel} {force clk 0 -repeat 0} {force clk 0 -cancel -1}\n"
        "  {force clk 0 -frob} {force edges abc} {force edges 99999999999} {force d 16#}\n"
        "  {force d x\"\"} {force d ''} {force /cnt/g(0)/u 1} {force d \"\"}\n"
        "  {examine} {examine -radix} {examine -radix hex} {examine /cnt/g(0)/u} {examine {}}\n"
        "  {noforce} {run 1 2 3} {run ns} {run -all -all} {run 1e400} {run 0x10}\n"
        "  {vcd} {vcd file} {vcd add} {vcd on} {vcd off} {vcd close now} {find} {find signals}\n"
        "  {now 1} {quit -code} {quit 1 2} {exit -code} {vcd file v.vcd; vcd add -r nosuch}\n"
        "  {vcd add -r} {vcd add nosuch}\n"
        "} {\n"
        "  if {![catch $c msg]} { echo \"accepted: $c\" } elseif {$msg eq \"\"} { echo \"no message: $c\" }\n"
        "}\n"
        "echo survived\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "survived\n");
}

// An error names the file and line of the command that failed (in a loop, a proc, a
// sourced file, -do), then Tcl's own trace follows on standard error.
TEST_F(Shell, ErrorsNameTheFailingCommandThenTclsTrace) {
    writeFile(dir + "/lib.tcl", "# lib\nproc check {} {\n  examine nosuch\n}\n");
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> opts;
        const char* first;  // the first line of standard error
        std::vector<std::string> trace;  // in it, in this order
    } cases[] = {
        {"top level", "set a 1\n\nexamine nosuch\n", {}, "** Error: t.tcl:3: examine: unknown signal \"nosuch\"",
         {"    while executing\n\"examine nosuch\"\n", "    (file \"t.tcl\" line 3)\n"}},
        {"in a loop", "set a 1\nforeach v {1 2} {\n  set b $v\n  if {$v == 2} { examine nosuch }\n}\n", {},
         "** Error: t.tcl:4: examine: unknown signal \"nosuch\"",
         {"while executing\n\"examine nosuch", "(\"foreach\" body line 3)", "(file \"t.tcl\" line 2)\n"}},
        {"in a proc of a sourced file", "source lib.tcl\nset x 1\n\ncheck\n", {},
         "** Error: lib.tcl:3: examine: unknown signal \"nosuch\"",
         {"(procedure \"check\" line 2)", "invoked from within\n\"check\"\n", "(file \"t.tcl\" line 4)\n"}},
        {"a proc called in if", "set a 1\n\nproc p {} {\n  examine nosuch\n}\nif {$a} {\n  p\n}\n", {},
         "** Error: t.tcl:4: examine: unknown signal \"nosuch\"", {"(procedure \"p\" line 2)", "invoked from within\n\"if {$a} {", "(file \"t.tcl\" line 6)"}},
        {"sourcing", "set x 1\nsource lib.tcl\nsource lib.tcl; check\n", {},
         "** Error: lib.tcl:3: examine: unknown signal \"nosuch\"", {"(file \"t.tcl\" line 3)\n"}},
        {"Tcl's own error in a proc", "proc p {} {\n  set y 1\n  expr {1/0}\n}\n\np\n", {},
         "** Error: t.tcl:3: divide by zero", {"(procedure \"p\" line 3)", "(file \"t.tcl\" line 6)\n"}},
        {"nested loops in a proc", "proc p {} {\n  foreach i {1 2} {\n    foreach j {1 2} {\n"
                                    "      set k $j\n      if {$i == 2} { frob }\n    }\n  }\n}\np\n", {},
         "** Error: t.tcl:5: invalid command name \"frob\"", {"(procedure \"p\" line 5)"}},
        {"-do", "echo never\n", {"-do", "echo a\nforeach i {1} {\n  frob\n}"},
         "** Error: -do:3: invalid command name \"frob\"", {"(\"foreach\" body line 2)"}},
        {"-do, top level", "echo never\n", {"-do", "echo a\nrun 10 parsecs"}, "** Error: -do:2: run: bad time "
         "\"10 parsecs\": unknown unit \"parsecs\" (fs, ps, ns, us, ms or sec)", {"while executing\n\"run 10 parsecs\""}},
        {"a proc of -do", "echo never\n", {"-do", "proc q {} {\n  frob\n}\nq"},
         "** Error: -do:2: invalid command name \"frob\"", {"(procedure \"q\" line 2)"}},
        {"a command made at run time", "set c {examine nosuch}\nproc r {} { uplevel 1 $::c }\n\nr\n", {},
         "** Error: t.tcl:2: examine: unknown signal \"nosuch\"", {"(\"uplevel\" body line 1)"}},
        // lines that come again run compiled: their lines stay right
        {"a line that comes again", "set n 0\nproc c {} { if {[incr ::n] == 4} { examine nosuch } }\nc\nc\nc\nc\n", {},
         "** Error: t.tcl:2: examine: unknown signal \"nosuch\"", {"invoked from within\n\"c\"\n    (file \"t.tcl\" line 6)"}},
        {"lines that come again", "set n 0\n"
                                      "foreach i {1 2} {\n  if {[incr ::n] == 5} { frob }\n}\n"
                                      "foreach i {1 2} {\n  if {[incr ::n] == 5} { frob }\n}\n"
                                      "foreach i {1 2} {\n  if {[incr ::n] == 5} { frob }\n}\n", {},
         "** Error: t.tcl:9: invalid command name \"frob\"", {"(\"foreach\" body line 2)", "(file \"t.tcl\" line 8)"}},
        // a line kept compiled that fails the next time: the trace as its text gives it,
        // every command around the failing one and the command's own line
        {"a kept line failing in a bracket", "set z 1\necho [expr {1/$z}]\nset z 0\necho [expr {1/$z}]\n", {},
         "** Error: t.tcl:4: divide by zero",
         {"\n    while executing\n\"expr {1/$z}\"\n    invoked from within\n\"echo [expr {1/$z}]\"\n"
          "    (file \"t.tcl\" line 4)\n"}},
        {"a kept if failing in its body",
         "set f 0\nif {$f} {\n  examine nosuch\n}\nset f 1\nif {$f} {\n  examine nosuch\n}\n", {},
         "** Error: t.tcl:7: examine: unknown signal \"nosuch\"",
         {"\n    while executing\n\"examine nosuch\"\n    invoked from within\n\"if {$f} {\n  examine nosuch\n}\"\n"
          "    (file \"t.tcl\" line 6)\n"}},
        {"a loop that comes again failing in its body",
         "set f 0\nwhile {1} { if {$f} { frob }; break }\nset f 1\nwhile {1} { if {$f} { frob }; break }\n", {},
         "** Error: t.tcl:4: invalid command name \"frob\"",
         {"\n    while executing\n\"frob \"\n    (\"while\" body line 1)\n    invoked from within\n"
          "\"while {1} { if {$f} { frob }; break }\"\n    (file \"t.tcl\" line 4)\n"}},
        {"a kept line whose error gives its own trace",
         "set f 0\necho [if {$f} {error boom myinfo}]\nset f 1\necho [if {$f} {error boom myinfo}]\n", {},
         "** Error: t.tcl:4: boom",
         {"\nmyinfo\n    invoked from within\n\"if {$f} {error boom myinfo}\"\n    invoked from within\n"
          "\"echo [if {$f} {error boom myinfo}]\"\n    (file \"t.tcl\" line 4)\n"}},
        {"an uncaught break names its run",
         std::string(kCount) + "proc p {} {\n  run 20 ns\n}\nforce d 16#EE; p\n", {"-break", "error"},
         "** Break: t.tcl:7: Break at 65 ns", {"\"run 20 ns\"\n    (procedure \"p\" line 2)"}},
    };
    for (const auto& c : cases) {
        Result r = script(c.script, c.opts);
        const int want = std::string(c.first).rfind("** Break", 0) == 0 ? 3 : 1;
        EXPECT_EQ(r.status, want) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first) << c.name << "\n" << r.err;
        size_t at = 0;
        for (const std::string& t : c.trace) {
            size_t hit = r.err.find(t, at);
            EXPECT_NE(hit, std::string::npos) << c.name << ": " << t << "\n" << r.err;
            if (hit != std::string::npos) at = hit + t.size();
        }
        EXPECT_EQ(r.out.find("never"), std::string::npos) << c.name;
    }
}

// examine of the same path again: the value of now, whether the signal changed or not;
// a text taken before stays as it was, and changing it changes no later examine.
TEST_F(Shell, ExamineAgainAfterChanges) {
    Result r = script("force d 16#5A; run 0\nset a [examine d]; append a x\necho [examine d(7:4)]\n"
                      "force d 16#5F; run 0\necho [examine d(7:4)] [examine d] $a\n"
                      "force d 16#AF; run 0\necho [examine d(7:4)] [examine d] [examine d]\n"
                      "set b [examine d]; append b y; echo $b [examine d]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0101\n0101 01011111 01011010x\n1010 10101111 10101111\n10101111y 10101111\n");
}

// echo prints its words with one blank between them and a newline, empty words too.
TEST_F(Shell, EchoPrintsItsWords) {
    Result r = script("echo a {} b\necho\necho {x  y} \"z\"\necho [string length [string repeat q 3000]]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a  b\n\nx  y z\n3000\n");
}

// Lines that are nearly plain words (two blanks, a blank at the end, a tab, seventeen
// words, a semicolon) read as Tcl reads them, each the first, second and third time;
// a shell command redefined by a proc is the proc from then on, on lines seen before
// as well; one path named by force and examine on lines of their own.
TEST_F(Shell, LinesOfNearlyPlainWords) {
    std::string text;
    auto thrice = [&](const std::string& l) { text += l + "\n" + l + "\n" + l + "\n"; };
    thrice("echo a  b");
    thrice("echo a b ");
    thrice("echo a\tb");
    thrice("echo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17");
    thrice("echo c;echo d");
    thrice("force d 16#5A");
    thrice("run 1 ns");
    thrice("examine d");
    text += "echo [examine d]\n";
    text += "echo e\necho e\nrename echo {}\nproc echo {args} { puts \"P:$args\" }\necho e\necho e\n";
    Result r = script(text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a b\na b\na b\na b\na b\na b\na b\na b\na b\n"
                     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n"
                     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n"
                     "c\nd\nc\nd\nc\nd\n01011010\ne\ne\nP:e\nP:e\n");
}

// More distinct second words than the batch text keeps shared: lines kept before the
// shared words are dropped still run with their own words, and a path word shared
// before and after resolves the same.
TEST_F(Shell, ManySecondWordsInOneScript) {
    std::string text = "force d 16#5A\nrun 0\n";
    std::string want;
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 5000; ++k) {
            text += "echo w" + std::to_string(k) + " " + std::to_string(round) + "\n";
            want += "w" + std::to_string(k) + " " + std::to_string(round) + "\n";
            if (k % 1000 == 0) {
                text += "examine d\nforce d 16#A5\nforce d 16#5A\n";
            }
        }
    text += "echo w1 0\nrun 0\necho [examine d]\n";
    want += "w1 0\n01011010\n";
    Result r = script(text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, want);
}

// The words of lines seen the first time, kept by a proc that replaced a shell command
// (in a list, a variable, its result): each keeps its own text.
TEST_F(Shell, WordsOfFirstSeenLinesKeptByAProc) {
    Result r = script("rename echo tarn_echo\n"
                      "proc echo {args} { lappend ::all [lindex $args 1]; set ::last [lindex $args 2]; return [lindex $args 1] }\n"
                      "echo x a1 b1\necho x a2 b2\necho x a3 b3\n"
                      "tarn_echo $::all $::last\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a1 a2 a3 b3\n");
}

// A failing command of plain words, seen the first time, the second and a later time:
// the same message, trace and line as any command.
TEST_F(Shell, PlainWordsFailAsAnyCommand) {
    const struct {
        const char* script;
        const char* err;
    } cases[] = {
        {"echo a\nexamine nosuch\n",
         "** Error: t.tcl:2: examine: unknown signal \"nosuch\"\n    while executing\n\"examine nosuch\"\n"
         "    (file \"t.tcl\" line 2)\n"},
        {"vcd file w.vcd\nvcd add clk\nrun 10 ns\nvcd add clk\n",
         "** Error: t.tcl:4: vcd add: dumping has begun; add signals before the first run\n    while executing\n"
         "\"vcd add clk\"\n    (file \"t.tcl\" line 4)\n"},
        {"vcd file w.vcd\nvcd add clk\nvcd add clk\nrun 10 ns\nvcd add clk\n",
         "** Error: t.tcl:5: vcd add: dumping has begun; add signals before the first run\n    while executing\n"
         "\"vcd add clk\"\n    (file \"t.tcl\" line 5)\n"},
        {"force clk 1\nforce clk 1\nforce clk 1\nforce clk 2\n",
         "** Error: t.tcl:4: force: bad value '2' (elements: U X 0 1 Z W L H -) for /cnt/clk\n    while executing\n"
         "\"force clk 2\"\n    (file \"t.tcl\" line 4)\n"},
    };
    for (const auto& c : cases) {
        Result r = script(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// A script file runs as source runs it: info script names it, ^Z ends it, return ends
// it, the commands before a syntax error run, and a proc may call one defined later.
TEST_F(Shell, ScriptFileRunsAsSourceRunsIt) {
    Result r = script("echo [info script]\nproc a {} { b }\nproc b {} { return B }\necho [a]\n"
                      "set n 0; foreach l {x y} { incr n }; echo $n\n"
                      "if {1} { return }\necho never\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "t.tcl\nB\n2\n");
    Result z = script("echo a\n\x1a echo never\n");
    EXPECT_EQ(z.status, 0) << z.err;
    EXPECT_EQ(z.out, "a\n");
    Result e = script("echo before\nset x {\necho never\n");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "before\n");
    EXPECT_EQ(firstLine(e.err), "** Error: t.tcl:2: missing close-brace\n");
    Result i = script("echo [info script]\n", {"-do", "echo \"<[info script]>\""});
    EXPECT_EQ(i.out, "<>\nt.tcl\n");
}

// The file's bytes as source reads them: line ends of "\r\n", a byte-order mark and
// UTF-8 text read as at the channel; plain ASCII the same way.
TEST_F(Shell, ScriptFileTextAsSourceReadsIt) {
    const struct {
        const char* text;
        const char* out;
    } cases[] = {
        {"set s {ab}\r\necho [string length \"a\r\nb\"] [string length \"c\rd\"]\r\n", "3 3\n"},
        {"\xEF\xBB\xBF" "echo bom\n", "bom\n"},
        {"echo [string length \"\xC3\xA9\"]\n", "1\n"},
        {"set s {a\tb}\necho [string length $s] [string length \"x\\ty\"]\n", "3 3\n"},
    };
    for (const auto& c : cases) {
        Result r = script(c.text);
        EXPECT_EQ(r.status, 0) << c.text << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
}

TEST_F(Shell, CommandLineErrors) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* errHas;
    } cases[] = {
        {{"nosuch.tcl"}, 1, "** Error: cannot read script \"nosuch.tcl\": No such file"},
        {{"-vcd", "/nonexistent/dir/w.vcd", "-do", "echo x"}, 1, "cannot open VCD file"},
        {{"-frob"}, 2, "unknown option \"-frob\""},
        {{"-break"}, 2, "option -break needs an argument"},
        {{"-break", "severe"}, 2, "unknown severity \"severe\""},
        {{"-vcd"}, 2, "option -vcd needs an argument"},
        {{"-do"}, 2, "option -do needs an argument"},
        {{"-vcd", "a.vcd", "-vcd", "b.vcd", "-do", "run 10 ns"}, 2, "option -vcd is given twice"},
        {{"-break", "error", "-break", "note"}, 2, "option -break is given twice"},
        {{"-do", "echo a", "-do", "echo b"}, 2, "option -do is given twice"},
        {{"-h", "--help"}, 2, "option --help is given twice"},
    };
    for (const auto& c : cases) {
        Result r = runProgram(SHELL_HOST, c.args);
        EXPECT_EQ(r.status, c.status) << c.errHas << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        if (c.status == 2) {
            EXPECT_NE(r.err.find("usage: "), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.out, "") << c.errHas;
    }
    EXPECT_NE(access((dir + "/a.vcd").c_str(), F_OK), 0);  // a bad command line writes nothing
    EXPECT_NE(access((dir + "/b.vcd").c_str(), F_OK), 0);
    Result h = runProgram(SHELL_HOST, {"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("usage: entry_shell_host [options] [script.tcl [args...]]"), std::string::npos)
        << h.out;
}

// ---- interactive -----------------------------------------------------------------------

TEST_F(Shell, InteractiveSessionGoesOnAfterErrors) {
    Result r = runProgram(SHELL_HOST, {},
                          "proc p {} {\n"
                          "  return 5\n"
                          "}\n"
                          "p\n"
                          "examine nosuch\n"
                          "force clk 1; run 10 ns\n"
                          "examine clk\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "5\n10 ns\n1\n");
    EXPECT_EQ(r.err, "** Error: examine: unknown signal \"nosuch\"\n");
    Result q = runProgram(SHELL_HOST, {}, "echo a\nquit -code 2\necho b\n");
    EXPECT_EQ(q.status, 2);
    EXPECT_EQ(q.out, "a\n");
    Result a = runProgram(SHELL_HOST, {}, "ech abbreviated\n");
    EXPECT_EQ(a.out, "abbreviated\n") << a.err;
    Result u = runProgram(SHELL_HOST, {}, "frob\n");
    EXPECT_EQ(u.status, 0);  // errors do not end an interactive session
    EXPECT_NE(u.err.find("invalid command name \"frob\""), std::string::npos) << u.err;
}

TEST_F(Shell, InteractiveInputWithEscapesAndNulBytes) {
    // An arrow key's escape sequence holds a bracket: dropped, it leaves no command
    // waiting for its close.
    Result e = runProgram(SHELL_HOST, {}, "echo a\x1b[Ab\x1bOD\necho [now]\n");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.out, "ab\n0 fs\n");
    Result n = runProgram(SHELL_HOST, {}, std::string("echo a\0; quit -code 5\necho c\n", 29));
    EXPECT_EQ(n.status, 0) << n.err;
    EXPECT_EQ(n.out, "c\n");
    EXPECT_EQ(n.err, "** Error: a NUL byte in the input line; the command is dropped\n");
}

// On a terminal: the line editor moves the cursor, recalls history and drops the typed
// line on Ctrl-C.
TEST_F(Shell, TerminalLineEditing) {
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        execl(SHELL_HOST, SHELL_HOST, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    auto waitFor = [&](const std::string& what) {
        for (int i = 0; i < 300 && seen.find(what) == std::string::npos; ++i) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[512];
                ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break;
                seen.append(buf, static_cast<size_t>(n));
            }
        }
        return seen.find(what) != std::string::npos;
    };
    auto type = [&](const std::string& keys) {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    };
    ASSERT_TRUE(waitFor("% ")) << seen;
    type("echo hel\x1b[D\x1b[DX\r");          // two left arrows, then an X
    EXPECT_TRUE(waitFor("hXel\r\n")) << seen;
    type("echo {half");
    EXPECT_TRUE(waitFor("{half")) << seen;
    type("\x03");                             // Ctrl-C drops the half-typed line
    type("\x1b[A\recho after\r");             // history: the first line again
    EXPECT_TRUE(waitFor("after\r\n")) << seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'X') >= 2, true) << seen;
    type("quit -code 7\r");
    int ws = 0;
    for (int i = 0; i < 300 && waitpid(pid, &ws, WNOHANG) == 0; ++i) {
        waitFor("\x01never");
    }
    if (waitpid(pid, &ws, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &ws, 0);
    }
    close(master);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 7) << seen;
    // never run: no output line "half" (the typed "{half" may be followed by a new line)
    EXPECT_EQ(seen.find("\nhalf\r\n"), std::string::npos) << seen;
}

// The shell host at a prompt on a pseudo-terminal: keys typed, the screen's bytes read.
struct Terminal {
    int master = -1;
    pid_t pid = -1;
    std::string seen;

    Terminal() {
        pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            setenv("TERM", "xterm", 1);
            execl(SHELL_HOST, SHELL_HOST, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }
    // Reads until what has been seen (from the given position) holds text; 3 s at most.
    bool waitFor(const std::string& text, size_t from = 0) {
        for (int i = 0; i < 300 && seen.find(text, from) == std::string::npos; ++i) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[512];
                ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break;
                seen.append(buf, static_cast<size_t>(n));
            }
        }
        return seen.find(text, from) != std::string::npos;
    }
    // Types keys, then waits for the prompt that follows.
    bool type(const std::string& keys, const std::string& prompt = "% ") {
        size_t from = seen.size();
        if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
        return prompt.empty() || waitFor(prompt, from);
    }
    int status() {
        int ws = 0;
        pid_t done = 0;
        for (int i = 0; i < 500 && (done = waitpid(pid, &ws, WNOHANG)) == 0; ++i) {
            waitFor("\x01never", seen.size());  // reads what comes; returns at once once closed
            usleep(10000);
        }
        if (done != pid) return -1;
        pid = -1;
        return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    }
};

// On a terminal: escape sequences the editor has no binding for are dropped whole, a
// NUL byte is refused with its line as from a pipe, Alt and a key keep the line, and
// lines end in one "\r\n".
TEST_F(Shell, TerminalInputKeepsTheLine) {
    Terminal t;
    ASSERT_GT(t.pid, 0);
    ASSERT_TRUE(t.waitFor("% ")) << t.seen;
    const struct {
        std::string keys;
        const char* shown;  // the output line that follows the command
    } cases[] = {
        {std::string("echo x\0y\r", 9), "\n** Error: a NUL byte in the input line; the command is dropped\r\n% "},
        {"echo a\x1b[15~b\r", "\nab\r\n% "},                       // F5
        {"echo c\x1b[1;31md\r", "\ncd\r\n% "},                     // a colour code
        {"echo e\x1bxf\x1bOPg\r", "\nefg\r\n% "},                  // Alt-x, F1
        {"echo hi\x1b[D\x1b[D\x1b[3~X\r", "\nXi\r\n% "},           // arrows and Delete still edit
        {"echo two words\x1b" "bX\r", "\ntwo Xwords\r\n% "},       // Alt-b still moves a word
        {"puts one; puts -nonewline two; puts {}\r", "\none\r\ntwo\r\n% "},
    };
    for (const auto& c : cases) {
        size_t from = t.seen.size();
        EXPECT_TRUE(t.type(c.keys)) << t.seen.substr(from);
        EXPECT_NE(t.seen.find(c.shown, from), std::string::npos) << c.keys << "\nseen: " << t.seen.substr(from);
    }
    EXPECT_EQ(t.seen.find("\n: "), std::string::npos) << t.seen;  // no command line of the editor
    EXPECT_EQ(t.seen.find("\r: "), std::string::npos) << t.seen;
    EXPECT_EQ(t.seen.find("\r\r\n"), std::string::npos) << t.seen;
    EXPECT_EQ(t.seen.find("\nxy\r\n"), std::string::npos) << t.seen;  // the NUL line never ran
    t.type("quit -code 4\r", "");
    EXPECT_EQ(t.status(), 4) << t.seen;
}

// After a Ctrl-C that the terminal echoes as "^C" during a run, and after Ctrl-D at a
// prompt, the next output begins a new line.
TEST_F(Shell, TerminalOutputAfterCtrlCAndCtrlDBeginsANewLine) {
    Terminal t;
    ASSERT_GT(t.pid, 0);
    ASSERT_TRUE(t.waitFor("% ")) << t.seen;
    t.type("force clk 0 0, 1 5ns -repeat 10ns; run 1000 sec\r", "");
    usleep(300000);
    size_t from = t.seen.size();
    EXPECT_TRUE(t.type("\x03")) << t.seen;
    EXPECT_TRUE(t.waitFor("^C\r\nBreak at ", from)) << t.seen.substr(from);
    from = t.seen.size();
    EXPECT_TRUE(t.type("echo {half\r", "> "));
    // A Ctrl-D typed before the editor has the terminal (while the prompt is shown) may be
    // taken by the terminal's own line mode: typed again until it ends the input.
    bool ended = false;
    for (int i = 0; i < 10 && !ended; ++i) {
        t.type("\x04", "");
        ended = t.waitFor("close-brace\r\n", from);
    }
    EXPECT_NE(t.seen.find("\n** Error: missing close-brace\r\n", from), std::string::npos) << t.seen.substr(from);
    EXPECT_EQ(t.seen.find("^D** Error", from), std::string::npos) << t.seen.substr(from);
    EXPECT_EQ(t.status(), 3) << t.seen;  // the break ended a run at the prompt
}

// ---- waveforms -------------------------------------------------------------------------

struct Vcd {
    struct Var {
        std::string type, scope, name, range;
        int width = 0;
    };
    std::map<std::string, std::vector<Var>> vars;  // by id code
    std::vector<std::string> scopes;                // "module cnt", "begin g(0)"
    bool definitionsEnded = false, dumpvarsAtStart = false;
    std::map<std::string, std::map<long long, std::string>> changes;  // id -> time -> last value
    std::map<std::string, std::map<long long, std::vector<std::string>>> lines;  // every value, in order
    std::vector<long long> stamps;
    std::string error;  // first structural fault

    // Value of the signal named by scope path at time t (last change at or before t).
    std::string at(const std::string& path, long long t) const {
        for (const auto& [id, vs] : vars)
            for (const Var& v : vs)
                if (v.scope + "/" + v.name == path) {
                    const auto& ch = changes.at(id);
                    auto it = ch.upper_bound(t);
                    if (it == ch.begin()) return "?";
                    return std::prev(it)->second;
                }
        return "none";
    }
    // The values written for the signal at time t outside $dumpvars, in file order.
    std::vector<std::string> linesAt(const std::string& path, long long t) const {
        for (const auto& [id, vs] : vars)
            for (const Var& v : vs)
                if (v.scope + "/" + v.name == path) {
                    auto l = lines.find(id);
                    if (l == lines.end()) return {};
                    auto at = l->second.find(t);
                    return at == l->second.end() ? std::vector<std::string>{} : at->second;
                }
        return {"none"};
    }
    const Var* find(const std::string& path) const {
        for (const auto& [id, vs] : vars)
            for (const Var& v : vs)
                if (v.scope + "/" + v.name == path) return &v;
        return nullptr;
    }
};

Vcd parseVcd(const std::string& text) {
    Vcd v;
    std::istringstream in(text);
    std::string tok;
    std::vector<std::string> scope;
    long long now = -1;
    bool inDump = false;
    std::map<std::string, long long> lastSeen;
    auto fault = [&](const std::string& e) {
        if (v.error.empty()) v.error = e;
    };
    auto change = [&](const std::string& id, const std::string& val) {
        if (!v.vars.count(id)) return fault("value for unknown id " + id);
        if (now < 0) return fault("value before any time");
        // A run that goes on at a time already written adds its changes under that stamp:
        // a later value at one time is the var's value from there; the same value again
        // says nothing.
        if (lastSeen.count(id) && lastSeen[id] == now && !inDump && v.changes[id][now] == val)
            return fault("value " + val + " of " + id + " again at " + std::to_string(now));
        lastSeen[id] = now;
        v.changes[id][now] = val;
        if (!inDump) v.lines[id][now].push_back(val);
    };
    while (in >> tok) {
        if (tok == "$scope") {
            std::string kind, name, end;
            in >> kind >> name >> end;
            scope.push_back(name);
            v.scopes.push_back(kind + " " + name);
        } else if (tok == "$upscope") {
            in >> tok;
            scope.pop_back();
        } else if (tok == "$var") {
            Vcd::Var var;
            std::string id;
            in >> var.type >> var.width >> id >> var.name;
            in >> tok;
            if (tok != "$end") {
                var.range = tok;
                in >> tok;
            }
            for (const std::string& s : scope) var.scope += "/" + s;
            v.vars[id].push_back(var);
        } else if (tok == "$enddefinitions") {
            in >> tok;
            v.definitionsEnded = true;
        } else if (tok == "$date" || tok == "$version" || tok == "$timescale" || tok == "$comment") {
            while (in >> tok && tok != "$end") {
            }
        } else if (tok == "$dumpvars") {
            if (now == 0 && v.changes.empty()) v.dumpvarsAtStart = true;
            inDump = true;
        } else if (tok == "$dumpon" || tok == "$dumpoff") {
            inDump = true;
        } else if (tok == "$end") {
            inDump = false;
        } else if (tok[0] == '#') {
            long long t = std::stoll(tok.substr(1));
            if (!v.stamps.empty() && t <= v.stamps.back()) fault("time stamps not ascending at " + tok);
            v.stamps.push_back(t);
            now = t;
        } else if (tok[0] == 'b' || tok[0] == 'B' || tok[0] == 'r') {
            std::string id;
            in >> id;
            change(id, tok.substr(1));
        } else {
            change(tok.substr(1), tok.substr(0, 1));
        }
    }
    if (!v.definitionsEnded) fault("no $enddefinitions");
    return v;
}

constexpr long long NS = 1000000;

TEST_F(Shell, VcdOfEverySignal) {
    Result r = script(std::string(kCount) + "force d ZZLLHH01; run 20 ns\n",
                      {"-vcd", "w.vcd"});
    ASSERT_EQ(r.status, 0) << r.err;
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    ASSERT_EQ(v.error, "");
    EXPECT_TRUE(v.dumpvarsAtStart);
    EXPECT_EQ(v.scopes, (std::vector<std::string>{"module cnt", "begin g(0)", "module u",
                                                  "begin g(1)", "module u"}));
    const Vcd::Var* d = v.find("/cnt/d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, "wire");
    EXPECT_EQ(d->width, 8);
    EXPECT_EQ(d->range, "[7:0]");
    const Vcd::Var* e = v.find("/cnt/edges");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, "integer");
    ASSERT_NE(v.find("/cnt/g(1)/u/q"), nullptr);
    EXPECT_EQ(v.find("/cnt/g(1)/u/q")->width, 1);
    EXPECT_EQ(v.at("/cnt/clk", 0), "0");
    EXPECT_EQ(v.at("/cnt/clk", 5 * NS), "1");
    EXPECT_EQ(v.at("/cnt/clk", 12 * NS), "0");
    EXPECT_EQ(v.at("/cnt/qi", 0), "xxxxxxxx");           // U before the first edge
    EXPECT_EQ(v.at("/cnt/qi", 5 * NS), "00000000");      // reset at the first edge
    EXPECT_EQ(v.at("/cnt/q", 30 * NS), "01011010");
    EXPECT_EQ(v.at("/cnt/d", 70 * NS), "zz001101");      // Z z, L 0, H 1
    EXPECT_EQ(v.at("/cnt/count", 60 * NS), "0100");
    EXPECT_EQ(v.at("/cnt/edges", 60 * NS), "110");
    EXPECT_EQ(v.stamps.back(), 80 * NS);                 // the file runs to the end time
    // A port sharing its actual's storage is one code under both names.
    std::string clkId;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs)
            if (var.scope == "/cnt" && var.name == "clk") clkId = id;
    ASSERT_FALSE(clkId.empty());
    EXPECT_EQ(v.vars[clkId].size(), 3u);  // /cnt/clk, both /cnt/g(i)/u/clk
}

// A run that goes on at the time the last one ended or stopped (run 0, a force or
// deposit at that time, a break) adds the changes of that time's later part under the stamp already written, after
// its earlier lines: a net that changed in the earlier part and changes again is written
// again, so the file's last value at each time is the simulation's.
TEST_F(Shell, VcdChangesOfATimeWrittenAlready) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        std::string script;
        const char* path;
        Lines lines;  // written at 10 ns
        const char* after;  // the value from 10 ns on
        Lines edges;  // rising clk edges counted at 10 ns
    } cases[] = {
        {"force, run 0, force", "force clk 0; run 10 ns; force clk 1; run 0 ns; force clk 0; run 5 ns\n",
         "/cnt/clk", {"1", "0"}, "0", {"1"}},
        {"deposits", "run 10 ns; force -deposit d 16#0F; run 0; force -deposit d 16#00; run 5 ns\n",
         "/cnt/d", {"00001111", "00000000"}, "00000000", {}},
        {"runs 0", "force clk 0; run 10 ns; force clk 1; run 0; force clk 0; run 0; force clk 1; run 0; "
                   "run 0; run 5 ns\n",
         "/cnt/clk", {"1", "0", "1"}, "1", {"1", "10"}},
        {"a break in mid-step, a force, a run",
         "force rst 0; force en 1; force d 16#EE; force clk 0; run 10 ns; force clk 1\n"
         "catch {run 5 ns}; force clk 0; run 5 ns\n",
         "/cnt/clk", {"1", "0"}, "0", {"1"}},
        {"forces that end where they began", "force clk 0; run 10 ns; force clk 1; force clk 0; run 5 ns\n",
         "/cnt/clk", {}, "0", {}},
    };
    for (const auto& c : cases) {
        Result r = script(c.script + "echo [examine " + c.path + "]\n", {"-break", "error", "-vcd", "w.vcd"});
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        Vcd v = parseVcd(readFile(dir + "/w.vcd"));
        EXPECT_EQ(v.error, "") << c.name;
        EXPECT_EQ(v.linesAt(c.path, 10 * NS), c.lines) << c.name;
        EXPECT_EQ(v.at(c.path, 10 * NS), c.after) << c.name;
        EXPECT_EQ(v.at(c.path, 15 * NS), c.after) << c.name;
        EXPECT_EQ(firstLine(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1)), std::string(c.after) + "\n")
            << c.name;  // examine agrees
        EXPECT_EQ(v.linesAt("/cnt/edges", 10 * NS), c.edges) << c.name;
        EXPECT_EQ(std::count(v.stamps.begin(), v.stamps.end(), 10 * NS), c.lines.empty() ? 0 : 1) << c.name;
    }
}

// A force again on the same elements is a new force: noforce * releases forces in the
// order they were given, and the waveform shows the released nets in that order.
TEST_F(Shell, ForceAgainMovesToTheEndOfTheForces) {
    Result r = script(std::string(kCount) +
                      "vcd file w.vcd; vcd add qi count\n"
                      "force count 1111; force qi 16#FF; run 1 ns; force count 0000; run 1 ns\n"
                      "noforce *; run 1 ns\n"
                      "force count 1111; force qi 16#FF; force count 0000; run 1 ns; vcd close\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(dir + "/w.vcd");
    Vcd v = parseVcd(text);
    ASSERT_EQ(v.error, "");
    EXPECT_EQ(v.at("/cnt/qi", 62 * NS), "01011010");
    EXPECT_EQ(v.at("/cnt/count", 61 * NS), "0000");
    std::string qi, count;
    for (const auto& [id, vs] : v.vars) (vs[0].name == "qi" ? qi : count) = id;
    const size_t at = text.find("\n#" + std::to_string(62 * NS) + "\n");
    ASSERT_NE(at, std::string::npos);
    const std::string step = text.substr(at, text.find('#', at + 2) - at);
    EXPECT_LT(step.find(" " + qi + "\n"), step.find(" " + count + "\n")) << step;
    EXPECT_NE(step.find(" " + count + "\n"), std::string::npos) << step;
    // A force given again before it acted acts after the forces given between.
    const size_t at2 = text.find("\n#" + std::to_string(63 * NS) + "\n");
    ASSERT_NE(at2, std::string::npos);
    const std::string step2 = text.substr(at2, text.find('#', at2 + 2) - at2);
    EXPECT_LT(step2.find(" " + qi + "\n"), step2.find(" " + count + "\n")) << step2;
    EXPECT_NE(step2.find(" " + count + "\n"), std::string::npos) << step2;
}

TEST_F(Shell, VcdCommands) {
    Result r = script("vcd file a.vcd\n"
                      "vcd add clk /cnt/q\n"
                      "vcd add -r /cnt/g(0)\n" +
                      std::string(kCount) +
                      "vcd off\n"
                      "run 20 ns\n"
                      "vcd on\n"
                      "run 10 ns\n"
                      "vcd flush\n"
                      "vcd add en\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vcd add: dumping has begun"), std::string::npos) << r.err;
    Vcd v = parseVcd(readFile(dir + "/a.vcd"));
    ASSERT_EQ(v.error, "");
    std::vector<std::string> names;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs) names.push_back(var.scope + "/" + var.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"/cnt/clk", "/cnt/g(0)/u/clk", "/cnt/g(0)/u/d",
                                               "/cnt/g(0)/u/q", "/cnt/q"}));
    EXPECT_EQ(v.at("/cnt/clk", 62 * NS), "x");   // dumping off
    EXPECT_EQ(v.at("/cnt/clk", 80 * NS), "0");   // dumping on again with current values
    EXPECT_EQ(v.at("/cnt/clk", 85 * NS), "1");
}

// "--" works the same in every command that takes a path.
TEST_F(Shell, DoubleDashBeforeAPathInEveryCommand) {
    Result r = script("force d 16#A5; run 0\n"
                      "echo [examine -- d] [examine -radix hex -- d d(3:0)] [examine -radix decimal -- d]\n"
                      "noforce -- d; force -- en 1; run 0; echo [examine en]; noforce -- *\n"
                      "vcd file w.vcd; echo [catch {vcd add d(3)} m] $m\n"
                      "vcd add -- d; run 1 ns; vcd close\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "10100101 A5 5 -91\n1\n"
                     "1 vcd add: d(3) is part of /cnt/d; vcd add takes whole signals\n");
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    EXPECT_EQ(v.error, "");
    EXPECT_NE(v.find("/cnt/d"), nullptr);
    EXPECT_EQ(v.vars.size(), 1u);
}

TEST_F(Shell, VcdAddTakesGlobPatterns) {
    Result r = script("vcd file g.vcd\nvcd add g(0)/* /cnt/q*\nrun 10 ns\n"
                      "vcd file h.vcd\nvcd add -r /*\nrun 10 ns\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto names = [](const Vcd& v) {
        std::vector<std::string> n;
        for (const auto& [id, vs] : v.vars)
            for (const auto& var : vs) n.push_back(var.scope + "/" + var.name);
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(parseVcd(readFile(dir + "/g.vcd"))),
              (std::vector<std::string>{"/cnt/g(0)/u/clk", "/cnt/g(0)/u/d", "/cnt/g(0)/u/q", "/cnt/q",
                                        "/cnt/qi"}));
    EXPECT_EQ(names(parseVcd(readFile(dir + "/h.vcd"))).size(), 15u);  // 9 of cnt, 3 of each flag
}

// vcd add of one signal in other spellings, as a straight-line script gives them (the
// same line again, upper case, absolute, after "--", twice in a line): dumped once.
TEST_F(Shell, VcdAddOfOneSignalInOtherSpellingsDumpsItOnce) {
    Result r = script("vcd file w.vcd\nvcd add clk\nvcd add CLK\nvcd add /cnt/clk\nvcd add -- clk\nvcd add clk\n"
                      "vcd add q q Q\nvcd add g(0)/u/q\nvcd add G(0)/U/Q\nvcd add g(0)/u/q\n" +
                      std::string(kCount) + "vcd close\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    ASSERT_EQ(v.error, "");
    std::vector<std::string> names;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs) names.push_back(var.scope + "/" + var.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"/cnt/clk", "/cnt/g(0)/u/q", "/cnt/q"}));
    EXPECT_EQ(v.at("/cnt/q", 30 * NS), "01011010");
}

// Every std_logic value of a vector as its VCD state: 0/L 0, 1/H 1, Z z, else x.
TEST_F(Shell, VcdVectorShowsEveryStdLogicValue) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UX01ZWLH", "xx01zx01"}, {"-1-0HLWZ", "x1x010xz"}, {"LLLLLLLL", "00000000"},
        {"ZZZZZZZZ", "zzzzzzzz"}, {"HUHUHUHU", "1x1x1x1x"}};
    std::string text = "vcd file w.vcd; vcd add d\n";
    for (const auto& c : cases) text += "force d " + c.first + "; run 1 ns\n";
    Result r = script(text + "vcd close\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    ASSERT_EQ(v.error, "");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(v.at("/cnt/d", static_cast<long long>(i) * NS), cases[i].second) << cases[i].first;
}

// Time stamps of every length, across the points where their upper digits change.
TEST_F(Shell, VcdTimeStampsOfEveryLength) {
    const std::vector<long long> times = {7, 99999999, 100000000, 100000001, 199999999, 200000000,
                                          123456789012, 9999999999999999, 10000000000000000,
                                          12345678901234567};
    std::string wave = "force en 1 0";
    int v = 0;
    for (long long t : times) wave += ", " + std::to_string(v++ % 2) + " " + std::to_string(t) + "fs";
    Result r = script("vcd file w.vcd; vcd add en\n" + wave + "\nrun 13 sec\nvcd close\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(dir + "/w.vcd");
    Vcd w = parseVcd(text);
    ASSERT_EQ(w.error, "");
    std::vector<long long> want = {0};
    want.insert(want.end(), times.begin(), times.end());
    want.push_back(13000000000000000);  // the end of the dumped span
    EXPECT_EQ(w.stamps, want);
    EXPECT_EQ(w.at("/cnt/en", 12345678901234566), "0");
    EXPECT_EQ(w.at("/cnt/en", 12345678901234567), "1");
    EXPECT_NE(text.find("\n#12345678901234567\n"), std::string::npos);
}

// Wide vectors: one of more than three blocks of sixteen elements, one whose line is
// longer than a quarter of the writer's buffer, seven changing in one step whose lines
// together are longer than the buffer, and one whose '0', '1' and 'Z' come after sixteen
// other characters; each line in the order its signal changed, every later step as before.
TEST_F(Shell, VcdOfVectorsWiderThanTheWritersBlocksAndBuffer) {
    auto rep = [](const std::string& s, int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += s;
        return t;
    };
    const char* m[] = {"0", "1", "Z", "01", "L", "H", "10"};  // m0..m6, each repeated
    std::string forces;
    for (int k = 0; k < 7; ++k)
        forces += "force m" + std::to_string(k) + " [string repeat " + m[k] + " " +
                  std::to_string(40000 / std::strlen(m[k])) + "]\n";
    const std::string text = "vcd file w.vcd; vcd add -r /wide\n"
                             "force w50 [string repeat UX01ZWLH- 5]UX01Z; run 1 ns\n"
                             "force e20 abcdefghijklmnop01Z0\n"
                             "force w50 [string repeat 01 25]; force big [string repeat 01 35000]; run 1 ns\n" +
                             forces +
                             "run 1 ns\n"
                             "force w50 [string repeat 1 50]; force m3 [string repeat 1 40000]; run 1 ns\n"
                             "force big [string repeat H 70000]; force w50 [string repeat 0 50]; run 1 ns\n"
                             "force w50(25) 1; run 1 ns\n"  // in a middle block only
                             "vcd close\n";
    writeFile(dir + "/t.tcl", text);
    Result r = runProgram(WIDE_HOST, {"t.tcl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = readFile(dir + "/w.vcd");
    Vcd v = parseVcd(file);
    ASSERT_EQ(v.error, "");
    EXPECT_EQ(v.stamps, (std::vector<long long>{0, 1 * NS, 2 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS}));
    // U X 0 1 Z W L H -: x x 0 1 z x 0 1 x
    EXPECT_EQ(v.at("/wide/w50", 0), rep("xx01zx01x", 5) + "xx01z");
    EXPECT_EQ(v.at("/wide/w50", 1 * NS), rep("01", 25));
    EXPECT_EQ(v.at("/wide/w50", 3 * NS), rep("1", 50));
    EXPECT_EQ(v.at("/wide/w50", 4 * NS), rep("0", 50));
    EXPECT_EQ(v.at("/wide/w50", 5 * NS), rep("0", 24) + "1" + rep("0", 25));  // (49 downto 0)
    EXPECT_EQ(v.at("/wide/e20", 0), rep("x", 20));  // 'a' to 'p' are x
    EXPECT_EQ(v.at("/wide/e20", 1 * NS), rep("x", 16) + "01z0");
    EXPECT_EQ(v.at("/wide/big", 0), rep("x", 70000));
    EXPECT_EQ(v.at("/wide/big", 1 * NS), rep("01", 35000));
    EXPECT_EQ(v.at("/wide/big", 4 * NS), rep("1", 70000));
    const char* want[] = {"0", "1", "z", "01", "0", "1", "10"};
    for (int k = 0; k < 7; ++k) {
        const std::string path = "/wide/m" + std::to_string(k);
        EXPECT_EQ(v.at(path, 1 * NS), rep("x", 40000)) << path;
        EXPECT_EQ(v.at(path, 2 * NS), rep(want[k], 40000 / static_cast<int>(std::strlen(want[k])))) << path;
    }
    EXPECT_EQ(v.at("/wide/m3", 3 * NS), rep("1", 40000));
    // The lines of a step in the order the forces changed the signals.
    auto idOf = [&](const std::string& name) {
        for (const auto& [id, vs] : v.vars)
            if (vs[0].name == name) return id;
        return std::string("?");
    };
    auto order = [&](long long t, std::vector<std::string> names) {
        const size_t at = file.find("\n#" + std::to_string(t) + "\n");
        const size_t end = file.find("\n#", at + 2);
        const std::string step = file.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        size_t last = 0;
        for (const std::string& n : names) {
            const size_t p = step.find(" " + idOf(n) + "\n");
            EXPECT_NE(p, std::string::npos) << n << " at " << t;
            EXPECT_GT(p, last) << n << " at " << t;
            last = p;
        }
    };
    order(1 * NS, {"w50", "big"});
    order(2 * NS, {"m0", "m1", "m2", "m3", "m4", "m5", "m6"});
    order(3 * NS, {"w50", "m3"});
    order(4 * NS, {"big", "w50"});
}

TEST_F(Shell, VcdOptionFileIsNotEndedByVcdFile) {
    Result r = script("force clk 1; run 10 ns\nvcd file other.vcd\n", {"-vcd", "w.vcd"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(firstLine(r.err), "** Error: t.tcl:2: vcd file: w.vcd of -vcd is open and is not ended by vcd "
                     "file; close it first (vcd close)\n");
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    EXPECT_EQ(v.error, "");
    EXPECT_EQ(v.stamps.back(), 10 * 1000000);
    EXPECT_NE(access((dir + "/other.vcd").c_str(), F_OK), 0);
    Result c = script("vcd close; vcd file other.vcd; vcd add clk; run 10 ns\n", {"-vcd", "w.vcd"});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(parseVcd(readFile(dir + "/other.vcd")).error, "");
}

TEST_F(Shell, VcdDateFromSourceDateEpochMakesRunsIdentical) {
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    std::string text = std::string(kCount) + "run 30 ns\n";
    Result a = script(text, {"-vcd", "a.vcd"});
    usleep(1100000);  // a clock second later
    Result b = script(text, {"-vcd", "b.vcd"});
    setenv("SOURCE_DATE_EPOCH", "soon", 1);
    Result bad = script(text, {"-vcd", "c.vcd"});
    // a date must have a calendar form of four digits of year
    setenv("SOURCE_DATE_EPOCH", "253402300799", 1);
    Result last = script(text, {"-vcd", "d.vcd"});
    std::vector<Result> beyond;
    for (const char* e : {"253402300800", "67768036191676800", "9223372036854775807"}) {
        setenv("SOURCE_DATE_EPOCH", e, 1);
        beyond.push_back(script(text, {"-vcd", "e.vcd"}));
        EXPECT_EQ(beyond.back().status, 1) << e;
        EXPECT_EQ(beyond.back().err, std::string("** Error: SOURCE_DATE_EPOCH \"") + e +
                                         "\" is past 9999-12-31 23:59:59 UTC (253402300799), the "
                                         "last date of a VCD $date\n");
    }
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(readFile(dir + "/d.vcd").rfind("$date\n  9999-12-31 23:59:59 UTC\n$end\n", 0), 0u);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    std::string va = readFile(dir + "/a.vcd");
    EXPECT_EQ(va, readFile(dir + "/b.vcd"));
    EXPECT_EQ(va.rfind("$date\n  2023-11-14 22:13:20 UTC\n$end\n", 0), 0u) << va.substr(0, 60);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "** Error: SOURCE_DATE_EPOCH \"soon\" is not a number of seconds\n");
}

TEST_F(Shell, VcdIsCompleteOnEveryEnd) {
    const struct {
        const char* name;
        std::string script;
        std::string input;
        int status;
    } cases[] = {
        {"quit", "force clk 1 0, 0 5ns -repeat 10ns; run 50 ns; quit -code 4\n", "", 4},
        {"error", "force clk 1 0, 0 5ns -repeat 10ns; run 50 ns; run never\n", "", 1},
        {"end of script", "force clk 1 0, 0 5ns -repeat 10ns; run 50 ns\n", "", 0},
        {"end of input", "", "force clk 1 0, 0 5ns -repeat 10ns\nrun 50 ns\n", 0},
    };
    for (const auto& c : cases) {
        Result r = c.script.empty() ? runProgram(SHELL_HOST, {"-vcd", "e.vcd"}, c.input)
                                    : script(c.script, {"-vcd", "e.vcd"});
        EXPECT_EQ(r.status, c.status) << c.name << r.err;
        Vcd v = parseVcd(readFile(dir + "/e.vcd"));
        EXPECT_EQ(v.error, "") << c.name;
        EXPECT_EQ(v.stamps.back(), 50 * NS) << c.name;
        EXPECT_EQ(v.at("/cnt/clk", 45 * NS), "0") << c.name;
        EXPECT_EQ(v.at("/cnt/clk", 50 * NS), "1") << c.name;
    }
}

TEST_F(Shell, EngineErrorDuringRunEndsProgramWithOne) {
    Result r = script(std::string(kCount) + "force d 16#DD; run 20 ns\necho never\n",
                      {"-vcd", "x.vcd"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE((r.out + r.err).find("** Error: data DD reached the fixture"), std::string::npos)
        << r.out << r.err;
    EXPECT_EQ(r.out.find("never"), std::string::npos);
    Vcd v = parseVcd(readFile(dir + "/x.vcd"));
    EXPECT_EQ(v.error, "");
    EXPECT_EQ(v.at("/cnt/d", 65 * NS), "11011101");
}

// ---- interrupts ---------------------------------------------------------------------------

// Starts the shell host on a script (or on stdin when the script is empty), waits until
// it printed "started", sends the signal (and a second one 100 ms later) and waits for
// its end; msToEnd: from the (last) signal to the end.
Result runAndSignal(const std::string& dir, const std::string& text, int sig,
                    const std::string& input = "", int second = 0, long long* msToEnd = nullptr) {
    std::string in = dir + "/stdin.txt", out = dir + "/stdout.txt", err = dir + "/stderr.txt";
    writeFile(in, input);
    writeFile(dir + "/t.tcl", text);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{SHELL_HOST, "-vcd", dir + "/w.vcd"};
    if (!text.empty()) args.push_back(dir + "/t.tcl");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    Result r;
    int rc = posix_spawn(&pid, SHELL_HOST, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    for (int i = 0; i < 1000 && readFile(out).find("started") == std::string::npos; ++i) usleep(10000);
    usleep(100000);  // well into the run
    kill(pid, sig);
    if (second) {
        usleep(100000);
        kill(pid, second);
    }
    int ws = 0;
    int waited = 0;
    for (; waited < 1000 && waitpid(pid, &ws, WNOHANG) == 0; ++waited) usleep(10000);
    if (msToEnd) *msToEnd = waited * 10;
    if (waitpid(pid, &ws, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &ws, 0);
    }
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

// The time of "Break at <time>" in fs, -1 when there is none.
long long breakTime(const std::string& out) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(R"(Break at (\d+) (fs|ps|ns|us|ms|sec|min|hr)\n)")))
        return -1;
    const std::map<std::string, long long> unit{{"fs", 1},           {"ps", 1000},
                                                {"ns", 1000000},     {"us", 1000000000},
                                                {"ms", 1000000000000}, {"sec", 1000000000000000}};
    return std::stoll(m[1]) * unit.at(m[2]);
}

// A signal that comes before the long run still finds the time past 0.
const char* kEndlessClock =
    "force clk 0 0, 1 5ns -repeat 10ns; force rst 0; force en 1; force d 16#5A; run 10 ns\n";

TEST_F(Shell, CtrlCStopsTheRunAndEndsTheScript) {
    Result r = runAndSignal(dir, std::string(kEndlessClock) + "echo started\nrun 1000 sec\necho never\n",
                            SIGINT);
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    long long t = breakTime(r.out);
    EXPECT_GT(t, 0) << r.out;
    EXPECT_EQ(r.out.find("never"), std::string::npos);
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    EXPECT_EQ(v.error, "");
    ASSERT_FALSE(v.stamps.empty());
    EXPECT_EQ(v.stamps.back(), t);  // complete up to the end of the stopped time step
    EXPECT_EQ(v.at("/cnt/clk", t), t % (10 * 1000000) >= 5 * 1000000 ? "1" : "0");
}

TEST_F(Shell, CtrlCOutsideARunStopsTheScript) {
    Result r = runAndSignal(dir, "echo started\nwhile 1 { incr i }\necho never\n", SIGINT);
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_EQ(r.out, "started\nBreak at 0 fs\n");
}

TEST_F(Shell, CtrlCReturnsToThePrompt) {
    Result r = runAndSignal(dir, "",  SIGINT,
                            std::string(kEndlessClock) + "echo started; run 1000 sec\necho after\n");
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_GT(breakTime(r.out), 0) << r.out;
    EXPECT_NE(r.out.find("\nafter\n"), std::string::npos) << r.out;
}

TEST_F(Shell, SigtermCompletesTheWaveformAndExits) {
    Result r = runAndSignal(dir, std::string(kEndlessClock) + "echo started\nrun 1000 sec\necho never\n",
                            SIGTERM);
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.out << r.err;
    EXPECT_EQ(r.out, "started\n");
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    EXPECT_EQ(v.error, "");
    ASSERT_FALSE(v.stamps.empty());
    EXPECT_GT(v.stamps.back(), 0);
}

// A second Ctrl-C before the first was taken (the script waits in a program that Tcl
// runs) ends the session with 130 once the program returns, the waveform completed.
TEST_F(Shell, SecondCtrlCEndsWithTheWaveformComplete) {
    Result r = runAndSignal(dir, std::string(kEndlessClock) + "echo started\nexec sleep 1\necho never\n",
                            SIGINT, "", SIGINT);
    EXPECT_EQ(r.status, 128 + SIGINT) << r.out << r.err;
    EXPECT_EQ(r.out, "started\n");
    EXPECT_EQ(r.err, "");
    Vcd v = parseVcd(readFile(dir + "/w.vcd"));
    EXPECT_EQ(v.error, "");
    ASSERT_FALSE(v.stamps.empty());
    EXPECT_EQ(v.stamps.back(), 10 * NS);
    EXPECT_EQ(v.at("/cnt/clk", 10 * NS), "0");
}

// Waiting in Tcl's event loop (vwait, after, update): SIGTERM ends with 143 and Ctrl-C
// stops the script as a break does (3), at once; a catch takes that break.
TEST_F(Shell, SignalsInTheEventLoopAreTakenAtOnce) {
    const struct {
        const char* name;
        std::string wait;
        int sig;
        int status;
        const char* out;
    } cases[] = {
        {"vwait, SIGTERM", "after 3000 {set x 1}; vwait x", SIGTERM, 143, "started\n"},
        {"vwait forever, SIGTERM", "vwait forever", SIGTERM, 143, "started\n"},
        {"vwait forever, Ctrl-C", "vwait forever", SIGINT, 3, "started\nBreak at 10 ns\n"},
        {"after, Ctrl-C", "after 3000", SIGINT, 3, "started\nBreak at 10 ns\n"},
        {"after, SIGTERM", "after 3000", SIGTERM, 143, "started\n"},
        {"update in a loop, Ctrl-C", "while 1 { update }", SIGINT, 3, "started\nBreak at 10 ns\n"},
        {"caught", "echo [catch {vwait forever} m o] $m [dict get $o -errorcode]; echo [run 10 ns]",
         SIGINT, 0, "started\n1 Break at 10 ns TARN BREAK interrupt\n20 ns\nafter\n"},
    };
    for (const auto& c : cases) {
        long long ms = 0;
        Result r = runAndSignal(dir, std::string(kEndlessClock) + "echo started\n" + c.wait + "\necho after\n",
                                c.sig, "", 0, &ms);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        EXPECT_EQ(r.out, c.out) << c.name << "\n" << r.err;
        EXPECT_LT(ms, 1000) << c.name;  // not at the end of the wait
        Vcd v = parseVcd(readFile(dir + "/w.vcd"));
        EXPECT_EQ(v.error, "") << c.name;
    }
}

// A signal that comes while the program is ending (here: writing out the waveform into
// a pipe that is read only later) keeps the status that was due.
TEST_F(Shell, SignalWhileEndingKeepsTheStatus) {
    const std::string fifo = dir + "/w.vcd";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    writeFile(dir + "/t.tcl", "force clk 0 0, 1 5ns -repeat 10ns\nrun 20 us\necho done\nquit -code 4\n");
    const std::string out = dir + "/stdout.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{SHELL_HOST, "-vcd", fifo, dir + "/t.tcl"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, SHELL_HOST, &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    int rd = open(fifo.c_str(), O_RDONLY);  // the waveform: more than the pipe holds
    ASSERT_GE(rd, 0);
    for (int i = 0; i < 1000 && readFile(out).find("done") == std::string::npos; ++i) usleep(10000);
    usleep(100000);  // writing the waveform, blocked on the full pipe
    kill(pid, SIGTERM);
    kill(pid, SIGINT);
    usleep(50000);
    std::string vcd;
    char buf[65536];
    for (ssize_t n; (n = read(rd, buf, sizeof buf)) > 0;) vcd.append(buf, static_cast<size_t>(n));
    close(rd);
    int ws = 0;
    waitpid(pid, &ws, 0);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 4) << ws;
    Vcd v = parseVcd(vcd);
    EXPECT_EQ(v.error, "");
    ASSERT_FALSE(v.stamps.empty());
    EXPECT_EQ(v.stamps.back(), 20000 * NS);
}

// ---- the real program --------------------------------------------------------------------

TEST_F(Shell, RealProgramStartsAndQuits) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    Result r = runProgram(DDR_W_QUEUE, {"-do", "echo [now]; quit -code 0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0 fs\n"), std::string::npos) << r.out;
    Result h = runProgram(DDR_W_QUEUE, {"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out.rfind("usage: ddr_w_queue [options] [script.tcl [args...]]", 0), 0u) << h.out;
    Result u = runProgram(DDR_W_QUEUE, {"-x"});
    EXPECT_EQ(u.status, 2);
}

TEST_F(Shell, RealProgramElementsAndSlicesOnDeepPaths) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    Result r = runProgram(DDR_W_QUEUE,
                          {"-do", "force hit_data 16#0; force hit_rqst 0000; force hit_rqst(1) 1\n"
                                  "force {hit_data(7 downto 4)} 1010; force hit_data(35:32) 16#F; run 0\n"
                                  "echo [examine hit_rqst] [examine hit_data(7:0) -radix hex] "
                                  "[examine -radix hex hit_data] [examine hit_rqst(1)]\n"
                                  "echo [examine {/ddr_w_queue/i_wqueue/a(3 downto 2)}] "
                                  "[examine /ddr_w_queue/i_wqueue/a(0) -radix hex]"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The FIFO's word counter is undefined until the reset.
    EXPECT_EQ(r.out, "0010 A0 F000000A0 1\nUU U\n");
}

TEST_F(Shell, RealProgramWritesVcdOfTheDesign) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    Result r = runProgram(DDR_W_QUEUE, {"-vcd", "r.vcd", "-do",
                                        "force clk 0 0, 1 5ns -repeat 10ns; run 200 ns"});
    EXPECT_EQ(r.status, 0) << r.err;
    Vcd v = parseVcd(readFile(dir + "/r.vcd"));
    ASSERT_EQ(v.error, "");
    EXPECT_NE(std::find(v.scopes.begin(), v.scopes.end(), "module ddr_w_queue"), v.scopes.end());
    const Vcd::Var* clk = v.find("/ddr_w_queue/clk");
    ASSERT_NE(clk, nullptr);
    EXPECT_EQ(clk->width, 1);
    EXPECT_EQ(v.at("/ddr_w_queue/clk", 5 * NS), "1");
    EXPECT_EQ(v.at("/ddr_w_queue/clk", 10 * NS), "0");
    EXPECT_EQ(v.stamps.back(), 200 * NS);
    // Every name is unique in its scope; a constant driver is named by the instance whose
    // port it drives.
    std::map<std::string, int> seen;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs) ++seen[var.scope + "/" + var.name];
    for (const auto& [name, n] : seen) EXPECT_EQ(n, 1) << name;
    EXPECT_NE(v.find("/ddr_w_queue/constDriverFor_A1_g_g_flag(3).i_g_flag"), nullptr);
    EXPECT_NE(v.find("/ddr_w_queue/constDriverFor_SSRA_i_fifo"), nullptr);
}

// The forms that read differently from their neighbours, on the design's own ports.
TEST_F(Shell, RealProgramSliceRadixAndWholeSignalForms) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    Result r = runProgram(
        DDR_W_QUEUE,
        {"-do", "force hit_data 16#F0000000F; run 0\n"
                "foreach c {{examine hit_data(0:3)} {examine {hit_data(0 to 3)}} {examine -radix decimal hit_data(3:0)}\n"
                "           {examine -radix signed hit_data(35:32)} {examine -- hit_data(35:34)}\n"
                "           {force -freeze -deposit clk 1} {noforce -- hit_data} {exit 4294967296}} {\n"
                "    catch $c m; echo $m\n"
                "}\n"
                "vcd file part.vcd; catch {vcd add hit_data(3)} m; echo $m\n"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "examine: slice (0:3) runs against /ddr_w_queue/hit_data (35 downto 0)\n"
              "examine: slice (0 to 3) runs against /ddr_w_queue/hit_data (35 downto 0)\n"
              "-1\n-1\n11\n"
              "force: -freeze and -deposit exclude each other; give one of them\n"
              "\n"
              "exit: exit code 4294967296 is outside 0 to 255\n"
              "vcd add: hit_data(3) is part of /ddr_w_queue/hit_data; vcd add takes whole signals\n");
}

// Every path that find lists names one signal, and the same path works in every
// command and is the one of the VCD, so that a path copied from either works.
TEST_F(Shell, RealProgramEveryListedPathNamesOneSignal) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    const char* a1 = "constDriverFor_A1_g_g_flag(3).i_g_flag";
    Result r = runProgram(
        DDR_W_QUEUE,
        {"-vcd", "r.vcd", "-do",
         "set all [find signals *]\n"
         "echo [llength $all] [llength [lsort -unique [string tolower $all]]]\n"
         "set bad {}; foreach p $all { if {[catch {examine $p} m]} { lappend bad $m } }; echo bad $bad\n"
         "echo [find signals *constDriverFor_A?_g_g_flag(3)*]\n"
         // the constant '0' on port a1 of one of the six flag memories, forced through its
         // own path: that port alone follows
         "force /ddr_w_queue/constDriverFor_A1_g_g_flag(3).i_g_flag 1; run 0\n"
         "echo [examine g_g_flag(3)/i_g_flag/a1 g_g_flag(2)/i_g_flag/a1 constDriverFor_A1_g_g_flag(2).i_g_flag]\n"
         // two drivers of the same name and different widths: dipb of i_a_buf (0 to 3) and of
         // the first event-size memory (0 to 0)
         "echo [examine constDriverFor_DIPB_i_a_buf constDriverFor_DIPB_g_evt_size(0).i_evt_size "
         "constDriverFor_DIPB_i_a_buf(0:1)]\n"
         "noforce constDriverFor_A1_g_g_flag(3).i_g_flag\n"
         "echo [catch {examine constDriverFor_A1} m] $m\n"
         "vcd close; vcd file part.vcd; vcd add CONSTDRIVERFOR_A1_G_G_FLAG(3).I_G_FLAG; run 1 ns; vcd close\n"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("643 643\nbad \n") +
                         "/ddr_w_queue/constDriverFor_A3_g_g_flag(3).i_g_flag "
                         "/ddr_w_queue/constDriverFor_A2_g_g_flag(3).i_g_flag "
                         "/ddr_w_queue/" + a1 + "\n"
                         "1 0 0\n0000 0 00\n"
                         "1 examine: unknown signal \"constDriverFor_A1\"\n");
    // the VCD names each signal by its path: every var is a path that find lists
    Vcd v = parseVcd(readFile(dir + "/r.vcd"));
    ASSERT_EQ(v.error, "");
    // (with the packages' signals: /VCOMPONENTS/...)
    Result f = runProgram(DDR_W_QUEUE, {"-do", "foreach p [find signals /*] { echo $p }"});
    std::set<std::string> found;
    std::istringstream lines(f.out);
    for (std::string l; std::getline(lines, l);) found.insert(l);
    EXPECT_EQ(found.size(), 663u);
    int vars = 0;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs) {
            ++vars;
            EXPECT_EQ(found.count(var.scope + "/" + var.name), 1u) << var.scope << "/" << var.name;
        }
    EXPECT_GT(vars, 600);
    Vcd part = parseVcd(readFile(dir + "/part.vcd"));
    ASSERT_EQ(part.error, "");
    EXPECT_NE(part.find(std::string("/ddr_w_queue/") + a1), nullptr);
}

// A relative glob matches in any case, as a path does: in find and in vcd add.
TEST_F(Shell, RealProgramRelativeGlobsInAnyCase) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    Result r = runProgram(DDR_W_QUEUE, {"-do", "echo [find signals CLK]\necho [find signals I_WQUEUE/DOU*]\n"
                                              "vcd file c.vcd; vcd add I_WQUEUE/DOU* CLK; run 10 ns"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "/ddr_w_queue/clk\n/ddr_w_queue/i_wqueue/dout\n");
    Vcd v = parseVcd(readFile(dir + "/c.vcd"));
    ASSERT_EQ(v.error, "");
    std::vector<std::string> names;
    for (const auto& [id, vs] : v.vars)
        for (const auto& var : vs) names.push_back(var.scope + "/" + var.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"/ddr_w_queue/clk", "/ddr_w_queue/i_wqueue/dout"}));
}

// The README's table of the design's ports: each is a port of the top instance with the
// width given there, 46 in all; and its golden list is the one scripts/golden.sh runs.
TEST_F(Shell, RealProgramHasThePortsTheReadmeLists) {
    if (access(DDR_W_QUEUE, X_OK) != 0) GTEST_SKIP() << "ddr_w_queue is not built";
    const std::string readme = readFile(std::string(SOURCE_DIR) + "/README.md");
    const size_t b = readme.find("## The design's ports"), e = readme.find("\n## ", b + 1);
    ASSERT_NE(b, std::string::npos);
    std::istringstream table(readme.substr(b, e - b));
    std::string tcl = "foreach {p w} {";
    int ins = 0, outs = 0;
    const std::regex cell("`([a-z_]+)` \\| ([0-9]+)( \\(([0-9]+) downto 0\\))?");
    for (std::string line; std::getline(table, line);) {
        int col = 0;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), cell); it != std::sregex_iterator();
             ++it, ++col) {
            const std::smatch& m = *it;
            if (m[3].matched) {
                EXPECT_EQ(std::stoi(m[4]) + 1, std::stoi(m[2])) << line;
            }
            tcl += " " + m[1].str() + " " + m[2].str();
            ++(col == 0 ? ins : outs);
        }
    }
    EXPECT_EQ(ins, 29);
    EXPECT_EQ(outs, 17);
    tcl += " } { if {[string length [examine /ddr_w_queue/$p]] != $w} { echo $p } }; echo done";
    Result r = runProgram(DDR_W_QUEUE, {"-do", tcl});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "done\n");  // no port missing or of another width
    // the golden list as the README gives it: every script of tests/golden but the libraries
    EXPECT_NE(readme.find("`tests/golden/*.tcl`, `examples/*.tcl`, each but the libraries `*_lib.tcl`"),
              std::string::npos);
    std::string listed;
    if (FILE* p = popen(("sh " + std::string(SOURCE_DIR) + "/scripts/golden.sh list").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) listed.append(buf, n);
        pclose(p);
    }
    for (const char* s : {"tests/golden/lists.tcl\n", "tests/golden/shell_forms.tcl\n", "tests/golden/fuzz_a.tcl\n",
                          "tests/work/e2e_flow.tcl\n", "examples/demo.tcl\n"})
        EXPECT_NE(listed.find(s), std::string::npos) << s << " in\n" << listed;
    EXPECT_EQ(listed.find("_lib.tcl"), std::string::npos) << listed;
}

}  // namespace
