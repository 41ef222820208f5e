// Package std.textio: package object, WRITE, WRITELINE and READLINE.
//
// Number formatting (locale independent: std::to_chars, and the engine's REAL image):
//   INTEGER           decimal, a '-' for negative values ("-42").
//   REAL, DIGITS > 0  fixed point with exactly DIGITS digits after the point ("3.14").
//   REAL, DIGITS = 0  the REAL type's image (shortest text that reads back).
//   TIME              VALUE / UNIT in double precision as the shortest fixed-point
//                     decimal that reads back to the same double: no exponent, no
//                     trailing zeros ("2 ns", "10.5 ns", "0.001 ns"), then a blank and
//                     the unit's name (a zero UNIT gives "inf", "-inf" or "nan").
// JUSTIFIED RIGHT (0) pads with blanks on the left, LEFT (1) on the right; a FIELD
// shorter than the text never cuts it.
#include "std/textio.h"

#include <charconv>
#include <cstring>
#include <string>

Std_textio* StdTextio = nullptr;

namespace {

constexpr long long BUFF_INITIAL_LEN = 1024;

struct Scratch {
    char* p;
    long long cap;
};
Scratch scratch1{nullptr, 0};
Scratch scratch2{nullptr, 0};

char* grow(Scratch& s, long long n) {
    if (!s.p) {
        s.cap = BUFF_INITIAL_LEN;
        s.p = new char[s.cap];
    }
    if (n > s.cap) {
        delete[] s.p;
        s.cap = 2 * n;
        s.p = new char[s.cap];
    }
    return s.p;
}

// READLINE's line buffer; grows with the longest line read.
struct LineBuffer {
    std::string text;
    LineBuffer() { text.reserve(BUFF_INITIAL_LEN); }
};
LineBuffer lineBuffer;

TarnStringVar* lineOf(TarnAccessVar& L) { return static_cast<TarnStringVar*>(L.all()); }

void reportError(const char* text) { globalKernel->report(text, TARN_ERROR); }

const char* fileTypeName(TarnFileVar& F) {
    const char* n = F.fileType() ? F.fileType()->declName() : nullptr;
    return n ? n : "";
}

}  // namespace

char* Std_textio::getBuffer1(long long n) { return grow(scratch1, n); }
char* Std_textio::getBuffer2(long long n) { return grow(scratch2, n); }

Std_textio::Std_textio(const TarnString& name)
    : Tarn__s6(false, name.c_str(), "", "", nullptr, TARN_REGION_PACKAGE, 0),
      LINE("Line", "", TarnStandardPkg::String),
      TEXT("Text", "", TarnStandardPkg::String, true),
      SIDE("Side", "", "Right Left"),
      WIDTH("Width", "", 0, static_cast<int>(TarnStandardPkg::Integer->high()), Tarn::to,
            TarnStandardPkg::Integer),
      INPUT("INPUT", &TEXT, "STD_INPUT", 1),
      OUTPUT("OUTPUT", &TEXT, "STD_OUTPUT", 2) {}

Std_textio::~Std_textio() = default;

TarnStringVar* Std_textio::newLine(const char* text, int len) {
    // The line object copies the range and len bytes of text (NUL bytes included), so
    // no engine-owned range record is taken per line.
    TarnConstraints range(1, len, Tarn::to);
    return new TarnStringVar("tline", TarnStandardPkg::String, &range, text, false);
}

void Std_textio::put(TarnAccessVar& L, const char* text, int len, char justified, int field,
                     int pad) {
    if (field > len) {
        char* buf = pad == 2 ? getBuffer2(field) : getBuffer1(field);
        int blanks = field - len;
        if (justified != 0) {  // LEFT
            std::memcpy(buf, text, static_cast<std::size_t>(len));
            std::memset(buf + len, ' ', static_cast<std::size_t>(blanks));
        } else {
            std::memset(buf, ' ', static_cast<std::size_t>(blanks));
            std::memcpy(buf + blanks, text, static_cast<std::size_t>(len));
        }
        text = buf;
        len = field;
    }
    if (L.isPointerNull())
        L.setValue(newLine(text, len));
    else
        lineOf(L)->append(text, len);
}

void Std_textio::Write1(Tarn__s7*, TarnAccessVar& L, char value, char justified, int field) {
    char c = value ? '1' : '0';
    put(L, &c, 1, justified, field, 1);
}

void Std_textio::Write2(Tarn__s7*, TarnAccessVar& L, const char* value,
                        const TarnConstraints* range, char justified, int field) {
    TarnString s = TarnStandardPkg::Bit_vector->textIoString(value, range);
    put(L, s.c_str(), s.length(), justified, field, 1);
}

void Std_textio::Write3(Tarn__s7*, TarnAccessVar& L, char value, char justified, int field) {
    TarnString s = TarnStandardPkg::Boolean->toString(&value);
    put(L, s.c_str(), s.length(), justified, field, 1);
}

// Every character is one byte of the line, NUL included.
void Std_textio::Write4(Tarn__s7*, TarnAccessVar& L, char value, char justified, int field) {
    put(L, &value, 1, justified, field, 1);
}

void Std_textio::Write5(Tarn__s7*, TarnAccessVar& L, int value, char justified, int field) {
    char num[16];
    char* end = std::to_chars(num, num + sizeof num, value).ptr;
    put(L, num, static_cast<int>(end - num), justified, field, 1);
}

void Std_textio::Write6(Tarn__s7*, TarnAccessVar& L, double value, char justified, int field,
                        int digits) {
    if (digits <= 0) {
        TarnString s = TarnStandardPkg::Real->toString(value);
        put(L, s.c_str(), s.length(), justified, field, 1);
        return;
    }
    // Sign, at most 309 integer digits, the point and the digits.
    long long cap = 312 + static_cast<long long>(digits);
    char* buf = getBuffer1(cap);
    auto r = std::to_chars(buf, buf + cap, value, std::chars_format::fixed, digits);
    int len = r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : 0;
    put(L, buf, len, justified, field, 2);
}

void Std_textio::Write7(Tarn__s7*, TarnAccessVar& L, const char* value,
                        const TarnConstraints* range, char justified, int field) {
    put(L, value, range->length(), justified, field, 1);
}

void Std_textio::Write8(Tarn__s7*, TarnAccessVar& L, long long value, char justified, int field,
                        long long unit) {
    // The longest shortest fixed text of a double (the smallest subnormal) has 327 chars.
    char num[400];
    double q = static_cast<double>(value) / static_cast<double>(unit);
    int n = 0;
    if (q != q) {  // a zero UNIT: 0 / 0
        std::memcpy(num, "nan", 3);
        n = 3;
    } else {
        auto r = std::to_chars(num, num + sizeof num, q, std::chars_format::fixed);
        n = r.ec == std::errc() ? static_cast<int>(r.ptr - num) : 0;
    }

    const char* name = TarnStandardPkg::Time->getEquivalentUnitLiteralName(unit);
    if (!name) {
        reportError("invalid UNIT");
        name = "";  // the number and the blank are still written
    }
    int nameLen = static_cast<int>(std::strlen(name));

    int w = field > n ? field : n;
    char* buf = getBuffer1(static_cast<long long>(w) + 1 + nameLen);
    int blanks = w - n;
    if (justified != 0) {
        std::memcpy(buf, num, static_cast<std::size_t>(n));
        std::memset(buf + n, ' ', static_cast<std::size_t>(blanks));
    } else {
        std::memset(buf, ' ', static_cast<std::size_t>(blanks));
        std::memcpy(buf + blanks, num, static_cast<std::size_t>(n));
    }
    buf[w] = ' ';
    std::memcpy(buf + w + 1, name, static_cast<std::size_t>(nameLen));
    put(L, buf, w + 1 + nameLen, 0, 0, 2);
}

void Std_textio::Writeline(Tarn__s7*, TarnFileVar& F, TarnAccessVar& L) {
    // Write (2) and append (3) files take lines.
    int mode = F.fileMode();
    if (mode != 2 && mode != 3) {
        std::string msg = "This file is not open in write or append mode: ";
        msg += fileTypeName(F);
        reportError(msg.c_str());
    }
    if (L.isPointerNull()) {
        F.WriteLine("", 0);
        return;
    }
    TarnStringVar* s = lineOf(L);
    int n = s->length();
    F.WriteLine(n > 0 ? s->value : "", n);
    TarnAccessVar::deallocate(L);  // the line is consumed; L becomes null
}

void Std_textio::Readline(Tarn__s7*, TarnFileVar& F, TarnAccessVar& L) {
    if (F.fileMode() != 1) {
        std::string msg = "This file is not open in read mode";
        msg += fileTypeName(F);
        reportError(msg.c_str());
    }
    if (F.Endfile()) {
        reportError("already at the end of file, nothing to read");
        return;
    }
    std::string& text = lineBuffer.text;
    if (!F.ReadLine(text)) return;  // nothing could be read: L is unchanged
    int n = static_cast<int>(text.size());
    if (!L.isPointerNull())
        lineOf(L)->expandIfNeededAndAssign(text.data(), n);
    else
        L.setValue(newLine(text.data(), n));
}
