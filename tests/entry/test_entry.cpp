// Start-up under its handler: package table, root, elaboration and run, with tiny
// packages and roots that throw. Each case runs in a child process (a fresh engine).
#include <gtest/gtest.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry/model_entry.h"
#include "kernel/tarn_sim.h"

using tarn::entry::buildPackage;
using tarn::entry::PackageStep;

namespace {

// Stands for a package that builds without trouble; the tables use it before and after the failing
// one to show how far start-up got.
class PkgOk : public Tarn__s6 {
public:
    explicit PkgOk(const TarnString& name) : Tarn__s6(false, name, name, nullptr, nullptr, 2, 0) {}
};
class PkgEngineError : public Tarn__s6 {
public:
    explicit PkgEngineError(const TarnString& name)
        : Tarn__s6(false, name, name, nullptr, nullptr, 2, 0) {
        // The name from the table entry ends up in the message: "broken_pkg" gives "package
        // broken_pkg is broken", the text the tests match.
        throw TarnError(TarnString((std::string("package ") + name.c_str() + " is broken").c_str()));
    }
};
class PkgNoMemory : public Tarn__s6 {
public:
    explicit PkgNoMemory(const TarnString& name) : Tarn__s6(false, name, name, nullptr, nullptr, 2, 0) {
        // A standard exception, which a handler for TarnError alone does not catch.
        throw std::bad_alloc();
    }
};

// One slot for each table entry, null until its package is built. They are never reset: each
// start() runs in a death test's child, so the parent's copies stay null.
PkgOk* first = nullptr;
PkgOk* last = nullptr;
PkgEngineError* broken = nullptr;
PkgNoMemory* hungry = nullptr;
bool rootMade = false;

class Root : public Tarn__s6 {
public:
    bool failElab;
    explicit Root(bool fail) : Tarn__s6(false, "_top", "_top", nullptr, nullptr, 1, 0), failElab(fail) {}
    TarnConfigDecl* topModuleInstantiate() override {
        TarnConfigDecl* config = new TarnConfigDecl("default");
        // Thrown only here, not in the constructor, so the root already exists when elaboration
        // fails.
        if (failElab) throw TarnError(TarnString("elaboration failed"));
        return config;
    }
};
Tarn__s6* goodRoot() {
    // Set before the construction, so it records that the root function was called at all.
    rootMade = true;
    return new Root(false);
}
Tarn__s6* failingRoot() {
    rootMade = true;
    return new Root(true);
}

// Runs the start-up with these packages and root; the child's exit status is main's,
// or 99 when the package pointers or the root are not as expected afterwards.
[[noreturn]] void start(std::vector<std::string> args, const std::vector<PackageStep>& table,
                        Tarn__s6* (*root)(), bool firstSet, bool rootExpected) {
    dup2(2, 1);  // everything the program prints goes where the death test looks
    // The program name goes in before any pointer is taken, as an insert may move the strings that
    // argv points into.
    args.insert(args.begin(), "model");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = tarn::entry::runModel(static_cast<int>(args.size()), argv.data(), table.data(),
                                   static_cast<int>(table.size()), root);
    // _Exit does not flush stdio buffers, so output still held there would be lost to the death
    // test.
    std::fflush(stdout);
    // last follows the throwing entry in both failing tables, so a non-null last means that
    // building went on after the error. With kSecondNoMemory, first must be set, the others null
    // and rootMade false. 99 is a status no test expects.
    if ((first != nullptr) != firstSet || last || broken || hungry || rootMade != rootExpected)
        rc = 99;
    std::_Exit(rc);
}

const std::vector<PackageStep> kFirstBreaks = {
    {"broken_pkg", buildPackage<PkgEngineError, &broken>},
    {"first", buildPackage<PkgOk, &first>},
    {"last", buildPackage<PkgOk, &last>},
};
const std::vector<PackageStep> kSecondNoMemory = {
    {"first", buildPackage<PkgOk, &first>},
    {"hungry", buildPackage<PkgNoMemory, &hungry>},
    {"last", buildPackage<PkgOk, &last>},
};
const std::vector<PackageStep> kOneGood = {{"first", buildPackage<PkgOk, &first>}};

TEST(EntryDeathTest, EngineErrorInFirstPackageIsReportedAndEndsWithOne) {
    // The script asks for 42, so a start-up that wrongly went on to the run would not end with 1.
    EXPECT_EXIT(start({"-do", "quit -code 42"}, kFirstBreaks, goodRoot, false, false),
                ::testing::ExitedWithCode(1), "\\*\\* Error: package broken_pkg is broken");
}

TEST(EntryDeathTest, OtherExceptionGoesToFatalErrorAndEndsWithOne) {
    EXPECT_EXIT(start({"-do", "quit -code 42"}, kSecondNoMemory, goodRoot, true, false),
                ::testing::ExitedWithCode(1), "");
}

TEST(EntryDeathTest, ElaborationErrorEndsBeforeTheRun) {
    // Both the package and the root exist by then, hence true, true; 1 instead of 42 shows that
    // the script never ran.
    EXPECT_EXIT(start({"-do", "quit -code 42"}, kOneGood, failingRoot, true, true),
                ::testing::ExitedWithCode(1), "\\*\\* Error: elaboration failed");
}

TEST(EntryDeathTest, NormalRunReturnsWhatTheRunReturns) {
    EXPECT_EXIT(start({"-do", "quit -code 42"}, kOneGood, goodRoot, true, true),
                ::testing::ExitedWithCode(42), "");
    EXPECT_EXIT(start({"-do", "echo ran"}, kOneGood, goodRoot, true, true),
                ::testing::ExitedWithCode(0), "ran");
}

void throwingSink(void*, const char*, int) { throw std::runtime_error("sink broke"); }

TEST(EntryDeathTest, FailingErrorReportIsDroppedAndStillEndsWithOne) {
    // The sink is set inside the statement, so only the child has it.
    EXPECT_EXIT(
        {
            tarn::Sim::setReportSink(throwingSink, nullptr);
            start({}, kFirstBreaks, goodRoot, false, false);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(EntryDeathTest, BadCommandLineEndsWithTwo) {
    // No package and no root: the options are checked before anything is built.
    EXPECT_EXIT(start({"-nosuch"}, kOneGood, goodRoot, false, false), ::testing::ExitedWithCode(2),
                "unknown option \"-nosuch\"");
}

}  // namespace
