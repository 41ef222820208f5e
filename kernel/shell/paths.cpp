// Signal paths with an element or a slice: "d(3)", "d(7 downto 4)", "d(7:4)".
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

std::string rangeText(const TarnConstraints* r) {
    return std::to_string(r->left) + (r->dir >= 0 ? " to " : " downto ") + std::to_string(r->right);
}

bool parseIndex(const std::string& t, size_t& i, long long& v) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    size_t b = i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    size_t digits = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    // At most ten digits, so the conversion cannot overflow a long long. A number too large for
    // the vector is refused later by resolveTarget's range check.
    if (i == digits || i - digits > 10) return false;
    v = std::strtoll(t.substr(b, i - b).c_str(), nullptr, 10);
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return true;
}

// "downto", "to" or ":" at i; 0 when none.
int parseDir(const std::string& t, size_t& i) {
    auto word = [&](const char* w, size_t n) {
        if (t.size() - i < n || TarnUtils::strncasecmp(t.c_str() + i, w, n) != 0) return false;
        // The keyword must end here: "7 to 0" and "7 to -1" pass, "7 to0" does not.
        if (i + n < t.size() && std::isalnum(static_cast<unsigned char>(t[i + n]))) return false;
        i += n;
        return true;
    };
    if (i < t.size() && t[i] == ':') {
        ++i;
        // Direction left open; resolveTarget settles it from the two indices.
        return 2;
    }
    if (word("downto", 6)) return -1;
    if (word("to", 2)) return 1;
    return 0;
}

}  // namespace

// Callers must look at err as well as the result. False means that no signal was found; true with
// a non-empty err means that the signal exists but its element or slice is bad; t is filled in
// only when the result is true and err is empty.
bool resolveTarget(const std::string& text, Target& t, std::string& err) {
    err.clear();
    t = Target();
    // The full text is tried first, so a signal whose own path ends in ")" is not split.
    if (Tarn__s1* s = Sim::findSignal(text)) {
        t.sig = s;
        t.count = s->length();
        t.whole = true;
        return true;
    }
    if (text.empty() || text.back() != ')') return false;
    // The last parenthesis opens the index, so "u(2).d(3)" splits into "u(2).d" and "3".
    size_t open = text.rfind('(');
    if (open == std::string::npos || open == 0) return false;
    Tarn__s1* s = Sim::findSignal(text.substr(0, open));
    if (!s) return false;
    const std::string spec = text.substr(open + 1, text.size() - open - 2);
    const std::string path = Sim::signalPath(s);
    if (!s->isArray()) {
        err = path + " is not a vector: it has no element \"(" + spec + ")\"";
        return true;
    }
    const TarnConstraints* r = s->range();
    size_t i = 0;
    long long a = 0, b = 0;
    int dir = 0;
    bool ok = parseIndex(spec, i, a);
    if (ok && i < spec.size()) {
        dir = parseDir(spec, i);
        ok = dir != 0 && parseIndex(spec, i, b) && i == spec.size();
    } else {
        b = a;
    }
    if (!ok || i != spec.size()) {
        err = "bad element \"(" + spec + ")\" of " + path +
              ": expected (N), (N downto M), (N to M) or (N:M)";
        return true;
    }
    const bool ranged = dir != 0;  // a slice, even of one element: (3:3)
    // (N:M) runs as written: (N downto M) when N > M, (N to M) when N < M.
    if (dir == 2) dir = a > b ? -1 : a < b ? 1 : 0;
    // Turns an index into an offset from the left bound: in a vector (7 downto 0), index 4 is at
    // position 3.
    auto position = [&](long long idx, long long& pos) {
        pos = r->dir >= 0 ? idx - r->left : static_cast<long long>(r->left) - idx;
        return pos >= 0 && pos < r->len;
    };
    long long pa, pb;
    for (long long idx : {a, b})
        if (!position(idx, pa)) {
            err = "index " + std::to_string(idx) + " is outside " + path + " (" + rangeText(r) + ")";
            return true;
        }
    // The loop left the position of b in pa, so that of a is computed again.
    position(a, pa);
    position(b, pb);
    if ((dir == 1 && a > b) || (dir == -1 && a < b)) {
        err = "slice (" + spec + ") of " + path + " is empty";
        return true;
    }
    // Equal indices have no direction to clash, so (3 to 3) is accepted on a downto vector.
    if (a != b && (dir == 1 || dir == -1) && (dir > 0) != (r->dir >= 0)) {
        err = "slice (" + spec + ") runs against " + path + " (" + rangeText(r) + ")";
        return true;
    }
    t.sig = s;
    // The lower position comes first. For d(7 downto 4) of (7 downto 0) the positions are 0 and 3,
    // which gives first 0 and count 4.
    t.first = static_cast<int>(pa < pb ? pa : pb);
    t.count = static_cast<int>((pa < pb ? pb - pa : pa - pb) + 1);
    t.element = !ranged;
    return true;
}

std::string targetPath(const Target& t) {
    std::string p = Sim::signalPath(t.sig);
    if (t.whole) return p;
    const TarnConstraints* r = t.sig->range();
    // The reverse of resolveTarget's position: on (7 downto 0), first 0 and count 4 read as "(7
    // downto 4)" again. A slice of one element keeps both bounds, as in "(3 downto 3)".
    auto index = [r](int pos) { return r->dir >= 0 ? r->left + pos : r->left - pos; };
    if (t.element) return p + "(" + std::to_string(index(t.first)) + ")";
    return p + "(" + std::to_string(index(t.first)) + (r->dir >= 0 ? " to " : " downto ") +
           std::to_string(index(t.first + t.count - 1)) + ")";
}

ValueCodec codecOf(const Target& t) {
    ValueCodec c = codecOf(t.sig);
    if (!t.whole) {
        c.length = t.count;
        // A single element is coded as a scalar, while a slice stays an array even with a length
        // of 1.
        c.isArray = !t.element;
    }
    return c;
}

}  // namespace tarn::shell
