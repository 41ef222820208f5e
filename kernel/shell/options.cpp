// Command line of the simulation program.
#include <cstring>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

// The position in the table is the severity, so "Error" in any letter case gives 2. sev keeps its
// value when nothing matches.
bool parseSeverity(const char* text, int& sev) {
    static const char* const names[] = {"note", "warning", "error", "failure"};
    for (int i = 0; i < 4; ++i)
        if (TarnUtils::strcasecmp(text, names[i]) == 0) {
            sev = i;
            return true;
        }
    return false;
}

}  // namespace

int parseOptions(int argc, char** argv, Options& opt, std::string& err) {
    // Starts from the defaults, so nothing of an earlier parse stays and an option that is not
    // given keeps its default.
    opt = Options();
    // Each option at most once: a second -vcd would silently drop the first file.
    static const char* const names[] = {"-h", "-vcd", "-break", "-do"};
    bool seen[4] = {};
    int i = 1;
    for (; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-' || a[1] == '\0') break;  // the script ("-" alone is a file name)
        // Both spellings share one entry of seen, so "-h --help" counts as given twice; messages
        // still quote the argument as typed.
        const char* name = !std::strcmp(a, "--help") ? "-h" : a;
        int k = 0;
        while (k < 4 && std::strcmp(name, names[k]) != 0) ++k;
        if (k == 4) {
            err = std::string("unknown option \"") + a + "\"";
            return 2;
        }
        if (seen[k]) {
            err = std::string("option ") + a + " is given twice";
            return 2;
        }
        seen[k] = true;
        if (k == 0) {
            opt.help = true;
            // Parsing goes on after the help option, so a bad option behind it still returns 2.
            continue;
        }
        if (i + 1 >= argc) {
            err = std::string("option ") + a + " needs an argument";
            return 2;
        }
        // The next argument is taken whatever it looks like: "-vcd -do" names a file "-do". The
        // increment keeps the loop from reading it as an option.
        const char* v = argv[++i];
        if (!std::strcmp(a, "-vcd")) {
            if (!*v) {
                err = "option -vcd needs a file name";
                return 2;
            }
            opt.vcdFile = v;
        } else if (!std::strcmp(a, "-break")) {
            if (!parseSeverity(v, opt.breakSeverity)) {
                err = std::string("option -break: unknown severity \"") + v +
                      "\" (note, warning, error or failure)";
                return 2;
            }
        } else {
            opt.doCommands = v;
            // Tells an empty -do text from no -do at all, which doCommands alone could not.
            opt.hasDo = true;
        }
    }
    if (i < argc) {
        // Everything after the script belongs to the script, even with a leading dash: "a.tcl -vcd
        // x" leaves vcdFile unset and passes "-vcd" and "x" on.
        opt.script = argv[i++];
        for (; i < argc; ++i) opt.scriptArgs.emplace_back(argv[i]);
    }
    return 0;
}

std::string usageText(const char* prog) {
    // A null or empty program name falls back to a fixed one; otherwise the directory is cut off,
    // so "/opt/bin/sim" shows as "sim".
    std::string p = prog && *prog ? prog : "ddr_w_queue";
    if (auto slash = p.rfind('/'); slash != std::string::npos) p = p.substr(slash + 1);
    return "usage: " + p + " [options] [script.tcl [args...]]\n"
           "  -do \"commands\"    run the Tcl commands (before the script), then exit\n"
           "  -vcd FILE         dump every signal of the design to FILE from time 0\n"
           "  -break SEVERITY   stop a run at a report of this severity or higher:\n"
           "                    note, warning, error or failure (default failure)\n"
           "  -h, --help        show this help\n"
           "Without a script or -do, commands are read from standard input.\n"
           "Ctrl-C stops a run at the end of its time step (\"Break at <time>\").\n"
           "Exit status: quit -code N gives N; 1 when a script fails, 3 when a break\n"
           "or an error stop ended it (at the prompt: stopped the last run), 130 after a\n"
           "second Ctrl-C, 143 after SIGTERM, else 0; 2 for a bad command line.\n";
}

}  // namespace tarn::shell
