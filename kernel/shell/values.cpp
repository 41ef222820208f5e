// Time and value text of the shell commands.
#include <cctype>
#include <climits>
#include <cstring>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

// Turns time text into femtoseconds and back, and signal values into element bytes and back. A
// ValueCodec, made from a signal by codecOf or from a character list by charCodec, decides how
// parseValue reads a text and formatValue prints the bytes. parseTime and parseValue take the full
// syntax and explain a refusal in err; parseTimeQuick and parseValueQuick take only the plainest
// forms and return a bare false, which leaves the text to the general way. parseValueQuick needs a
// table that charTable filled for the same codec. Nothing is kept between calls.
struct Unit {
    const char* name;
    long long fs;
};
// Largest unit first: formatTime takes the first one that divides the time, and "fs" at the end
// makes sure that one does.
const Unit kUnits[] = {{"sec", 1000000000000000LL}, {"ms", 1000000000000LL},
                       {"us", 1000000000LL},        {"ns", 1000000LL},
                       {"ps", 1000LL},              {"fs", 1LL}};

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// An element's stored byte is its position in this list, so '0' is 2 and '1' is 3. The order
// counts as much as the characters.
const char* const kStdLogic = "UX01ZWLH-";

// The n characters at s are the lower-case word w, in any case.
bool sameWord(const char* s, size_t n, const char* w) {
    for (size_t k = 0; k < n; ++k, ++w) {
        char c = s[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The end of w has a test of its own: a NUL among the n characters would equal it, and w
        // would then run on past its terminator.
        if (*w == '\0' || c != *w) return false;
    }
    // The word must end here too, or "m" would pass for "ms".
    return *w == '\0';
}

// Femtoseconds of the unit named by the n characters at s, in any case; 0 for none.
long long unitScale(const char* s, size_t n) {
    if (n == 0) return 0;
    const char c = s[0] >= 'A' && s[0] <= 'Z' ? static_cast<char>(s[0] - 'A' + 'a') : s[0];
    for (const Unit& u : kUnits)
        if (u.name[0] == c && sameWord(s, n, u.name)) return u.fs;
    return 0;
}

}  // namespace

// Reads blanks, a sign, digits with an optional fraction, blanks and an optional unit. fs is set
// only on success and err only on failure. The whole part and the fraction are scaled apart in
// integers, so nothing is rounded: "1.5 us" is 1 * 10^9 plus 5 * 10^9 / 10, which makes
// 1500000000.
bool parseTime(const std::string& textIn, long long& fs, std::string& err) {
    // Positions in textIn; the texts of a message are made only for the message.
    const char* s = textIn.data();
    size_t b = 0, e = textIn.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    auto quoted = [&textIn] { return "\"" + textIn + "\""; };
    size_t i = b;
    bool neg = false;
    if (i < e && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    size_t ipB = i;
    while (i < e && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    size_t ipE = i, fpB = i, fpE = i;
    if (i < e && s[i] == '.') {
        fpB = ++i;
        while (i < e && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        fpE = i;
    }
    // One side of the point is enough: ".5" and "5." pass, while "." and "ns" have no digit at
    // all.
    if (ipB == ipE && fpB == fpE) {
        err = "bad time " + quoted() + ": expected a number and a unit (fs, ps, ns, us, ms, sec)";
        return false;
    }
    while (i < e && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    long long scale = 1000000LL;  // a bare number is in ns
    if (i < e) {
        scale = unitScale(s + i, e - i);
        if (scale == 0) {
            err = "bad time " + quoted() + ": unknown unit \"" + std::string(s + i, e - i) +
                  "\" (fs, ps, ns, us, ms or sec)";
            return false;
        }
    }
    while (fpE > fpB && s[fpE - 1] == '0') --fpE;
    while (ipB + 1 < ipE && s[ipB] == '0') ++ipB;
    // With the outer zeros gone the lengths count digits that matter: "007.500" has one on each
    // side. The limits below rely on this.
    const size_t ipLen = ipE - ipB, fpLen = fpE - fpB;
    // A minus sign is accepted on zero, so "-0.00 ns" is 0.
    bool zero = (ipLen == 0 || (ipLen == 1 && s[ipB] == '0')) && fpLen == 0;
    if (neg && !zero) {
        err = "negative time " + quoted();
        return false;
    }
    auto tooLarge = [&] {
        err = "time " + quoted() + " is too large";
        return false;
    };
    // Nineteen digits stay below 2^64, so the sum below cannot wrap; a longer number is beyond
    // LLONG_MAX even in fs.
    if (ipLen > 19) return tooLarge();
    unsigned long long whole = 0;
    for (size_t k = ipB; k < ipE; ++k) whole = whole * 10 + static_cast<unsigned>(s[k] - '0');
    // Dividing the limit avoids an overflow in the product. For sec the quotient is 9223, so "9224
    // sec" is refused here.
    if (whole > static_cast<unsigned long long>(LLONG_MAX / scale)) return tooLarge();
    long long total = static_cast<long long>(whole) * scale;
    if (fpLen > 0) {
        // The last digit is not zero, and the largest unit is 10^15 fs, so a sixteenth decimal
        // place is always less than one femtosecond. The limit also keeps f * scale below 10^30,
        // well inside 128 bits.
        if (fpLen > 15) {
            err = "time " + quoted() + " is not a whole number of femtoseconds";
            return false;
        }
        __int128 f = 0, p10 = 1;
        for (size_t k = fpB; k < fpE; ++k) {
            f = f * 10 + (s[k] - '0');
            p10 *= 10;
        }
        __int128 part = f * scale;
        // "0.25 ps" gives 25 * 1000 / 100 = 250 fs exactly; "1.5 fs" gives 5 / 10 with a remainder
        // and is refused.
        if (part % p10 != 0) {
            err = "time " + quoted() + " is not a whole number of femtoseconds";
            return false;
        }
        part /= p10;
        // The whole part may fit while the sum does not: "9223.9 sec" passes the first check but
        // is past LLONG_MAX. Comparing with the room left keeps the addition from overflowing.
        if (part > LLONG_MAX - total) return tooLarge();
        total += static_cast<long long>(part);
    }
    fs = total;
    return true;
}

// Takes unsigned whole numbers of up to 18 digits with a unit right at hand. An empty unit has
// scale 0 and is refused, so the ns default of a bare number stays with parseTime. False does not
// mean that the time is bad, and fs is then untouched.
bool parseTimeQuick(const char* num, int numLen, const char* unit, int unitLen, long long& fs) {
    if (numLen < 1 || numLen > 18) return false;
    unsigned long long whole = 0;
    for (int i = 0; i < numLen; ++i) {
        if (num[i] < '0' || num[i] > '9') return false;
        whole = whole * 10 + static_cast<unsigned>(num[i] - '0');
    }
    const long long scale = unitScale(unit, static_cast<size_t>(unitLen));
    if (scale == 0 || whole > static_cast<unsigned long long>(LLONG_MAX / scale)) return false;
    fs = static_cast<long long>(whole) * scale;
    return true;
}

// Uses the largest unit that divides the time exactly, so the number is whole and loses nothing:
// 1500000 fs prints as "1500 ps", 120 sec as "2 min", 90 sec as "90 sec".
std::string formatTime(long long fs) {
    // Zero is divisible by each unit and would come out as "0 hr".
    if (fs == 0) return "0 fs";
    // Reports print these two as well; commands take units up to sec.
    static const Unit longer[] = {{"hr", 3600LL * 1000000000000000LL},
                                  {"min", 60LL * 1000000000000000LL}};
    const Unit* unit = nullptr;
    for (const Unit& u : longer)
        if (!unit && fs % u.fs == 0) unit = &u;
    for (const Unit& u : kUnits)
        if (!unit && fs % u.fs == 0) unit = &u;  // fs divides everything
    // The digits from the right, then the unit.
    char buf[32];
    // The digits end at byte 24: a sign and 19 digits fit before it, the blank and the unit name
    // after it.
    char* p = buf + 24;
    // Negated as unsigned, because the magnitude of LLONG_MIN does not fit in a long long.
    unsigned long long v = fs < 0 ? 0 - static_cast<unsigned long long>(fs) : fs;
    v /= static_cast<unsigned long long>(unit->fs);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (fs < 0) *--p = '-';
    char* q = buf + 24;
    *q++ = ' ';
    for (const char* n = unit->name; *n;) *q++ = *n++;
    return std::string(p, q);
}

// ---- codecs -----------------------------------------------------------------------

ValueCodec charCodec(const std::string& chars, bool stdLogic, int length, bool isArray) {
    ValueCodec c;
    // The element type and size are not set here and stay as ValueCodec starts them.
    c.kind = ValueCodec::Chars;
    c.chars = chars;
    c.stdLogic = stdLogic;
    c.length = length;
    c.isArray = isArray;
    return c;
}

// Sorts a signal by its element type: four-byte integers, one-byte enumerations of character
// literals only (Chars), other one-byte enumerations (EnumIds). For the rest, kind stays as
// ValueCodec starts it; parseValue refuses those and formatValue prints them through the element
// type.
ValueCodec codecOf(const Tarn__s1* s) {
    ValueCodec c;
    c.elemType = s->elemType();
    c.elemSize = s->elemSize();
    c.length = s->length();
    c.isArray = s->isArray();
    const TarnType* t = s->elemType();
    if (!t) return c;
    if (t->kind() == TarnTypeKind::Integer && c.elemSize == 4) {
        c.kind = ValueCodec::Integer;
        return c;
    }
    // Parsing and printing treat one byte as one literal position, so wider enumerations are left
    // out.
    if (t->kind() != TarnTypeKind::Enum || c.elemSize != 1) return c;
    const TarnEnumType* e = static_cast<const TarnEnumType*>(t);
    c.enumType = e;
    int n = e->literalCount();
    std::string chars;
    bool allChars = n > 0;
    for (int i = 0; i < n && allChars; ++i) {
        const char* lit = e->literal(i);
        // The tests run left to right and stop at the terminator, so a short literal is not read
        // past its end.
        if (lit && lit[0] == '\'' && lit[1] && lit[2] == '\'' && !lit[3])  // 'c
            chars += lit[1];
        else
            allChars = false;
    }
    if (allChars) {
        c.kind = ValueCodec::Chars;
        c.chars = chars;
        // Only the same nine literals in the same order count, since charPos then ignores case.
        c.stdLogic = chars == kStdLogic;
    } else {
        // One named literal is enough to get here: ('0', '1', idle) is read by literal name, not
        // by character.
        c.kind = ValueCodec::EnumIds;
    }
    return c;
}

// ---- parsing ----------------------------------------------------------------------

namespace {

// The stored byte for a character, or -1. Case is ignored for std_logic only, as another type may
// have both 'a' and 'A' as separate literals.
int charPos(const ValueCodec& c, char ch) {
    if (c.stdLogic) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    size_t p = c.chars.find(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

std::string allowedChars(const ValueCodec& c) {
    std::string s;
    for (char ch : c.chars) {
        // A character type may hold control characters, which would garble the message.
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) continue;
        if (!s.empty()) s += ' ';
        s += ch;
    }
    return s;
}

// Hex text of 16#3F or x"3F" form; digits only in hex. False when not of that form.
bool hexForm(const std::string& t, std::string& digits) {
    // The closing # is optional. "16##" counts as hex with no digits, so parseValue reports a bad
    // hex value rather than bad elements.
    if (t.size() > 3 && t[0] == '1' && t[1] == '6' && t[2] == '#') {
        digits = t.substr(3);
        if (!digits.empty() && digits.back() == '#') digits.pop_back();
        return true;
    }
    // The least size of 3 keeps the one quote of x" from serving as both the opening and the
    // closing one.
    if (t.size() >= 3 && (t[0] == 'x' || t[0] == 'X') && t[1] == '"' && t.back() == '"') {
        digits = t.substr(2, t.size() - 3);
        return true;
    }
    return false;
}

}  // namespace

// Fills out with length * elemSize bytes in the signal's own layout. out is resized and zeroed
// before the text is checked, so its old content is lost on failure as well.
bool parseValue(const ValueCodec& c, const std::string& textIn, std::vector<char>& out,
                std::string& err) {
    std::string text = trim(textIn);
    out.assign(static_cast<size_t>(c.length) * c.elemSize, 0);
    if (c.kind == ValueCodec::Integer) {
        int v = 0;
        if (c.length != 1 || !TarnUtils::getInt(text.c_str(), v)) {
            err = "bad value \"" + text + "\": expected an integer";
            return false;
        }
        const TarnDiscreteType* d = static_cast<const TarnDiscreteType*>(c.elemType);
        // The bounds themselves are allowed. A range with low above high is empty and is not
        // checked against.
        if (d && d->low() <= d->high() && (v < d->low() || v > d->high())) {
            err = "value " + text + " is outside the range " + std::to_string(d->low()) + " to " +
                  std::to_string(d->high());
            return false;
        }
        // Four bytes are right because codecOf chooses Integer only for elements of that size.
        std::memcpy(out.data(), &v, 4);
        return true;
    }
    if (c.kind == ValueCodec::EnumIds) {
        int p = c.length == 1 && c.enumType ? c.enumType->position(text.c_str()) : -1;
        if (p < 0) {
            err = "bad value \"" + text + "\"";
            return false;
        }
        out[0] = static_cast<char>(p);
        return true;
    }
    if (c.kind != ValueCodec::Chars) {
        err = "values of this type cannot be forced";
        return false;
    }
    std::string digits;
    if (hexForm(text, digits)) {
        // Hex works for types that have both characters, wherever they stand in the list; p0 and
        // p1 are the bytes to store for them.
        int p0 = charPos(c, '0'), p1 = charPos(c, '1');
        if (p0 < 0 || p1 < 0) {
            err = "bad value \"" + text + "\": hex needs elements '0' and '1'";
            return false;
        }
        std::string bits;
        for (char h : digits) {
            if (h == '_') continue;
            if (!std::isxdigit(static_cast<unsigned char>(h))) {
                err = "bad hex value \"" + text + "\"";
                return false;
            }
            int v = std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                                                                : std::tolower(h) - 'a' + 10;
            // Highest bit first, to match the element order: A gives 1010.
            for (int b = 3; b >= 0; --b) bits += (v >> b) & 1 ? '1' : '0';
        }
        if (bits.empty()) {
            err = "bad hex value \"" + text + "\"";
            return false;
        }
        size_t len = static_cast<size_t>(c.length);
        if (bits.size() > len) {
            size_t extra = bits.size() - len;
            // Only zeros may be cut off at the left. 16#3F is 00111111: for 6 elements the 2 extra
            // bits are zeros and go, for 5 the third extra bit is a 1 and the value is refused.
            // With no 1 at all, find gives npos, which is not below extra.
            if (bits.find('1') < extra) {
                err = "value " + text + " does not fit in " + std::to_string(len) +
                      (len == 1 ? " element" : " elements");
                return false;
            }
            bits = bits.substr(extra);
        }
        // Short hex is filled with zeros at the left: x"F" for 8 elements becomes 00001111.
        bits.insert(0, len - bits.size(), '0');
        for (size_t i = 0; i < len; ++i) out[i] = static_cast<char>(bits[i] == '1' ? p1 : p0);
        return true;
    }
    std::string t = text;
    // Quotes are optional but must match. Blanks inside them are kept and looked up as elements.
    if (t.size() >= 2 && ((t.front() == '\'' && t.back() == '\'') ||
                          (t.front() == '"' && t.back() == '"')))
        t = t.substr(1, t.size() - 2);
    if (t.empty()) {
        err = "empty value";
        return false;
    }
    for (size_t i = 0; i < t.size(); ++i)
        if (charPos(c, t[i]) < 0) {
            // The whole character when it is UTF-8, not one byte of it.
            unsigned char b = static_cast<unsigned char>(t[i]);
            size_t n = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            size_t k = 1;
            while (k < n && i + k < t.size() && (static_cast<unsigned char>(t[i + k]) & 0xC0) == 0x80) ++k;
            err = "bad value '" + t.substr(i, k) + "' (elements: " + allowedChars(c) + ")";
            return false;
        }
    // Unlike hex, element text is not padded or cut. The characters were checked first, so a wrong
    // one is reported ahead of a wrong length.
    if (static_cast<int>(t.size()) != c.length) {
        err = "value \"" + t + "\" has " + std::to_string(t.size()) + " element" +
              (t.size() == 1 ? "" : "s") + ", not " + std::to_string(c.length);
        return false;
    }
    for (size_t i = 0; i < t.size(); ++i) out[i] = static_cast<char>(charPos(c, t[i]));
    return true;
}

// Makes charPos a single lookup for parseValueQuick. Positions must fit a signed char, with -1 for
// none; for a longer list or another kind the table stays all -1, and the quick way then refuses
// each text.
void charTable(const ValueCodec& c, signed char pos[256]) {
    std::memset(pos, -1, 256);
    if (c.kind != ValueCodec::Chars || c.chars.size() >= 128) return;
    // As charPos: the first position of a character; std_logic takes lower case too.
    for (size_t p = c.chars.size(); p-- > 0;)
        pos[static_cast<unsigned char>(c.chars[p])] = static_cast<signed char>(p);
    if (c.stdLogic)
        for (int b = 'a'; b <= 'z'; ++b) pos[b] = pos[b - 'a' + 'A'];
    // Comes last to override real positions: a type with ' ' as an element would otherwise skip
    // the trimming that parseValue does.
    for (unsigned char b : {',', ' ', '\t', '\n', '\v', '\f', '\r'}) pos[b] = -1;
}

// pos must come from charTable for this same codec, as the kind is not tested here, and out needs
// room for n bytes. On false, out may already hold the first elements.
bool parseValueQuick(const ValueCodec& c, const signed char pos[256], const char* text, int n,
                     char* out) {
    if (n != c.length || n < 1 || c.elemSize != 1) return false;
    // Quotes, hex forms, blanks and commas take the general way.
    const char first = text[0], last = text[n - 1];
    if (first == '\'' || first == '"' || last == '\'' || last == '"') return false;
    // The same test as in hexForm; the x"3F" form has already gone by its closing quote.
    if (n > 3 && first == '1' && text[1] == '6' && text[2] == '#') return false;
    for (int i = 0; i < n; ++i) {
        const signed char p = pos[static_cast<unsigned char>(text[i])];
        if (p < 0) return false;
        out[i] = static_cast<char>(p);
    }
    return true;
}

// Names match in any case but not with blanks around them; r keeps its value when none fits.
// "decimal" means signed, so 1111 prints as -1.
bool parseRadix(const std::string& text, Radix& r) {
    static const struct {
        const char* name;
        Radix r;
    } names[] = {{"binary", Radix::Binary},   {"bin", Radix::Binary}, {"hex", Radix::Hex},
                 {"hexadecimal", Radix::Hex}, {"unsigned", Radix::Unsigned},
                 {"signed", Radix::Signed},   {"decimal", Radix::Signed}};
    for (const auto& n : names)
        if (TarnUtils::strcasecmp(text.c_str(), n.name) == 0) {
            r = n.r;
            return true;
        }
    return false;
}

// ---- printing ---------------------------------------------------------------------

namespace {

// Decimal text of a big unsigned number given as bits, most significant first.
std::string decimalOf(const std::string& bits) {
    // Each bit doubles the number and adds itself: 1010 runs through 1, 2, 5, 10. The starting 0
    // makes empty input print as "0", and as only a nonzero carry adds a digit, no leading zeros
    // arise.
    std::vector<int> dec{0};  // little-endian decimal digits
    for (char b : bits) {
        int carry = b == '1';
        for (int& d : dec) {
            int v = d * 2 + carry;
            d = v % 10;
            carry = v / 10;
        }
        if (carry) dec.push_back(carry);
    }
    std::string s;
    for (auto it = dec.rbegin(); it != dec.rend(); ++it) s += static_cast<char>('0' + *it);
    return s;
}

}  // namespace

// The radix matters only for Chars made up of 0, 1, L and H; L and H count as 0 and 1. Other
// element types print through their own image.
std::string formatValue(const ValueCodec& c, const char* bytes, Radix r) {
    if (c.kind == ValueCodec::Chars) {
        std::string s;
        for (int i = 0; i < c.length; ++i) {
            unsigned char p = static_cast<unsigned char>(bytes[i]);
            // A byte past the list shows as '?', which also makes the whole value print in its
            // element form below.
            s += p < c.chars.size() ? c.chars[p] : '?';
        }
        if (r == Radix::Binary) return s;
        std::string bits;
        for (char ch : s) {
            if (ch == '0' || ch == 'L') bits += '0';
            else if (ch == '1' || ch == 'H') bits += '1';
            else return s;  // not a number: the binary form
        }
        if (r == Radix::Hex) {
            std::string h;
            // Zeros that fill the first hex digit; the outer % 4 gives 0 when none is missing.
            // 101101 becomes 00101101, printed as 2D.
            size_t lead = (4 - bits.size() % 4) % 4;
            std::string b(lead, '0');
            b += bits;
            for (size_t i = 0; i < b.size(); i += 4) {
                int v = (b[i] - '0') * 8 + (b[i + 1] - '0') * 4 + (b[i + 2] - '0') * 2 + (b[i + 3] - '0');
                h += "0123456789ABCDEF"[v];
            }
            return h;
        }
        // The first element is the sign. 1010 inverts to 0101, plus one is 0110, printed as -6.
        if (r == Radix::Signed && bits[0] == '1') {
            // two's complement: -(~bits + 1)
            std::string inv = bits;
            for (char& ch : inv) ch = ch == '1' ? '0' : '1';
            // Adds one from the right until a 0 takes the carry. The most negative value works
            // too: 1000 becomes 0111, then 1000, read as unsigned 8 and printed as -8.
            for (size_t i = inv.size(); i-- > 0;) {
                if (inv[i] == '0') {
                    inv[i] = '1';
                    break;
                }
                inv[i] = '0';
            }
            return "-" + decimalOf(inv);
        }
        return decimalOf(bits);
    }
    if (!c.elemType) return "?";
    // An array of one element keeps its braces, so it can be told from a scalar.
    if (c.length == 1 && !c.isArray) return c.elemType->image(bytes).str();
    std::string s = "{";
    for (int i = 0; i < c.length; ++i) {
        if (i) s += ' ';
        s += c.elemType->image(bytes + static_cast<size_t>(i) * c.elemSize).str();
    }
    return s + "}";
}

}  // namespace tarn::shell
