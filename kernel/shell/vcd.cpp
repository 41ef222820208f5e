// Value change dump: header with a scope per region and generate body, $dumpvars at the
// start time, then the final value of every changed signal once per time step.
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "kernel/kernel_impl.h"  // a changed net's slot, read in line by the quick step
#include "kernel/shell/shell_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace tarn::shell {

namespace {

// Element characters as VCD states: 0/L 0, 1/H 1, Z z, everything else x.
struct CharMap {
    std::string chars;
    char map[256];
};
std::deque<CharMap>& charMaps() {
    static std::deque<CharMap> maps;
    return maps;
}
const char* mapFor(const std::string& chars) {
    for (const CharMap& m : charMaps())
        if (m.chars == chars) return m.map;
    CharMap m;
    m.chars = chars;
    std::memset(m.map, 'x', sizeof m.map);
    for (size_t i = 0; i < chars.size() && i < 256; ++i) {
        char c = chars[i];
        m.map[i] = c == '0' || c == 'L' ? '0' : c == '1' || c == 'H' ? '1' : c == 'Z' ? 'z' : 'x';
    }
    charMaps().push_back(m);
    return charMaps().back().map;
}

std::vector<std::string> splitPath(const std::string& p) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        if (j > i) parts.push_back(p.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

struct ScopeNode {
    std::string name;
    std::vector<int> children;
    std::vector<int> vars;
};

}  // namespace

VcdWriter::VcdWriter() : buf_(new char[kBuf]) {}

VcdWriter::~VcdWriter() {
    std::string err;
    if (fp_) close(err);
    delete[] buf_;
}

bool VcdWriter::open(const std::string& path, std::string& err) {
    // $date: SOURCE_DATE_EPOCH when set (reproducible files), else the current time.
    long long date = static_cast<long long>(std::time(nullptr));
    if (const char* e = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(e, &end, 10);
        if (!*e || *end || errno || v < 0 || !std::isdigit(static_cast<unsigned char>(e[0]))) {
            err = std::string("SOURCE_DATE_EPOCH \"") + e + "\" is not a number of seconds";
            return false;
        }
        // $date has four digits of year: 9999-12-31 23:59:59 UTC is the last it shows.
        if (v > 253402300799LL) {
            err = std::string("SOURCE_DATE_EPOCH \"") + e +
                  "\" is past 9999-12-31 23:59:59 UTC (253402300799), the last date of a VCD $date";
            return false;
        }
        date = v;
    }
    if (fp_ && !close(err)) return false;
    date_ = date;
    std::FILE* fp = std::fopen(path.c_str(), "w");
    if (!fp) {
        err = "cannot open VCD file \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    fp_ = fp;
    path_ = path;
    vars_.clear();
    added_.clear();
    byStorage_.clear();
    old_.clear();
    ids_.clear();
    primaries_.clear();
    used_ = 0;
    lastTime_ = -1;
    stampBase_ = kNoStampBase;
    started_ = false;
    dumpvarsPending_ = false;
    on_ = true;
    failed_ = false;
    return true;
}

bool VcdWriter::add(Tarn__s1* s) {
    ValueCodec c = codecOf(s);
    Var v{};
    v.sig = s;
    v.length = s->length();
    v.bytes = s->byteSize();
    v.nextOnNet = -1;
    if (c.kind == ValueCodec::Chars) {
        v.kind = Wire;
        v.map = mapFor(c.chars);
    } else if (c.kind == ValueCodec::Integer && v.length == 1) {
        v.kind = Int;
        v.map = nullptr;
    } else {
        return false;
    }
    v.scalar = v.kind == Wire && v.length == 1 && !s->isArray();
    if (!added_.insert(s).second) return true;  // already dumped
    int self = static_cast<int>(vars_.size());
    // Names of the same storage (a port on its actual) share one code.
    auto [it, fresh] = byStorage_.try_emplace(StorageKey{s->value, v.bytes, v.kind, v.map}, self);
    v.primary = fresh ? self : it->second;
    if (v.primary == self) {
        v.old = static_cast<int>(old_.size());
        old_.resize(old_.size() + v.bytes);
        int n = static_cast<int>(primaries_.size());
        v.idOff = static_cast<int>(ids_.size());
        do {
            ids_ += static_cast<char>(33 + n % 94);
            n /= 94;
        } while (n > 0);
        v.idLen = static_cast<int>(ids_.size()) - v.idOff;
        primaries_.push_back(self);
    } else {
        const Var& p = vars_[v.primary];
        v.old = p.old;
        v.idOff = p.idOff;
        v.idLen = p.idLen;
    }
    // "b", the elements (an integer's 32 bits at most), " ", the code as four bytes at
    // least, the newline.
    v.line = (v.kind == Wire ? v.length : 32) + (v.idLen > 4 ? v.idLen : 4) + 3;
    std::memset(v.code, 0, sizeof v.code);
    if (v.idLen <= 4) std::memcpy(v.code, ids_.data() + v.idOff, static_cast<size_t>(v.idLen));
    vars_.push_back(v);
    return true;
}

void VcdWriter::put(const char* s, int n) {
    while (n > 0) {
        if (used_ == kBuf) drain();
        int k = n < kBuf - used_ ? n : kBuf - used_;
        std::memcpy(buf_ + used_, s, k);
        used_ += k;
        s += k;
        n -= k;
    }
}

void VcdWriter::put(const char* s) { put(s, static_cast<int>(std::strlen(s))); }

void VcdWriter::drain() {
    if (used_ && fp_ && std::fwrite(buf_, 1, used_, fp_) != static_cast<size_t>(used_))
        failed_ = true;
    used_ = 0;
}

void VcdWriter::writeHeader() {
    char date[64];
    std::time_t now = static_cast<std::time_t>(date_);
    std::tm tmv{};
    gmtime_r(&now, &tmv);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &tmv);
    put("$date\n  ");
    put(date);
    put("\n$end\n$version\n  ddr_w_queue simulation model\n$end\n$timescale\n  1fs\n$end\n");

    // Scope tree from the signals' paths; a var is named by the last path element, unique
    // in its scope as the paths are.
    std::vector<ScopeNode> nodes(1);
    std::vector<std::string> names(vars_.size());
    for (size_t i = 0; i < vars_.size(); ++i) {
        std::vector<std::string> parts = splitPath(Sim::signalPath(vars_[i].sig));
        if (parts.empty()) parts.emplace_back(vars_[i].sig->name() ? vars_[i].sig->name() : "?");
        names[i] = parts.back();
        int cur = 0;
        for (size_t k = 0; k + 1 < parts.size(); ++k) {
            int found = -1;
            for (int ch : nodes[cur].children)
                if (nodes[ch].name == parts[k]) found = ch;
            if (found < 0) {
                found = static_cast<int>(nodes.size());
                nodes.push_back(ScopeNode{parts[k], {}, {}});
                nodes[cur].children.push_back(found);
            }
            cur = found;
        }
        nodes[cur].vars.push_back(static_cast<int>(i));
    }
    std::function<void(int)> scope = [&](int idx) {
        const ScopeNode& n = nodes[idx];
        std::string text;
        if (idx) {  // a generate body ("g(3)") is a begin block, a region a module
            text = std::string("$scope ") + (n.name.back() == ')' ? "begin " : "module ") + n.name +
                   " $end\n";
        }
        for (int i : n.vars) {
            const Var& v = vars_[i];
            text += v.kind == Int ? "$var integer 32 " : "$var wire " + std::to_string(v.length) + " ";
            text.append(ids_, v.idOff, v.idLen);
            text += " " + names[i];
            if (v.kind == Wire && v.sig->isArray()) {
                const TarnConstraints* r = v.sig->range();
                text += " [" + std::to_string(r->left) + ":" + std::to_string(r->right) + "]";
            }
            text += " $end\n";
        }
        put(text.c_str(), static_cast<int>(text.size()));
        for (int ch : n.children) scope(ch);
        if (idx) put("$upscope $end\n");
    };
    scope(0);
    put("$enddefinitions $end\n");
}

void VcdWriter::start() {
    if (!fp_ || started_) return;
    started_ = true;
    writeHeader();
    for (int p : primaries_) {
        const Var& v = vars_[p];
        std::memcpy(&old_[v.old], v.sig->value, v.bytes);
    }
    netHead_.assign(Sim::netCount() > 0 ? Sim::netCount() : 0, -1);
    for (int p : primaries_) {
        Var& v = vars_[p];
        Net* n = Sim::netOf(v.sig);
        if (!n) continue;
        int id = Sim::netId(n);
        if (id < 0 || id >= static_cast<int>(netHead_.size())) continue;
        v.nextOnNet = netHead_[id];
        netHead_[id] = p;
    }
    if constexpr (kShortcuts) buildHot();
    startTime_ = Sim::now();
    dumpvarsPending_ = true;
    on_ = true;
    Sim::setStepObserver(&VcdWriter::stepThunk, this);
}

void VcdWriter::stepThunk(void* ctx, long long time) { static_cast<VcdWriter*>(ctx)->onStep(time); }

namespace {

// "#t\n" written backwards to end at e; its first byte.
char* stampText(char* e, long long t) {
    char* p = e;
    *--p = '\n';
    unsigned long long u = static_cast<unsigned long long>(t);
    if constexpr (kShortcuts) {  // two digits a division
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        auto pair = [&](unsigned r) {
            p -= 2;
            p[0] = kPairs[2 * r];
            p[1] = kPairs[2 * r + 1];
        };
        if (u >= 100000000) {  // the low eight digits in 32-bit arithmetic
            unsigned lo = static_cast<unsigned>(u % 100000000);
            u /= 100000000;
            for (int k = 0; k < 4; ++k) {
                pair(lo % 100);
                lo /= 100;
            }
        }
        while (u >= 100) {
            pair(static_cast<unsigned>(u % 100));
            u /= 100;
        }
        if (u >= 10) {
            pair(static_cast<unsigned>(u));
        } else {
            *--p = static_cast<char>('0' + u);
        }
    } else {
        do {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
    }
    *--p = '#';
    return p;
}

// A time stamp's most bytes ("#", 20 digits, newline) and the bytes the quick step
// copies for one.
constexpr int kStampText = 22;
constexpr int kStampRoom = 24;
static_assert(kStampRoom >= kStampText);

// Whether the n bytes at now differ from those at old; then copies them to old. Eight
// bytes a word, the tail as one word overlapping the last.
[[gnu::always_inline]] inline bool takeChanged(char* old, const char* now, int n) {
    auto word = [](const char* q) {
        std::uint64_t w;
        std::memcpy(&w, q, 8);
        return w;
    };
    if (n >= 8 && n <= 16) {  // two words, overlapping
        const std::uint64_t a = word(now), b = word(now + n - 8);
        if (!((word(old) ^ a) | (word(old + n - 8) ^ b))) return false;
        std::memcpy(old, &a, 8);
        std::memcpy(old + n - 8, &b, 8);
        return true;
    }
#if defined(__SSE2__)
    if (n > 16) {  // blocks of sixteen, the last overlapping
        auto load = [](const char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
        auto store = [](char* q, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(q), v); };
        const __m128i a = load(now), b = load(now + n - 16);
        __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(old), a), _mm_cmpeq_epi8(load(old + n - 16), b));
        for (int i = 16; i < n - 16; i += 16)
            same = _mm_and_si128(same, _mm_cmpeq_epi8(load(old + i), load(now + i)));
        if (_mm_movemask_epi8(same) == 0xFFFF) return false;
        store(old, a);
        for (int i = 16; i < n - 16; i += 16) store(old + i, load(now + i));
        store(old + n - 16, b);
        return true;
    }
#endif
    if (n > 16) {
        std::uint64_t diff = 0;
        for (int i = 0; i + 8 <= n; i += 8) diff |= word(old + i) ^ word(now + i);
        diff |= word(old + n - 8) ^ word(now + n - 8);
        if (!diff) return false;
        for (int i = 0; i + 8 <= n; i += 8) std::memcpy(old + i, now + i, 8);
        std::memcpy(old + n - 8, now + n - 8, 8);
        return true;
    }
    if (n >= 4) {  // two words of four, overlapping
        std::uint32_t a, b, c, d;
        std::memcpy(&a, old, 4);
        std::memcpy(&b, now, 4);
        std::memcpy(&c, old + n - 4, 4);
        std::memcpy(&d, now + n - 4, 4);
        if (!((a ^ b) | (c ^ d))) return false;
        std::memcpy(old, &b, 4);
        std::memcpy(old + n - 4, &d, 4);
        return true;
    }
    bool diff = false;
    for (int i = 0; i < n; ++i) diff |= old[i] != now[i];
    if (!diff) return false;
    for (int i = 0; i < n; ++i) old[i] = now[i];
    return true;
}

#if defined(__SSE2__)
// "b" and the VCD characters of the n elements at b, sixteen at a time by one table
// lookup (values 16 and above are lifted past the table, which gives zero for them, and
// the table holds each character xor 'x'); the end of the characters.
[[gnu::target("ssse3"), gnu::noinline]] char* shuffleLine(char* o, const char* b, int n,
                                                           const unsigned char* table) {
    const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(table));
    const __m128i lift = _mm_set1_epi8(0x70), x = _mm_set1_epi8('x');
    *o++ = 'b';
    for (int i = 0; i < n; i += 16) {
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i c = _mm_xor_si128(_mm_shuffle_epi8(t, _mm_adds_epu8(e, lift)), x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), c);
    }
    return o + n;
}
#endif

// The eight decimal digits of x < 10^8, leading zeros included, in the order they are
// written (the first in the lowest byte): two halves of four, then pairs, then digits,
// each step a multiply by a reciprocal on all lanes at once.
inline std::uint64_t eightDigits(std::uint32_t x) {
    const std::uint64_t merged = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
    const std::uint64_t top = ((merged * 10486) >> 20) & ((0x7Full << 32) | 0x7F);
    const std::uint64_t hundreds = ((merged - 100 * top) << 16) + top;
    std::uint64_t tens = ((hundreds * 103) >> 10) & 0x000F000F000F000Full;
    tens += (hundreds - 10 * tens) << 8;
    return tens + 0x3030303030303030ull;
}

}  // namespace

void VcdWriter::stamp(long long t) {
    if (t == lastTime_) return;
    lastTime_ = t;
    char tmp[kStampText];
    char* e = tmp + sizeof tmp;
    char* p = stampText(e, t);
    put(p, static_cast<int>(e - p));
}

void VcdWriter::emit(const Var& v, const char* bytes) {
    if (v.kind == Wire) {
        if (v.length == 1 && !v.sig->isArray()) {
            putc_(v.map[static_cast<unsigned char>(bytes[0])]);
        } else {
            putc_('b');
            for (int i = 0; i < v.length; ++i) putc_(v.map[static_cast<unsigned char>(bytes[i])]);
            putc_(' ');
        }
    } else {
        int x;
        std::memcpy(&x, bytes, 4);
        unsigned u = static_cast<unsigned>(x);
        putc_('b');
        int top = 31;
        while (top > 0 && !((u >> top) & 1u)) --top;
        for (int b = top; b >= 0; --b) putc_((u >> b) & 1u ? '1' : '0');
        putc_(' ');
    }
    put(ids_.data() + v.idOff, v.idLen);
    putc_('\n');
}

// The quick records, in the order of the general loop: a net's records follow its list
// from netHead_. A net whose lines could not share the buffer is written by emit.
void VcdWriter::buildHot() {
    const int heads = static_cast<int>(netHead_.size());
    // Blocks of sixteen are read past a value's end: old_ has room after its last.
    old_.resize(old_.size() + 16);
    // The maps with no character other than 'x' from 16 on, for blocks of sixteen where
    // the processor has a byte shuffle.
    shuffleMaps_.clear();
#if defined(__SSE2__)
    if (__builtin_cpu_supports("ssse3"))
        for (int p = 0; p < heads; ++p)
            for (int q = netHead_[p]; q >= 0; q = vars_[q].nextOnNet) {
                const Var& v = vars_[q];
                if (v.kind != Wire || v.scalar) continue;
                bool known = false;
                for (const ShuffleMap& m : shuffleMaps_) known |= m.map == v.map;
                bool fits = true;
                for (int c = 16; c < 256; ++c) fits &= v.map[c] == 'x';
                if (known || !fits) continue;
                ShuffleMap m{};
                m.map = v.map;
                for (int c = 0; c < 16; ++c) m.table[c] = static_cast<unsigned char>(v.map[c] ^ 'x');
                shuffleMaps_.push_back(m);
            }
#endif
    hot_.clear();
    hotRoomMost_ = 0;
    hotRoomAll_ = 0;
    std::vector<std::pair<int, int>> bounds(static_cast<size_t>(heads));
    for (int id = 0; id < heads; ++id) {
        const int from = static_cast<int>(hot_.size());
        int room = 0;
        for (int p = netHead_[id]; p >= 0; p = vars_[p].nextOnNet) {
            const Var& v = vars_[p];
            Hot h{};
            h.now = v.sig->value;
            h.old = old_.data() + v.old;
            h.map = v.map;
            h.bytes = v.bytes;
            h.length = v.length;
            h.var = p;
            h.tailLen = static_cast<unsigned char>(v.idLen + 1);
            if (v.idLen <= 4) {
                char tail[8] = {};
                std::memcpy(tail, v.code, 4);
                tail[v.idLen] = '\n';
                std::memcpy(&h.tail, tail, 8);
            }
            if (v.idLen > 4 || v.line > kBuf / 4) {
                h.form = HotSlow;
            } else if (v.kind == Int) {
                h.form = HotInt;
            } else if (v.scalar) {
                h.form = v.bytes == 1 ? HotScalar : HotSlow;
            } else {
                h.form = v.bytes == v.length ? HotVector : HotSlow;
                for (const ShuffleMap& m : shuffleMaps_)
                    if (h.form == HotVector && m.map == v.map) {
                        h.form = HotShuffle;
                        h.map = reinterpret_cast<const char*>(m.table);
                    }
            }
            if (h.form != HotSlow) room += v.line;
            hot_.push_back(h);
        }
        if (room > kBuf / 2) {
            for (size_t k = static_cast<size_t>(from); k < hot_.size(); ++k) hot_[k].form = HotSlow;
            room = 0;
        }
        bounds[id] = {from, static_cast<int>(hot_.size())};
        if (room > hotRoomMost_) hotRoomMost_ = room;
        hotRoomAll_ += room;
    }
    // Each net's slot: its first record, null when none.
    std::vector<const void*> first(static_cast<size_t>(heads), nullptr);
    for (int id = 0; id < heads; ++id) {  // hot_ is complete: its addresses stay
        if (bounds[id].first == bounds[id].second) continue;
        first[id] = hot_.data() + bounds[id].first;
        hot_[static_cast<size_t>(bounds[id].second) - 1].last = true;
    }
    Sim::setObserverSlots(first.data(), heads);
}

namespace {

// Bytes a quick line may write past the room counted for it (whole words and blocks).
constexpr int kSlack = 16;

}  // namespace

// A line emit writes (after the lines before it at o); the buffer is drained after it, so
// that the room counted for the rest of the step is there.
char* VcdWriter::slowLine(const Hot* h, char* o) {
    used_ = static_cast<int>(o - buf_);
    emit(vars_[h->var], h->old);
    drain();
    return buf_;
}

// "#t\n" at o, kStampRoom bytes written at most; the bytes it takes. The digits above
// the last eight are kept with "#" for the next stamps of the same 10^8 fs.
[[gnu::always_inline]] inline int VcdWriter::quickStamp(char* o, long long t) {
    const unsigned long long low =
        static_cast<unsigned long long>(t) - static_cast<unsigned long long>(stampBase_);
    if (low >= kStampLow) [[unlikely]]
        return newStampBase(o, t);
    static_assert(sizeof stampHigh_ == 16 && 12 + 8 + 1 <= kStampRoom);  // "#", 11 digits at most
    std::memcpy(o, stampHigh_, 16);
    const std::uint64_t d = eightDigits(static_cast<std::uint32_t>(low));
    std::memcpy(o + stampHighLen_, &d, 8);
    o[stampHighLen_ + 8] = '\n';
    return stampHighLen_ + 9;
}

// quickStamp where t is not in the kept 10^8 fs: keeps those of t, if it has digits above
// the last eight.
int VcdWriter::newStampBase(char* o, long long t) {
    if (t < static_cast<long long>(kStampLow)) {
        char tmp[2 * kStampRoom] = {};
        char* e = tmp + kStampRoom;
        const char* p = stampText(e, t);
        std::memcpy(o, p, kStampRoom);  // p + kStampRoom stays inside tmp
        return static_cast<int>(e - p);
    }
    const long long high = t / static_cast<long long>(kStampLow);
    stampBase_ = high * static_cast<long long>(kStampLow);
    char tmp[kStampText];
    char* e = tmp + sizeof tmp;
    const char* p = stampText(e, high);  // "#high\n"
    stampHighLen_ = static_cast<int>(e - p) - 1;
    std::memcpy(stampHigh_, p, static_cast<size_t>(stampHighLen_));
    return quickStamp(o, t);
}

// The step's changes as onStep's general loop finds them, each line written straight
// into the buffer, which has room for the lines of every changed net (else false, and
// nothing is written). The time stamp is written first and taken back when no line
// follows.
bool VcdWriter::changesQuick(long long t) {
    int count = 0;
    Net* const* const nets = Sim::changedNetList(count);
    long long need = static_cast<long long>(count) * hotRoomMost_;
    if (need > hotRoomAll_) need = hotRoomAll_;
    need += kStampRoom + kSlack;
    if (kBuf - used_ < need) drain();
    if (kBuf - used_ < need) return false;
    char* o = buf_ + used_;
    char* const before = o;
    const bool stamp = t != lastTime_;
    if (stamp) o += quickStamp(o, t);
    char* const mark = o;  // the step's lines begin here
    bool slow = false;     // emit wrote a line of the step
    Net* const* const ne = nets + count;
    for (Net* const* n = nets; n != ne; ++n) {
        const Hot* h = static_cast<const Hot*>((*n)->observerSlot);  // its first record
        if (!h) continue;
        for (;; ++h) {
            char* const old = h->old;
            const char* const now = h->now;
            if (h->form == HotScalar) {
                const char c = *now;
                if (c != *old) {
                    *old = c;
                    o[0] = h->map[static_cast<unsigned char>(c)];
                    std::memcpy(o + 1, &h->tail, 8);
                    o += 1 + h->tailLen;
                }
            } else if (takeChanged(old, now, h->bytes)) {
#if defined(__SSE2__)
                if (h->form == HotShuffle) {
                    o = shuffleLine(o, old, h->length, reinterpret_cast<const unsigned char*>(h->map));
                } else
#endif
                if (h->form == HotVector) {
                    const int len = h->length;
                    const char* map = h->map;
                    const auto* b = reinterpret_cast<const unsigned char*>(old);
                    *o = 'b';
                    for (int i = 0; i < len; ++i) o[1 + i] = map[b[i]];
                    o += 1 + len;
                } else if (h->form == HotInt) {
                    int x;
                    std::memcpy(&x, old, 4);
                    const unsigned u = static_cast<unsigned>(x);
                    *o++ = 'b';
                    int top = 31;
                    while (top > 0 && !((u >> top) & 1u)) --top;
                    for (int b = top; b >= 0; --b) *o++ = (u >> b) & 1u ? '1' : '0';
                } else {
                    o = slowLine(h, o);
                    slow = true;
                    if (h->last) break;
                    continue;
                }
                *o = ' ';
                std::memcpy(o + 1, &h->tail, 8);
                o += 1 + h->tailLen;
            }
            if (h->last) break;
        }
    }
    if (stamp) {
        if (o == mark && !slow)
            o = before;  // no line: no stamp
        else
            lastTime_ = t;
    }
    assert(o <= buf_ + kBuf - kSlack);
    used_ = static_cast<int>(o - buf_);
    return true;
}

void VcdWriter::emitX(const Var& v) {
    if (v.kind == Wire && v.length == 1 && !v.sig->isArray()) {
        putc_('x');
    } else {
        putc_('b');
        int n = v.kind == Wire ? v.length : 1;
        for (int i = 0; i < n; ++i) putc_('x');
        putc_(' ');
    }
    put(ids_.data() + v.idOff, v.idLen);
    putc_('\n');
}

void VcdWriter::dumpAll(const char* keyword, bool fromOld, bool asX) {
    put(keyword);
    putc_('\n');
    for (int p : primaries_) {
        const Var& v = vars_[p];
        if (asX) {
            emitX(v);
            continue;
        }
        if (!fromOld) std::memcpy(&old_[v.old], v.sig->value, v.bytes);
        emit(v, &old_[v.old]);
    }
    put("$end\n");
}

void VcdWriter::onStep(long long t) {
    if (!fp_ || !on_) return;
    if (dumpvarsPending_ && firstStep(t)) return;
    if constexpr (kShortcuts) {
        if (changesQuick(t)) return;
    }
    changesGeneral(t);
}

// $dumpvars before the first step's changes; true when the step was the start itself
// (its final values are the dump).
bool VcdWriter::firstStep(long long t) {
    dumpvarsPending_ = false;
    stamp(startTime_);
    if (t == startTime_) {
        dumpAll("$dumpvars", false, false);
        return true;
    }
    dumpAll("$dumpvars", true, false);
    return false;
}

void VcdWriter::changesGeneral(long long t) {
    const std::vector<Net*>& changed = Sim::changedNets();
    const int heads = static_cast<int>(netHead_.size());
    for (Net* n : changed) {
        int id = Sim::netId(n);
        if (id < 0 || id >= heads) continue;
        for (int p = netHead_[id]; p >= 0; p = vars_[p].nextOnNet) {
            const Var& v = vars_[p];
            char* old = &old_[v.old];
            if (std::memcmp(old, v.sig->value, v.bytes) == 0) continue;
            std::memcpy(old, v.sig->value, v.bytes);
            stamp(t);
            emit(v, old);
        }
    }
}

void VcdWriter::setOn(bool on) {
    if (!fp_) return;
    start();
    if (on == on_) return;
    long long t = Sim::now();
    if (dumpvarsPending_) {
        dumpvarsPending_ = false;
        stamp(startTime_);
        dumpAll("$dumpvars", true, false);
    }
    stamp(t);
    if (on)
        dumpAll("$dumpon", false, false);
    else
        dumpAll("$dumpoff", false, true);
    on_ = on;
}

bool VcdWriter::flush(std::string& err) {
    if (!fp_) return true;
    start();
    drain();
    if (std::fflush(fp_) != 0) failed_ = true;
    if (failed_) {
        err = "cannot write VCD file \"" + path_ + "\"";
        return false;
    }
    return true;
}

bool VcdWriter::close(std::string& err) {
    if (!fp_) return true;
    start();
    if (dumpvarsPending_) {
        dumpvarsPending_ = false;
        stamp(startTime_);
        dumpAll("$dumpvars", true, false);
    }
    long long t = Sim::now();
    if (t > lastTime_) stamp(t);  // end of the dumped span
    drain();
    if (std::fclose(fp_) != 0) failed_ = true;
    fp_ = nullptr;
    Sim::setStepObserver(nullptr, nullptr);
    if constexpr (kShortcuts) Sim::setObserverSlots(nullptr, 0);  // no net keeps a record of ours
    started_ = false;
    if (failed_) {
        err = "cannot write VCD file \"" + path_ + "\"";
        return false;
    }
    return true;
}

}  // namespace tarn::shell
