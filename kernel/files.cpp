// File objects. "STD_INPUT" and "STD_OUTPUT" are the process's standard streams; any
// other logical name is a file opened in the given mode. Failing to open one is an
// elaboration error (TarnError) naming the file and the reason.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/tarn.h"

namespace {
// Builds what, the quoted name and, if why is not empty, a colon and the reason, as in: cannot
// open file "": no name.
TarnString openError(const char* what, const char* name, const char* why) {
    std::string m = what;
    m += " \"";
    m += name ? name : "";
    m += "\"";
    if (why && *why) {
        m += ": ";
        m += why;
    }
    return TarnString(m.c_str(), static_cast<int>(m.size()));
}
}  // namespace

TarnFileVar::TarnFileVar() {}

// Maps open kinds 1, 2 and 3 to read, write and append. The kind is checked before the name, so a
// bad one throws even for a standard stream.
TarnFileVar::TarnFileVar(const char* name, TarnFileType* type, const char* logicalName,
                         int openKind)
    : TarnDeclaration(name), type_(type), mode_(openKind) {
    const char* how = nullptr;
    switch (openKind) {
        case 1: how = "r"; break;
        case 2: how = "w"; break;
        case 3: how = "a"; break;
        default: break;
    }
    if (!how) {
        char kind[16];
        std::snprintf(kind, sizeof kind, "%d", openKind);
        throw TarnError(openError("invalid open kind for file", logicalName, kind));
    }
    if (logicalName && std::strcmp(logicalName, "STD_INPUT") == 0) {
        // owns_ is not set for standard streams, so the destructor leaves them open for the rest
        // of the process.
        fp_ = stdin;
        return;
    }
    if (logicalName && std::strcmp(logicalName, "STD_OUTPUT") == 0) {
        fp_ = stdout;
        return;
    }
    if (!logicalName || !*logicalName) throw TarnError(openError("cannot open file", "", "no name"));
    fp_ = std::fopen(logicalName, how);
    if (!fp_) {
        const char* mode = openKind == 1 ? "cannot open file for reading"
                           : openKind == 2 ? "cannot open file for writing"
                                           : "cannot open file for appending";
        throw TarnError(openError(mode, logicalName, std::strerror(errno)));
    }
    owns_ = true;
}

TarnFileVar::~TarnFileVar() {
    if (owns_ && fp_) std::fclose(fp_);
}

// Peeks by reading one character and pushing it back, so on an interactive stream it can wait for
// input. A file not opened for reading counts as at its end.
bool TarnFileVar::Endfile() {
    if (!fp_ || mode_ != 1) return true;
    int c = std::getc(fp_);
    if (c == EOF) return true;
    std::ungetc(c, fp_);
    return false;
}

// Drops the newline and accepts a last line without one: "a\n\nb" gives "a", "" and "b", then
// false. The result, not an empty line, marks the end.
bool TarnFileVar::ReadLine(std::string& line) {
    line.clear();
    if (!fp_ || mode_ != 1) return false;
    int c = std::getc(fp_);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::getc(fp_);
    }
    return true;
}

// Null text or a length of 0 or less writes just the newline. The stream's error flag is sticky,
// so after one failed write later calls return false too.
bool TarnFileVar::WriteLine(const char* text, int len) {
    if (!fp_ || mode_ == 1) return false;
    if (text && len > 0) std::fwrite(text, 1, static_cast<std::size_t>(len), fp_);
    std::fputc('\n', fp_);
    if (fp_ == stdout) std::fflush(fp_);  // keep order with the kernel's report output
    return !std::ferror(fp_);
}

// Measures up to the first zero byte; text containing such bytes needs the overload with a length.
bool TarnFileVar::WriteLine(const char* text) {
    return WriteLine(text, text ? static_cast<int>(std::strlen(text)) : 0);
}
