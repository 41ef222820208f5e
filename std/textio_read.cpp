// Package std.textio: the READ procedures. Each takes its value off the front of the
// line and shortens the line by what it took. The forms with GOOD report through GOOD
// (and the empty-line message); the others report their failures.
#include <cmath>
#include <string>

#include "std/textio.h"

namespace {

const char* const kEmpty = "Textio read:: called on empty string or line";
const char* const kBadBit = "Invalid data, only \"0\" and \"1\" are allowed";
const char* const kBadBool = "Invalid data, only \"true\" and \"false\" are allowed";
const char* const kNullLine = "TEXTIO function READ: Line Type of parameter is NULL";
const char* const kNonInteger = "Read a non-integer, a integer is expected";
const char* const kNonReal = "Read a non-real, a real is expected";

void reportError(const char* text) { globalKernel->report(text, TARN_ERROR); }

TarnStringVar* lineOf(TarnAccessVar& L) { return static_cast<TarnStringVar*>(L.all()); }

// What a READ finds at its start: no line, a line without characters, or a line.
enum class Start { Absent, Empty, Ready };

Start start(TarnAccessVar& L) {
    if (L.isPointerNull()) return Start::Absent;
    return lineOf(L)->length() <= 0 ? Start::Empty : Start::Ready;
}

// TIME units, matched without regard to letter case.
const char* const kUnitNames[] = {"fs", "ps", "ns", "us", "ms", "sec", "min", "hr"};
constexpr int kUnitCount = 8;

// v units of index u in femtoseconds: v times 1000 once per step up to sec, then times
// 60 (min) or 3600 (hr), truncated toward zero. Out of the 64-bit range it saturates.
long long scaleTime(double v, int u) {
    int steps = u < 5 ? u : 5;
    for (int i = 0; i < steps; ++i) v *= 1000.0;
    if (u == 6) v *= 60.0;
    if (u == 7) v *= 3600.0;
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return TarnStandardPkg::MaxLongLong;
    if (v < -9223372036854775808.0) return -TarnStandardPkg::MaxLongLong - 1;
    return static_cast<long long>(v);
}

// Whether a READ finds characters to read. No line reports `absent` (null: nothing)
// unless quiet; a line without characters reports the empty-line error, unless quiet
// where `emptyQuiet`.
bool ready(TarnAccessVar& L, bool quiet, const char* absent, bool emptyQuiet = false) {
    switch (start(L)) {
    case Start::Absent:
        if (!quiet && absent) reportError(absent);
        return false;
    case Start::Empty:
        if (!quiet || !emptyQuiet) reportError(kEmpty);
        return false;
    case Start::Ready:
        break;
    }
    return true;
}

}  // namespace

char* Std_textio::tokenBuffer(TarnAccessVar& L, int& cap) {
    cap = L.isPointerNull() ? 1 : lineOf(L)->length() + 1;
    return getBuffer1(cap);
}

// ---- BIT

namespace {
bool readBit(TarnAccessVar& L, char& value, bool quiet) {
    if (!ready(L, quiet, kBadBit)) return false;
    TarnStringVar* s = lineOf(L);
    s->removeLeadingSpace();
    if (s->length() <= 0) return false;
    char c = s->getRawData(0);
    if (c != '0' && c != '1') {
        if (!quiet) reportError(kBadBit);
        return false;
    }
    value = c == '1' ? 1 : 0;
    s->removeHead(1);
    return true;
}
}  // namespace

void Std_textio::Read1(Tarn__s7*, TarnAccessVar& L, char& value, char& good) {
    good = readBit(L, value, true) ? 1 : 0;
}

void Std_textio::Read2(Tarn__s7*, TarnAccessVar& L, char& value) { readBit(L, value, false); }

// ---- BIT_VECTOR: exactly VALUE'LENGTH characters, each '0' or '1'.

namespace {
bool readBitVector(TarnAccessVar& L, char* value, int n, bool quiet) {
    if (!ready(L, quiet, nullptr)) return false;
    TarnStringVar* s = lineOf(L);
    s->removeLeadingSpace();
    int left = s->length();
    if (left < n) {
        if (!quiet) {
            std::string msg = "read(Line,Bit_Vector) -- line has too few characters, ";
            msg += std::to_string(left);
            msg += ", for bit_vector of ";
            msg += std::to_string(n);
            msg += " bits";
            globalKernel->report(msg.c_str(), TARN_FAILURE);
        }
        return false;
    }
    for (int i = 0; i < n; ++i) {
        char c = s->getRawData(i);
        if (c != '0' && c != '1') {
            if (!quiet)
                globalKernel->report(
                    "read(Line,Bit_Vector) -- Invalid data, only \"0\" and \"1\" are allowed",
                    TARN_FAILURE);
            return false;
        }
        value[i] = c == '1' ? 1 : 0;
    }
    s->removeHead(n);
    return true;
}
}  // namespace

void Std_textio::Read3(Tarn__s7*, TarnAccessVar& L, char* value, const TarnConstraints* range,
                       char& good) {
    good = readBitVector(L, value, range->length(), true) ? 1 : 0;
}

void Std_textio::Read4(Tarn__s7*, TarnAccessVar& L, char* value, const TarnConstraints* range) {
    readBitVector(L, value, range->length(), false);
}

// ---- BOOLEAN: recognised by its first letters, any letter case.

namespace {
bool readBoolean(TarnAccessVar& L, char& value, bool quiet, char* buf) {
    if (!ready(L, quiet, kBadBool)) return false;
    TarnStringVar* s = lineOf(L);
    s->removeLeadingSpace();
    int left = s->length();
    if (left < 4) {
        if (!quiet) reportError(kBadBool);
        return false;
    }
    s->copyRawData(buf, 0, left < 5 ? left : 5);
    if (left >= 5 && TarnUtils::strncasecmp(buf, "false", 5) == 0) {
        value = 0;
        s->removeHead(5);
        return true;
    }
    if (TarnUtils::strncasecmp(buf, "true", 4) == 0) {
        value = 1;
        s->removeHead(4);
        return true;
    }
    return false;
}
}  // namespace

void Std_textio::Read5(Tarn__s7*, TarnAccessVar& L, char& value, char& good) {
    good = readBoolean(L, value, true, getBuffer1(8)) ? 1 : 0;
}

void Std_textio::Read6(Tarn__s7*, TarnAccessVar& L, char& value) {
    readBoolean(L, value, false, getBuffer1(8));
}

// ---- CHARACTER: the GOOD form skips blanks, the other takes the first character.

void Std_textio::Read7(Tarn__s7*, TarnAccessVar& L, char& value, char& good) {
    good = 0;
    if (start(L) != Start::Ready) return;
    TarnStringVar* s = lineOf(L);
    s->removeLeadingSpace();
    if (s->length() <= 0) return;
    value = s->getRawData(0);
    s->removeHead(1);
    good = 1;
}

void Std_textio::Read8(Tarn__s7*, TarnAccessVar& L, char& value) {
    switch (start(L)) {
    case Start::Absent:
        return;
    case Start::Empty:
        reportError(kEmpty);
        value = '?';
        return;
    case Start::Ready:
        break;
    }
    TarnStringVar* s = lineOf(L);
    value = s->getRawData(0);
    s->removeHead(1);
}

// ---- INTEGER and REAL: one token. A token taken stays taken when it does not parse.

namespace {
// Skips blanks and takes the next token into buf (capacity cap); false when none.
bool takeToken(TarnStringVar* s, char* buf, int cap) {
    s->removeLeadingSpace();
    return s->getToken(buf, cap) > 0;
}
}  // namespace

namespace {
bool readInteger(TarnAccessVar& L, int& value, bool quiet, char* buf, int cap) {
    if (!ready(L, quiet, kNullLine)) return false;
    if (!takeToken(lineOf(L), buf, cap)) {
        if (!quiet) reportError(kNonInteger);
        return false;
    }
    int v = 0;
    if (!TarnUtils::getInt(buf, v)) {
        // A non-zero value is an integer out of INTEGER's range.
        if (!quiet) reportError(v != 0 ? "integer value is out of range" : kNonInteger);
        return false;
    }
    value = v;
    return true;
}

bool readReal(TarnAccessVar& L, double& value, bool quiet, char* buf, int cap) {
    if (!ready(L, quiet, kNonReal)) return false;
    double v = 0.0;
    if (!takeToken(lineOf(L), buf, cap) || !TarnUtils::getReal(buf, v)) {
        if (!quiet) reportError(kNonReal);
        return false;
    }
    value = v;
    return true;
}
}  // namespace

void Std_textio::Read9(Tarn__s7*, TarnAccessVar& L, int& value, char& good) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    good = readInteger(L, value, true, buf, cap) ? 1 : 0;
}

void Std_textio::Read10(Tarn__s7*, TarnAccessVar& L, int& value) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    readInteger(L, value, false, buf, cap);
}

void Std_textio::Read11(Tarn__s7*, TarnAccessVar& L, double& value, char& good) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    good = readReal(L, value, true, buf, cap) ? 1 : 0;
}

void Std_textio::Read12(Tarn__s7*, TarnAccessVar& L, double& value) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    readReal(L, value, false, buf, cap);
}

// ---- STRING: exactly VALUE'LENGTH characters after the leading blanks.

namespace {
bool readString(TarnAccessVar& L, char* value, int n, bool quiet) {
    if (n == 0) return true;  // a null string is read without looking at L
    if (!ready(L, quiet, kNullLine, true)) return false;
    TarnStringVar* s = lineOf(L);
    s->removeLeadingSpace();
    if (s->length() < n) {
        if (!quiet) reportError("length of string read is less than the string size");
        return false;
    }
    s->copyRawData(value, 0, n);
    s->removeHead(n);
    return true;
}
}  // namespace

void Std_textio::Read13(Tarn__s7*, TarnAccessVar& L, char* value, const TarnConstraints* range,
                        char& good) {
    good = readString(L, value, range->length(), true) ? 1 : 0;
}

void Std_textio::Read14(Tarn__s7*, TarnAccessVar& L, char* value, const TarnConstraints* range) {
    readString(L, value, range->length(), false);
}

// ---- TIME: a number token, then a unit token.

namespace {
bool readTime(TarnAccessVar& L, long long& value, bool quiet, char* buf, int cap) {
    if (!ready(L, quiet, "TEXTIO read: empty line is read", true)) return false;
    TarnStringVar* s = lineOf(L);
    double v = 0.0;
    if (!takeToken(s, buf, cap) || !TarnUtils::getReal(buf, v)) {
        if (!quiet) reportError("value is missing");
        return false;
    }
    if (!takeToken(s, buf, cap)) {
        if (!quiet) reportError("unit is missing");
        return false;
    }
    int u = 0;
    while (u < kUnitCount && TarnUtils::strcasecmp(buf, kUnitNames[u]) != 0) ++u;
    if (u == kUnitCount) {
        if (!quiet) {
            std::string msg = "read ";
            msg += buf;
            msg += " a unit is expected";
            reportError(msg.c_str());
        }
        return false;
    }
    value = scaleTime(v, u);
    return true;
}
}  // namespace

void Std_textio::Read15(Tarn__s7*, TarnAccessVar& L, long long& value, char& good) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    good = readTime(L, value, true, buf, cap) ? 1 : 0;
}

void Std_textio::Read16(Tarn__s7*, TarnAccessVar& L, long long& value) {
    int cap = 0;
    char* buf = tokenBuffer(L, cap);
    readTime(L, value, false, buf, cap);
}
