// Command shell internals: command line, time and value text, VCD output.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <tuple>
#include <vector>

#include <tcl.h>

#include "engine/tarn.h"
#include "kernel/tarn_sim.h"

namespace tarn::shell {

// ---- command line -------------------------------------------------------------------

struct Options {
    std::string vcdFile;       // -vcd
    int breakSeverity = TARN_FAILURE;
    std::string doCommands;    // -do
    bool hasDo = false;
    std::string script;        // first non-option argument
    std::vector<std::string> scriptArgs;
    bool help = false;
};

// 0: fine; 2: usage error (message in err). Stops at the script: what follows is its.
int parseOptions(int argc, char** argv, Options& opt, std::string& err);
std::string usageText(const char* prog);

// ---- batch scripts ------------------------------------------------------------------

// A batch text: the -do commands or a script file.
struct ScriptText {
    std::string name;        // "-do", or the file as given
    std::string text;
    bool isFile = false;
    std::string normalized;  // the file's absolute path
};

// The text of a script file as source reads it (system encoding, ^Z ends it, no
// byte-order mark); text is a new reference.
bool readScript(Tcl_Interp* in, const std::string& path, Tcl_Obj*& text, std::string& err);
// "file:line" of the command that failed, from Tcl's trace (errorInfo) of an error out
// of tops[top] whose top-level command is on line `line`: through procs, sourced files
// and script words to the innermost command it can place.
std::string failingPlace(Tcl_Interp* in, const std::vector<ScriptText>& tops, int top, int line,
                         const std::string& errorInfo);

// Commands that come again in a batch text (a straight-line script's `run 10 ns`, its
// observation line), compiled once: each later time runs as in a proc body. A command
// of plain words that names one of the shell's own commands is kept as its words
// instead, and runs as a call of them (no script to run around it).
class CommandCache {
public:
    struct Entry {
        Tcl_Obj* obj = nullptr;  // the script, or the list of the words
        bool words = false;
    };
    CommandCache() = default;
    ~CommandCache() { clear(); }
    CommandCache(const CommandCache&) = delete;
    CommandCache& operator=(const CommandCache&) = delete;
    // The key of a command's text for find, seen and keep (never 0). Of a long text only
    // its length and both its ends (a straight-line script's long observation line is
    // hashed at every period); equal keys are told apart by comparing the texts whole.
    static uint64_t keyOf(const char* text, int n);
    // The command's entry once its text was seen before (words: the list of them, else
    // its script); null the first time (evaluate the text directly).
    const Entry* lookup(const char* text, int n, Tcl_Obj* words);
    // The entry kept for the text, else null. The pointer lasts until the next keep.
    const Entry* find(const char* text, int n, uint64_t key) const;
    // Whether a text of this key was seen before; it counts as seen from now on.
    bool seen(uint64_t key);
    // Keeps obj (the list of the words, or the script) for the text, which has no entry
    // yet: its entry, null when the cache is full.
    const Entry* keep(const char* text, int n, uint64_t key, Tcl_Obj* obj, bool words);
    // Commands whose plain words may run as a call of them.
    void allowWords(const char* name);
    bool wordsAllowed(std::string_view name) const { return commandWord(name) != nullptr; }
    // The object that names a command allowed to run as its words, shared by every
    // command of its plain words (it keeps the command it resolved to); null for any
    // other name.
    Tcl_Obj* commandWord(std::string_view name) const;
    // An object of the text of a command's word; a short second word (a path) is shared
    // by the commands that give it (it keeps the path it resolved to). The caller takes
    // its own reference.
    Tcl_Obj* argWord(int index, const char* text, int n);
    // An object of the cache's own for word `index` (below 16) of a command seen the
    // first time: the one of the last such command when nothing else holds it (it takes
    // the new text), else a new one. The cache holds it; the caller takes no reference.
    Tcl_Obj* scratchWord(int index, const char* text, int n);
    void clear();  // before the interpreter goes

private:
    struct Slot {
        uint64_t key = 0;  // 0: empty
        Entry e;
        size_t text = 0;   // its text in texts_
        int n = 0;
    };
    std::vector<Slot> compiled_;  // open addressing, a power of two long
    std::string texts_;           // the kept texts, one after another
    size_t compiledCount_ = 0;
    std::vector<uint64_t> seen_;  // keys of the texts seen once; open addressing
    size_t seenCount_ = 0;
    std::vector<std::pair<std::string, Tcl_Obj*>> wordCommands_;
    struct ArgSlot {
        uint64_t key = 0;
        Tcl_Obj* obj = nullptr;  // null: empty
        std::string text;
    };
    std::vector<ArgSlot> args_;  // the shared words; open addressing
    size_t argCount_ = 0;
    void dropArgs();
    std::array<Tcl_Obj*, 16> scratch_{};
};

// Evaluates a batch text command by command at the global level, as source does; `line`
// is left at the first line of the last command evaluated (the one that failed). With
// a cache, a command that comes again runs compiled.
int evalCommands(Tcl_Interp* in, const std::string& text, CommandCache* cache, int& line);

// ---- time ---------------------------------------------------------------------------

// "100 ns", "100ns", "2.5 us", "7" (ns). Units fs ps ns us ms sec, any case.
bool parseTime(const std::string& text, long long& fs, std::string& err);
// The common form of run's two words, digits and a unit ("10" "ns"): true with the
// same value as parseTime of "10 ns"; false for any other text.
bool parseTimeQuick(const char* num, int numLen, const char* unit, int unitLen, long long& fs);
// In the largest unit that shows the value exactly: "125 ns", "1250 ps".
std::string formatTime(long long fs);

// ---- values -------------------------------------------------------------------------

// How the elements of a signal read and print.
struct ValueCodec {
    enum Kind { Chars, Integer, EnumIds, Other } kind = Other;
    bool stdLogic = false;     // elements are 'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'
    std::string chars;         // Chars: character of each position
    const TarnEnumType* enumType = nullptr;
    const TarnType* elemType = nullptr;
    int elemSize = 1;
    int length = 1;            // elements
    bool isArray = false;
};

ValueCodec codecOf(const Tarn__s1* s);
ValueCodec charCodec(const std::string& chars, bool stdLogic, int length, bool isArray);

// Text of a force value into value bytes (length * elemSize). err names no signal.
bool parseValue(const ValueCodec& c, const std::string& text, std::vector<char>& out,
                std::string& err);

// Element position of each character under a character codec, -1 for none and for
// blanks and commas (all -1 for other codecs).
void charTable(const ValueCodec& c, signed char pos[256]);
// The plain form of a character value (its elements, nothing around them) into out
// (length * elemSize bytes). False for any other text: parseValue takes it then.
bool parseValueQuick(const ValueCodec& c, const signed char pos[256], const char* text, int n,
                     char* out);

enum class Radix { Binary, Hex, Unsigned, Signed };
// The names parseRadix takes, for messages.
inline constexpr const char* kRadixNames =
    "binary (bin), hex (hexadecimal), unsigned, or signed (decimal)";
bool parseRadix(const std::string& text, Radix& r);
std::string formatValue(const ValueCodec& c, const char* bytes, Radix r);

// ---- paths ------------------------------------------------------------------------

// A signal, or an element or slice of a vector signal: "d", "d(3)", "{d(7 downto 4)}",
// "d(7:4)". Positions count from the left element.
struct Target {
    Tarn__s1* sig = nullptr;
    int first = 0, count = 0;
    bool whole = false;    // the signal itself
    bool element = false;  // one element: shown and forced as a scalar
};
// False when no signal has that path. True with err set when the signal exists but
// its element or slice is wrong.
bool resolveTarget(const std::string& text, Target& t, std::string& err);
std::string targetPath(const Target& t);
ValueCodec codecOf(const Target& t);

// ---- terminal input -------------------------------------------------------------------

// The line editor's key source on a terminal (rl_getc_function): escape sequences that
// the editor has no binding for (function keys, colour codes, Alt and a letter) are
// dropped whole; a NUL byte is noted for the line. -1 at the end of input or on a signal.
int terminalGetc(std::FILE* in);
void terminalStartLine();   // before each line: no NUL seen
bool terminalNulSeen();     // the line held a NUL byte
// Standard input and output are a terminal that echoes control keys: a Ctrl-C shows as
// "^C", and the next output must begin a new line.
bool terminalEchoesControl();

// ---- waveforms ----------------------------------------------------------------------

// IEEE 1364 value change dump of chosen signals; final values per time step.
class VcdWriter {
public:
    VcdWriter();
    ~VcdWriter();
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;

    bool open(const std::string& path, std::string& err);  // closes any open file first
    bool isOpen() const { return fp_ != nullptr; }
    bool started() const { return started_; }
    const std::string& path() const { return path_; }
    // False when the signal's type has no VCD form (it is left out).
    bool add(Tarn__s1* s);
    int varCount() const { return static_cast<int>(vars_.size()); }
    void start();    // header and definitions; dumping begins at the current time
    void setOn(bool on);
    bool flush(std::string& err);
    bool close(std::string& err);  // completes the file
    bool writeFailed() const { return failed_; }

private:
    enum VarKind : unsigned char { Wire, Int };
    struct Var {
        Tarn__s1* sig;
        const char* map;      // Wire: VCD character per element position
        int bytes;            // value bytes compared
        int length;           // elements
        int old;              // offset of the previous value in old_
        int idOff, idLen;     // code in ids_
        int nextOnNet;        // next primary var of the same net, -1
        int primary;          // var whose code and values this one shares (itself if first)
        int line;             // most bytes its change line takes in the buffer
        VarKind kind;
        bool scalar;          // Wire of one element, not a vector: no "b" and no blank
        char code[4];         // the code when idLen <= 4, copied as four bytes
    };
    std::FILE* fp_ = nullptr;
    std::string path_;
    std::vector<Var> vars_;
    std::set<const Tarn__s1*> added_;
    using StorageKey = std::tuple<const char*, int, int, const char*>;  // bytes, size, kind, map
    std::map<StorageKey, int> byStorage_;
    std::vector<char> old_;
    std::string ids_;
    std::vector<std::string> maps_;  // one per element character set
    std::vector<int> netHead_;
    // The quick step's records: a primary var's change as a few loads, grouped by net in
    // the order the general loop visits them (from the one in the net's slot, see
    // Sim::setObserverSlots, to the one marked last).
    enum HotForm : unsigned char { HotScalar, HotVector, HotShuffle, HotInt, HotSlow };
    struct Hot {
        const char* now;     // the signal's value
        char* old;           // its previous value in old_
        const char* map;     // wire: VCD character per element value; HotShuffle: its table
        std::uint64_t tail;  // the code, then the newline: tailLen bytes, written as eight
        int bytes;           // value bytes compared
        int length;          // wire: elements, one byte each
        int var;             // its var
        HotForm form;        // HotSlow: emit writes it (a long code or line)
        unsigned char tailLen;
        bool last;           // the last record of its net
    };
    // A map with no character other than 'x' from 16 on, for sixteen elements at a time
    // by a byte shuffle: each of its first 16 characters xor 'x'.
    struct ShuffleMap {
        alignas(16) unsigned char table[16];
        const char* map;
    };
    std::vector<Hot> hot_;
    int hotRoomMost_ = 0;               // buffer bytes a net's quick lines take at most
    long long hotRoomAll_ = 0;          // the same for all nets together
    std::vector<ShuffleMap> shuffleMaps_;
    std::vector<int> primaries_;
    char* buf_;
    int used_ = 0;
    long long lastTime_ = -1;
    // The quick step's time stamps: "#" and the digits of stampBase_ / 10^8, the time at
    // which they begin.
    static constexpr long long kNoStampBase = -(1ll << 62);
    static constexpr unsigned long long kStampLow = 100000000;
    long long stampBase_ = kNoStampBase;
    char stampHigh_[16] = {};
    int stampHighLen_ = 0;
    long long startTime_ = 0;
    long long date_ = 0;  // $date, seconds since 1970
    bool started_ = false;
    bool dumpvarsPending_ = false;
    bool on_ = true;
    bool failed_ = false;

    static void stepThunk(void* ctx, long long time);
    void onStep(long long time);
    void stamp(long long t);
    void emit(const Var& v, const char* bytes);
    bool changesQuick(long long t);
    int quickStamp(char* o, long long t);
    [[gnu::noinline]] int newStampBase(char* o, long long t);
    [[gnu::noinline]] bool firstStep(long long t);
    [[gnu::noinline]] void changesGeneral(long long t);
    char* slowLine(const Hot* h, char* o);
    void buildHot();
    void emitX(const Var& v);
    void dumpAll(const char* keyword, bool fromOld, bool asX);
    void put(const char* s, int n);
    void put(const char* s);
    void putc_(char c) {
        if (used_ >= kBuf) drain();
        buf_[used_++] = c;
    }
    void drain();
    void writeHeader();
    static constexpr int kBuf = 1 << 18;
};

}  // namespace tarn::shell
