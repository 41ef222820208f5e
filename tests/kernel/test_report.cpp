// Report, error and error-stop output; run control from reports.
#include "kernel_fixture.h"

namespace {

using kt::Capture;
using tarn::Sim;

class Report : public kt::KernelTest {};

TEST_F(Report, FormatsByLengthWithTimeDeltaAndProcess) {
    // The text has 14 characters with a newline and a zero byte inside. Passing the length carries
    // all of it through, where reading up to the zero byte would stop after 9.
    const char msg[] = "two\nlines\0tail";
    globalKernel->report(msg, static_cast<int>(sizeof msg - 1), TARN_WARNING);
    std::string want = "** Warning: ";
    want.append(msg, sizeof msg - 1);
    want += "\n   Time: 0 fs  Delta: 0  Process: -\n";
    EXPECT_EQ(out.text, want);
    out.text.clear();
    globalKernel->report("plain", TARN_NOTE);
    EXPECT_EQ(out.text, "** Note: plain\n   Time: 0 fs  Delta: 0  Process: -\n");
}

TEST_F(Report, TimeInLargestExactUnit) {
    // The unit is the largest one that divides the time without remainder: 2000 fs is 2 ps, but
    // 1500 fs stays in fs, since it would be 1.5 ps.
    struct Case {
        long long t;
        const char* text;
    } cases[] = {{1, "1 fs"}, {1500, "1500 fs"}, {2000, "2 ps"}, {10 * kt::ns, "10 ns"},
                 {1500 * kt::ns, "1500 ns"}, {3000000000LL, "3 us"}, {1000000000000000LL, "1 sec"},
                 {60LL * 1000000000000000LL, "1 min"}};
    for (const Case& c : cases) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        out.text.clear();
        Sim::runUntil(c.t);
        globalKernel->report("x", TARN_NOTE);
        EXPECT_NE(out.text.find(std::string("Time: ") + c.text + "  Delta"), std::string::npos)
            << out.text;
    }
}

TEST_F(Report, ErrorJoinsNonEmptyTexts) {
    // The empty text adds neither a word nor a second space, and unlike report, error prints no
    // line with time and process.
    globalKernel->error("Function F ended", "", "without", nullptr);
    EXPECT_EQ(out.text, "** Error: Function F ended without\n");
    EXPECT_EQ(Sim::errorCount(), 1);
    EXPECT_EQ(Sim::worstSeverity(), TARN_ERROR);
}

TEST_F(Report, ErrorStopAndBreakSeverity) {
    globalKernel->errorStop(false, TarnString("no stop"));
    EXPECT_FALSE(Sim::stopRequested());
    globalKernel->errorStop(true, TarnString("stop here"));
    EXPECT_TRUE(Sim::stopRequested());
    EXPECT_EQ(Sim::stopReason(), tarn::StopReason::ErrorStop);
    EXPECT_NE(out.text.find("** Error: stop here\n"), std::string::npos);
    // Clears the stop left by errorStop, so that the next check sees the effect of report alone.
    // An error report does not stop the run until the break severity is set to it.
    Sim::clearStop();
    globalKernel->report("bad", TARN_ERROR);
    EXPECT_FALSE(Sim::stopRequested());
    Sim::setBreakSeverity(TARN_ERROR);
    globalKernel->report("bad", TARN_ERROR);
    EXPECT_EQ(Sim::stopReason(), tarn::StopReason::Break);
}

TEST_F(Report, ProcessPathAndDeltaOfTheReportingProcess) {
    auto* root = new kt::Root;
    root->build = [](TarnConfigDecl* c, Tarn__s6* r) {
        auto* top = new kt::Arch("top");
        top->implement = [](kt::Arch* a) {
            // With no sensitivity the process runs once, at time 0, and it is the current process
            // while it reports; that is where the path /top/:7 comes from. After the run there is
            // no current process again.
            new kt::Proc(":7", a, {}, {}, [](kt::Proc*) { globalKernel->report("hi", TARN_NOTE); });
        };
        top->vhdlArchImplement();
        top->architectureInstantiate(c);
        r->addChild(top);
    };
    Sim::elaborate(root);
    Sim::runUntil(0);
    EXPECT_EQ(out.text, "** Note: hi\n   Time: 0 fs  Delta: 0  Process: /top/:7\n");
    EXPECT_EQ(globalKernel->getCurrentProcess(), nullptr);
}

TEST_F(Report, FailureAtTimeZeroBreaksTheFirstRun) {
    auto* root = new kt::Root;
    root->build = [](TarnConfigDecl*, Tarn__s6* r) {
        auto* top = new kt::Arch("top");
        // A failure breaks the run without setBreakSeverity, before time moves. The process waits
        // on nothing, so the second run does not report again and reaches its end.
        new kt::Proc(":1", top, {}, {}, [](kt::Proc*) { globalKernel->report("stop", TARN_FAILURE); });
        r->addChild(top);
    };
    Sim::elaborate(root);
    EXPECT_EQ(Sim::runUntil(10 * kt::ns), tarn::RunStatus::Break);
    EXPECT_EQ(Sim::now(), 0);
    EXPECT_EQ(Sim::runUntil(10 * kt::ns), tarn::RunStatus::Done);  // resumes
}

TEST_F(Report, LineHookRecordsLineAndFile) {
    globalKernel->lineTraceHook(42, "a.vhd");
    EXPECT_EQ(globalKernel->currentLine, 42);
    EXPECT_STREQ(globalKernel->currentFile, "a.vhd");
}

}  // namespace
