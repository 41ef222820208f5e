// Batch scripts: a script file or -do text evaluated as one compiled Tcl script, and the
// place of a failing command found from Tcl's error trace.
#include <tcl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

struct ObjRef {
    Tcl_Obj* o;
    explicit ObjRef(Tcl_Obj* obj) : o(obj) { Tcl_IncrRefCount(o); }
    ~ObjRef() { Tcl_DecrRefCount(o); }
    ObjRef(const ObjRef&) = delete;
    ObjRef& operator=(const ObjRef&) = delete;
};

// Offset of the first character of line n (from 1) in t; t.size() past its end.
size_t offsetOfLine(const std::string& t, int n) {
    size_t at = 0;
    for (int l = 1; l < n && at < t.size(); ++l) {
        size_t nl = t.find('\n', at);
        if (nl == std::string::npos) return t.size();
        at = nl + 1;
    }
    return at;
}

int lineAt(const std::string& t, size_t off) {
    return 1 + static_cast<int>(std::count(t.begin(), t.begin() + static_cast<long>(std::min(off, t.size())), '\n'));
}

// One level of Tcl's error trace: a command's text (its start only when Tcl cut it)
// and the note that follows it: where that command stands ("(procedure "p" line 3)").
struct Level {
    std::string cmd, note;
};

// The levels of errorInfo, the failing command first.
std::vector<Level> traceLevels(const std::string& info) {
    std::vector<Level> levels;
    static const char kFirst[] = "\n    while executing\n\"";
    static const char kNext[] = "\n    invoked from within\n\"";
    static const char kFirst2[] = "\n    invoked from within\n\"";  // Tcl's own commands
    size_t at = info.find(kFirst);
    size_t at2 = info.find(kFirst2);
    if (at == std::string::npos || (at2 != std::string::npos && at2 < at)) {
        if (at2 == std::string::npos) return levels;
        at = at2 + sizeof kFirst2 - 1;
    } else {
        at += sizeof kFirst - 1;
    }
    while (at <= info.size()) {
        size_t next = info.find(kNext, at);
        std::string piece = info.substr(at, next == std::string::npos ? std::string::npos : next - at);
        Level lv;
        // Notes close the piece, one a line: "\n    (...)".
        while (!piece.empty() && piece.back() == ')') {
            size_t nl = piece.rfind('\n');
            if (nl == std::string::npos || piece.compare(nl, 6, "\n    (") != 0) break;
            lv.note = piece.substr(nl + 5);
            piece.resize(nl);
        }
        if (!piece.empty() && piece.back() == '"') piece.pop_back();
        if (piece.size() >= 3 && piece.compare(piece.size() - 3, 3, "...") == 0) piece.resize(piece.size() - 3);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.pop_back();
        lv.cmd = piece;
        levels.push_back(lv);
        if (next == std::string::npos) break;
        at = next + sizeof kNext - 1;
    }
    return levels;
}

// "(procedure "p" line 3)": "procedure", "p" and 3. False for a note without a line.
bool parseNote(const std::string& note, std::string& kind, std::string& name, int& line) {
    const size_t l = note.rfind(" line ");
    if (note.size() < 2 || note.front() != '(' || note.back() != ')' || l == std::string::npos) return false;
    line = std::atoi(note.c_str() + l + 6);
    if (line <= 0) return false;
    const std::string head = note.substr(1, l - 1);
    const size_t q = head.find(" \"");
    kind = head.substr(0, q);
    name.clear();
    if (q != std::string::npos && head.size() > q + 2 && head.back() == '"') name = head.substr(q + 2, head.size() - q - 3);
    return true;
}

// The text of a file as source reads it, "" when it cannot be read.
bool readText(Tcl_Interp* in, const std::string& path, std::string& text) {
    Tcl_Obj* obj = nullptr;
    std::string err;
    if (!readScript(in, path, obj, err)) return false;
    text = Tcl_GetString(obj);
    Tcl_DecrRefCount(obj);
    return true;
}

// A place in a script's text: the file (as shown), the text, where a command starts.
struct Place {
    std::string file;
    const std::string* text = nullptr;
    size_t start = 0;  // the command's first character
    size_t end = 0;    // past its last (the end of the text when it is not known)
    int line = 0;
};

// The command whose text begins with cmd at or after offset from on line `line`, its
// extent from the parser.
bool locate(Place& p, const std::string& cmd, size_t from, size_t limit) {
    const std::string& t = *p.text;
    if (cmd.empty()) return false;
    size_t at = t.find(cmd, from);
    if (at == std::string::npos || at >= limit) return false;
    p.start = at;
    p.line = lineAt(t, at);
    Tcl_Parse parse;
    if (Tcl_ParseCommand(nullptr, t.c_str() + at, static_cast<int>(t.size() - at), 0, &parse) == TCL_OK) {
        p.end = static_cast<size_t>(parse.commandStart + parse.commandSize - t.c_str());
        Tcl_FreeParse(&parse);
    } else {
        p.end = t.size();
    }
    return true;
}

// A proc's body: the file it was defined in and the line its body starts on, from its
// byte code; a body without a file is one of the batch texts.
bool procBody(Tcl_Interp* in, const std::string& proc, const std::vector<ScriptText>& tops,
              std::deque<std::pair<std::string, std::string>>& files, Place& p, int bodyLine) {
    Tcl_Obj* words[3] = {Tcl_NewStringObj("::tcl::unsupported::getbytecode", -1),
                         Tcl_NewStringObj("proc", -1), Tcl_NewStringObj(proc.c_str(), -1)};
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    const int rc = Tcl_EvalObjv(in, 3, words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
    if (rc != TCL_OK) return false;
    ObjRef dict(Tcl_GetObjResult(in));
    auto get = [&](const char* key, std::string& out) {
        ObjRef k(Tcl_NewStringObj(key, -1));
        Tcl_Obj* v = nullptr;
        if (Tcl_DictObjGet(nullptr, dict.o, k.o, &v) != TCL_OK || !v) return false;
        out = Tcl_GetString(v);
        return true;
    };
    std::string first, file, body;
    if (!get("script", body)) return false;
    int line = 0;
    if (get("sourcefile", file) && get("initiallinenumber", first)) {
        line = std::atoi(first.c_str()) + bodyLine - 1;
        const std::string* text = nullptr;
        for (const auto& [name, t] : files)
            if (name == file) text = &t;
        if (!text) {
            std::string t;
            if (!readText(in, file, t)) return false;
            files.emplace_back(file, t);
            text = &files.back().second;
        }
        // Shown relative to the working directory when it lies below it.
        std::string shown = file;
        if (char* cwd = getcwd(nullptr, 0)) {
            const std::string dir = std::string(cwd) + "/";
            std::free(cwd);
            if (shown.compare(0, dir.size(), dir) == 0) shown = shown.substr(dir.size());
        }
        for (const ScriptText& top : tops)
            if (top.isFile && top.normalized == file) shown = top.name;
        p.file = shown;
        p.text = text;
    } else {
        // Defined in a batch text, which Tcl compiled without its place: the body where
        // it stands in that text (of several, the one on the line that names the proc).
        const std::string tail = proc.substr(proc.rfind(':') == std::string::npos ? 0 : proc.rfind(':') + 1);
        p.text = nullptr;
        for (const ScriptText& top : tops) {
            for (size_t hit = top.text.find(body); !body.empty() && hit != std::string::npos;
                 hit = top.text.find(body, hit + 1)) {
                const size_t ls = top.text.rfind('\n', hit);
                const std::string head = top.text.substr(ls == std::string::npos ? 0 : ls + 1,
                                                         hit - (ls == std::string::npos ? 0 : ls + 1));
                const bool named = head.find(tail) != std::string::npos;
                if (!p.text || named) {
                    p.file = top.name;
                    p.text = &top.text;
                    line = lineAt(top.text, hit) + bodyLine - 1;
                }
                if (named) break;
            }
            if (p.text) break;
        }
        if (!p.text) return false;
    }
    p.line = line;
    p.start = offsetOfLine(*p.text, line);
    p.end = p.text->size();
    return true;
}

// The common file: bytes of ASCII without NUL, carriage return or ^Z, in a system
// encoding that reads ASCII as itself. Then the bytes are the text source would read,
// taken as they are without the channel's conversion (about 22 instructions a byte).
// False for any other file or path: the channel reads it.
bool readPlainAscii(const std::string& path, Tcl_Obj*& text) {
    const char* enc = Tcl_GetEncodingName(nullptr);
    if (path.empty() || path[0] == '~' || !enc || (std::strcmp(enc, "utf-8") != 0 && std::strcmp(enc, "iso8859-1") != 0))
        return false;  // "~": the channel expands it
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Read straight into the object's text.
    ObjRef obj(Tcl_NewObj());
    const long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    bool failed = size < 0 || size >= INT32_MAX || std::fseek(f, 0, SEEK_SET) != 0;
    const size_t n = failed ? 0 : static_cast<size_t>(size);
    char* bytes = nullptr;
    if (!failed) {
        Tcl_SetObjLength(obj.o, static_cast<int>(n));
        bytes = Tcl_GetString(obj.o);
        failed = std::fread(bytes, 1, n, f) != n || std::fgetc(f) != EOF;
    }
    std::fclose(f);
    if (failed) return false;  // not a plain file, or it changed: the channel reads it
    // A byte at or above 0x80, eight at a time; then the three that the channel changes.
    uint64_t high = 0;
    size_t i = 0;
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, bytes + i, 8);
        high |= w;
    }
    for (; i < n; ++i) high |= static_cast<unsigned char>(bytes[i]);
    if (high & 0x8080808080808080ULL) return false;
    for (const char c : {'\0', '\r', '\x1a'})
        if (std::memchr(bytes, c, n)) return false;
    text = obj.o;
    Tcl_IncrRefCount(text);
    return true;
}

}  // namespace

bool readScript(Tcl_Interp* in, const std::string& path, Tcl_Obj*& text, std::string& err) {
    if (tarn::kShortcuts && readPlainAscii(path, text)) return true;
    ObjRef p(Tcl_NewStringObj(path.c_str(), static_cast<int>(path.size())));
    Tcl_Channel ch = Tcl_FSOpenFileChannel(in, p.o, "r", 0644);
    if (!ch) {
        err = Tcl_GetStringResult(in);
        Tcl_ResetResult(in);
        return false;
    }
    Tcl_SetChannelOption(nullptr, ch, "-eofchar", "\x1a {}");  // as source: ^Z ends the text
    text = Tcl_NewObj();
    Tcl_IncrRefCount(text);
    const bool read = Tcl_ReadChars(ch, text, -1, 0) >= 0;
    if (!read) err = std::string("error reading \"") + path + "\": " + Tcl_PosixError(in);
    Tcl_Close(in, ch);
    Tcl_ResetResult(in);
    if (!read) {
        Tcl_DecrRefCount(text);
        text = nullptr;
        return false;
    }
    int n = 0;
    const char* b = Tcl_GetStringFromObj(text, &n);
    if (n >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0) {  // a byte-order mark
        Tcl_Obj* rest = Tcl_NewStringObj(b + 3, n - 3);
        Tcl_IncrRefCount(rest);
        Tcl_DecrRefCount(text);
        text = rest;
    }
    return true;
}

namespace {

constexpr size_t kMaxSeen = 1 << 20, kMaxCompiled = 1 << 14, kMaxArgs = 4096;
constexpr int kMaxArgLen = 64;  // longer second words are not shared

uint64_t mix(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

uint64_t mixBytes(uint64_t h, const char* p, size_t n) {
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = mix(h, w);
    }
    if (n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = mix(h, w ^ (static_cast<uint64_t>(n) << 56));
    }
    return h;
}

// Slots of an open-addressing table of size (a power of two): first slot of a key.
size_t slotOf(uint64_t key, size_t size) { return static_cast<size_t>(key ^ (key >> 29)) & (size - 1); }

}  // namespace

uint64_t CommandCache::keyOf(const char* text, int n) {
    constexpr size_t kEnd = 48;
    const size_t len = static_cast<size_t>(n);
    uint64_t h = mix(0x9e3779b97f4a7c15ULL, len);
    if (len <= 2 * kEnd)
        h = mixBytes(h, text, len);
    else
        h = mixBytes(mixBytes(h, text, kEnd), text + len - kEnd, kEnd);
    return h | 1;
}

const CommandCache::Entry* CommandCache::find(const char* text, int n, uint64_t key) const {
    if (compiled_.empty()) return nullptr;
    const size_t mask = compiled_.size() - 1;
    const std::string_view t(text, static_cast<size_t>(n));
    for (size_t i = slotOf(key, compiled_.size());; i = (i + 1) & mask) {
        const Slot& sl = compiled_[i];
        if (sl.key == 0) return nullptr;
        if (sl.key == key && std::string_view(texts_.data() + sl.text, static_cast<size_t>(sl.n)) == t) return &sl.e;
    }
}

bool CommandCache::seen(uint64_t key) {
    if (seenCount_ * 2 >= seen_.size()) {
        // Grown to twice the size (or, full, dropped: a kept text whose key was dropped
        // is evaluated once more from its text).
        std::vector<uint64_t> old;
        old.swap(seen_);
        const bool drop = seenCount_ >= kMaxSeen;
        seen_.assign(old.empty() || drop ? 1024 : old.size() * 2, 0);
        seenCount_ = 0;
        if (!drop)
            for (uint64_t k : old)
                if (k) seen(k);
    }
    const size_t mask = seen_.size() - 1;
    for (size_t i = slotOf(key, seen_.size());; i = (i + 1) & mask) {
        if (seen_[i] == key) return true;
        if (seen_[i] == 0) {
            seen_[i] = key;
            ++seenCount_;
            return false;
        }
    }
}

const CommandCache::Entry* CommandCache::keep(const char* text, int n, uint64_t key, Tcl_Obj* obj,
                                              bool words) {
    if (compiledCount_ >= kMaxCompiled) return nullptr;
    if (compiledCount_ * 2 >= compiled_.size()) {
        std::vector<Slot> old;
        old.swap(compiled_);
        compiled_.resize(old.empty() ? 256 : old.size() * 2);
        for (Slot& sl : old) {
            if (!sl.key) continue;
            size_t i = slotOf(sl.key, compiled_.size());
            while (compiled_[i].key) i = (i + 1) & (compiled_.size() - 1);
            compiled_[i] = std::move(sl);
        }
    }
    size_t i = slotOf(key, compiled_.size());
    while (compiled_[i].key) i = (i + 1) & (compiled_.size() - 1);
    Slot& sl = compiled_[i];
    sl.key = key;
    sl.text = texts_.size();
    sl.n = n;
    texts_.append(text, static_cast<size_t>(n));
    sl.e = Entry{obj, words};
    Tcl_IncrRefCount(obj);
    // Its words are held by the entry as well: a force value kept in one of them (an
    // object that lives on) reads once.
    if (words) {
        int objc = 0;
        Tcl_Obj** objv = nullptr;
        Tcl_ListObjGetElements(nullptr, obj, &objc, &objv);
        for (int k = 0; k < objc; ++k) Tcl_IncrRefCount(objv[k]);
    }
    ++compiledCount_;
    return &sl.e;
}

namespace {

// Whether a command may run compiled with the trace of its text on an error (see
// traceAsText): false where it may name a command that adds a note of its script's line
// to the trace when it runs that script itself, which the command compiled in line does
// not, or one that may give a trace of its own (error, return), after which Tcl logs
// the commands around it evaluated as text but nothing of a compiled script (a name as
// a word after a blank, a bracket, a brace or a semicolon).
bool compiledTraceAsText(const char* text, int n) {
    static constexpr std::string_view kNoting[] = {"while",     "for",  "foreach", "lmap",  "switch",
                                                   "eval",      "uplevel", "dict", "namespace", "time",
                                                   "try",       "apply", "error",  "return"};
    const std::string_view t(text, static_cast<size_t>(n));
    for (const std::string_view name : kNoting)
        for (size_t at = t.find(name); at != std::string_view::npos; at = t.find(name, at + 1)) {
            const char before = at ? t[at - 1] : ' ';
            const char after = at + name.size() < t.size() ? t[at + name.size()] : ' ';
            if ((std::isspace(static_cast<unsigned char>(before)) || before == '[' || before == '{' || before == ';') &&
                std::isspace(static_cast<unsigned char>(after)))
                return false;
        }
    return true;
}

}  // namespace

const CommandCache::Entry* CommandCache::lookup(const char* text, int n, Tcl_Obj* words) {
    const uint64_t key = keyOf(text, n);
    // A text never seen is kept by neither.
    if (!seen(key)) return nullptr;
    if (const Entry* e = find(text, n, key)) return e;
    if (words) return keep(text, n, key, words, true);
    if (!compiledTraceAsText(text, n)) return nullptr;
    Tcl_Obj* script = Tcl_NewStringObj(text, n);
    Tcl_IncrRefCount(script);  // freed here when the cache is full
    const Entry* e = keep(text, n, key, script, false);
    Tcl_DecrRefCount(script);
    return e;
}

void CommandCache::allowWords(const char* name) {
    if (commandWord(name)) return;
    Tcl_Obj* o = Tcl_NewStringObj(name, -1);
    Tcl_IncrRefCount(o);
    wordCommands_.emplace_back(name, o);
}

Tcl_Obj* CommandCache::commandWord(std::string_view name) const {
    for (const auto& [text, o] : wordCommands_)
        if (text.size() == name.size() && text[0] == name[0] && text == name) return o;
    return nullptr;
}

void CommandCache::dropArgs() {
    for (ArgSlot& sl : args_)
        if (sl.obj) Tcl_DecrRefCount(sl.obj);
    args_.clear();
    argCount_ = 0;
}

Tcl_Obj* CommandCache::argWord(int index, const char* text, int n) {
    if (index != 1 || n > kMaxArgLen) return Tcl_NewStringObj(text, n);
    if (argCount_ >= kMaxArgs) dropArgs();
    if (argCount_ * 2 >= args_.size()) {  // grown to twice the size, up to twice kMaxArgs
        std::vector<ArgSlot> old;
        old.swap(args_);
        args_.resize(old.empty() ? 64 : old.size() * 2);
        for (ArgSlot& sl : old) {
            if (!sl.obj) continue;
            size_t i = slotOf(sl.key, args_.size());
            while (args_[i].obj) i = (i + 1) & (args_.size() - 1);
            args_[i] = std::move(sl);
        }
    }
    const uint64_t key = keyOf(text, n);
    const std::string_view w(text, static_cast<size_t>(n));
    const size_t mask = args_.size() - 1;
    size_t i = slotOf(key, args_.size());
    for (; args_[i].obj; i = (i + 1) & mask)
        if (args_[i].key == key && args_[i].text == w) return args_[i].obj;
    ArgSlot& sl = args_[i];
    sl.key = key;
    sl.text.assign(w);
    sl.obj = Tcl_NewStringObj(text, n);
    Tcl_IncrRefCount(sl.obj);
    ++argCount_;
    return sl.obj;
}

Tcl_Obj* CommandCache::scratchWord(int index, const char* text, int n) {
    Tcl_Obj*& o = scratch_[static_cast<size_t>(index)];
    if (o && o->refCount == 1) {  // nothing kept it: it takes the new text
        Tcl_SetStringObj(o, text, n);
        return o;
    }
    if (o) Tcl_DecrRefCount(o);
    o = Tcl_NewStringObj(text, n);
    Tcl_IncrRefCount(o);
    return o;
}

void CommandCache::clear() {
    for (Slot& sl : compiled_) {
        if (!sl.key) continue;
        if (sl.e.words) {
            int objc = 0;
            Tcl_Obj** objv = nullptr;
            Tcl_ListObjGetElements(nullptr, sl.e.obj, &objc, &objv);
            for (int k = 0; k < objc; ++k) Tcl_DecrRefCount(objv[k]);
        }
        Tcl_DecrRefCount(sl.e.obj);
    }
    compiled_.clear();
    compiledCount_ = 0;
    texts_.clear();
    seen_.clear();
    seenCount_ = 0;
    dropArgs();
    for (Tcl_Obj*& o : scratch_) {
        if (o) Tcl_DecrRefCount(o);
        o = nullptr;
    }
    for (auto& [t, o] : wordCommands_) Tcl_DecrRefCount(o);
    wordCommands_.clear();
}

namespace {

// A character that a word may hold and still be its own list element (no quoting in
// the list's text): not white space, none of the characters that quote or substitute,
// no '#' (it quotes a first element), not a control character.
enum : unsigned char { kOther, kPlain, kBlank };
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> t{};
    for (int k = 0x21; k < 0x7f; ++k) t[static_cast<size_t>(k)] = kPlain;
    for (const char c : std::string_view("[]${}\";\\#")) t[static_cast<unsigned char>(c)] = kOther;
    t[' '] = kBlank;
    return t;
}();

bool plainChar(unsigned char c) { return kCharClass[c] == kPlain; }

// A word of a command: where it stands in the text.
struct Span {
    const char* at;
    int n;
};
constexpr int kMaxWords = 16;

// The words of a command of plain words under the cache, its first (cmd) the shared
// object of one of the shell's commands, the second from argWord; the others from
// argWord too, or with scratch (a command seen the first time) the cache's own
// objects from scratchWord. objv's objects are held (a reference each), but for the
// scratch words, which the cache holds.
void wordObjs(Tcl_Obj* cmd, const Span* w, int count, CommandCache& cache, bool scratch, Tcl_Obj** objv) {
    objv[0] = cmd;
    Tcl_IncrRefCount(cmd);
    for (int k = 1; k < count; ++k) {
        if (scratch && k >= 2) {
            objv[k] = cache.scratchWord(k, w[k].at, w[k].n);
        } else {
            objv[k] = cache.argWord(k, w[k].at, w[k].n);
            Tcl_IncrRefCount(objv[k]);
        }
    }
}

void releaseWords(Tcl_Obj** objv, int count, bool scratch) {
    for (int k = 0; k < count; ++k)
        if (!scratch || k < 2) Tcl_DecrRefCount(objv[k]);
}

Tcl_Obj* commandOf(const Span& w, const CommandCache& cache) {
    return cache.commandWord(std::string_view(w.at, static_cast<size_t>(w.n)));
}

// The words of a parsed command of plain words (each a non-empty run of plain
// characters, one blank between two and nothing around them, as Tcl's list of them
// reads): the list of the words; null for any other command. Called that way, the
// command's trace on an error reads as that of the text.
Tcl_Obj* plainWords(const Tcl_Parse& parse, const char* start, int n, CommandCache& cache) {
    if (parse.numWords < 1 || parse.numWords > kMaxWords) return nullptr;
    Span w[kMaxWords];
    const char* at = start;
    const Tcl_Token* tok = parse.tokenPtr;
    for (int k = 0; k < parse.numWords; ++k, tok += tok->numComponents + 1) {
        if (tok->type != TCL_TOKEN_SIMPLE_WORD || tok->start != at || tok->size < 1) return nullptr;
        for (int c = 0; c < tok->size; ++c)
            if (!plainChar(static_cast<unsigned char>(tok->start[c]))) return nullptr;
        w[k] = Span{tok->start, tok->size};
        at = tok->start + tok->size;
        if (k + 1 < parse.numWords) {
            if (*at != ' ') return nullptr;
            ++at;
        }
    }
    if (at != start + n) return nullptr;
    Tcl_Obj* const cmd = commandOf(w[0], cache);
    if (!cmd) return nullptr;
    Tcl_Obj* objv[kMaxWords];
    wordObjs(cmd, w, parse.numWords, cache, false, objv);
    Tcl_Obj* list = Tcl_NewListObj(parse.numWords, objv);
    releaseWords(objv, parse.numWords, false);
    return list;
}

// The words of text[0, n), a whole line, when it is a command of plain words as
// plainWords takes them (Tcl's parse gives the same words); 0 for any other line.
int splitPlain(const char* text, int n, Span* w) {
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const e = c + n;
    for (int count = 0;; ++c) {
        const unsigned char* const word = c;
        while (c != e && kCharClass[*c] == kPlain) ++c;
        // An empty word (two blanks, or one at an end) or one too many; not a blank after it.
        if (c == word || count == kMaxWords) return 0;
        w[count++] = Span{reinterpret_cast<const char*>(word), static_cast<int>(c - word)};
        if (c == e) return count;
        if (kCharClass[*c] != kBlank) return 0;
    }
}

// The commands of the script text[0, n) that Tcl evaluates as text (a command, and the
// commands of its bracketed words) and that hold offset at, outermost first.
void textCommandsAt(const char* text, int n, int at, std::vector<std::pair<int, int>>& out, int base = 0) {
    const char* p = text;
    const char* const end = text + n;
    while (p < end) {
        Tcl_Parse parse;
        if (Tcl_ParseCommand(nullptr, p, static_cast<int>(end - p), 0, &parse) != TCL_OK) return;
        const int cs = static_cast<int>(parse.commandStart - text);
        int len = parse.commandSize;
        if (parse.term == parse.commandStart + len - 1) --len;  // as Tcl logs it
        p = parse.commandStart + parse.commandSize;
        if (parse.numWords > 0 && at >= cs && at < cs + parse.commandSize) {
            out.emplace_back(base + cs, len);
            for (int k = 0; k < parse.numTokens; ++k) {
                const Tcl_Token& t = parse.tokenPtr[k];
                const int ts = static_cast<int>(t.start - text);
                if (t.type == TCL_TOKEN_COMMAND && at > ts && at < ts + t.size - 1) {
                    textCommandsAt(t.start + 1, t.size - 2, at - ts - 1, out, base + ts + 1);
                    break;
                }
            }
            Tcl_FreeParse(&parse);
            return;
        }
        Tcl_FreeParse(&parse);
        if (parse.commandSize == 0) return;
    }
}

// A kept command run compiled that failed: Tcl logged only the innermost command (the
// last level of the trace). Evaluated as its text, Tcl logs as well every command
// around that one which it evaluates as text, and the error line is the command's
// first: those levels are added, so that the trace and the place read as the text's.
[[gnu::cold, gnu::noinline]] void traceAsText(Tcl_Interp* in, Tcl_Obj* command) {
    int n = 0;
    const char* text = Tcl_GetStringFromObj(command, &n);
    const std::string c(text, static_cast<size_t>(n));
    Tcl_Obj* opts = Tcl_GetReturnOptions(in, TCL_ERROR);
    Tcl_IncrRefCount(opts);
    Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* infoObj = nullptr;
    std::string info;
    if (Tcl_DictObjGet(nullptr, opts, key, &infoObj) == TCL_OK && infoObj) info = Tcl_GetString(infoObj);
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(opts);
    static const char kWhile[] = "\n    while executing\n\"", kInvoked[] = "\n    invoked from within\n\"";
    const size_t w = info.rfind(kWhile), v = info.rfind(kInvoked);
    size_t from = std::string::npos;
    if (w != std::string::npos && (v == std::string::npos || w > v)) from = w + sizeof kWhile - 1;
    else if (v != std::string::npos) from = v + sizeof kInvoked - 1;
    if (from == std::string::npos || info.size() < from + 1 || info.back() != '"') return;
    std::string last = info.substr(from, info.size() - from - 1);  // the logged command
    const bool cut = last.size() > 3 && last.compare(last.size() - 3, 3, "...") == 0;
    if (cut) last.resize(last.size() - 3);
    if (last.empty()) return;
    // Where it stands in the command: of its places, one where it is a command that Tcl
    // evaluates as text (then that level is the logged one), else the first.
    std::vector<std::pair<int, int>> levels;
    for (size_t at = c.find(last); at != std::string::npos; at = c.find(last, at + 1)) {
        std::vector<std::pair<int, int>> around;
        textCommandsAt(c.data(), n, static_cast<int>(at), around);
        const bool logged = !around.empty() && around.back().first == static_cast<int>(at) &&
                            (cut ? around.back().second > static_cast<int>(last.size())
                                 : around.back().second == static_cast<int>(last.size()));
        if (logged) around.pop_back();
        if (logged || levels.empty()) levels = around;
        if (logged) break;
    }
    if (levels.empty()) return;
    constexpr int kLimit = 150;  // Tcl's length of a logged command
    for (size_t k = levels.size(); k-- > 0;) {
        const auto [at, len] = levels[k];
        const bool over = len > kLimit;
        Tcl_AppendObjToErrorInfo(in, Tcl_ObjPrintf("\n    invoked from within\n\"%.*s%s\"", over ? kLimit : len,
                                                   c.data() + at, over ? "..." : ""));
    }
    Tcl_SetErrorLine(in, 1);
}

// A kept command: its words called, or its script run compiled. The object is held
// while it runs.
int evalEntry(Tcl_Interp* in, CommandCache::Entry e) {
    Tcl_IncrRefCount(e.obj);
    int rc;
    if (!e.words) {
        rc = Tcl_EvalObjEx(in, e.obj, TCL_EVAL_GLOBAL);
        if (rc == TCL_ERROR) traceAsText(in, e.obj);
    } else {
        int objc = 0;
        Tcl_Obj** objv = nullptr;
        Tcl_ListObjGetElements(nullptr, e.obj, &objc, &objv);
        rc = Tcl_EvalObjv(in, objc, objv, TCL_EVAL_GLOBAL);
    }
    Tcl_DecrRefCount(e.obj);
    return rc;
}

// A line of plain words that names one of the shell's commands, not kept (key: its
// key): its words called; the second time it is seen they are kept. False when the
// line is no such command (nothing ran).
bool evalPlainLine(Tcl_Interp* in, CommandCache& cache, const char* text, int n, uint64_t key, int& rc) {
    Span w[kMaxWords];
    Tcl_Obj* objv[kMaxWords];
    const int count = splitPlain(text, n, w);
    Tcl_Obj* const cmd = count ? commandOf(w[0], cache) : nullptr;
    if (!cmd) return false;
    if (cache.seen(key)) {
        wordObjs(cmd, w, count, cache, false, objv);
        Tcl_Obj* list = Tcl_NewListObj(count, objv);
        releaseWords(objv, count, false);
        Tcl_IncrRefCount(list);
        const CommandCache::Entry* e = cache.keep(text, n, key, list, true);
        rc = evalEntry(in, e ? *e : CommandCache::Entry{list, true});
        Tcl_DecrRefCount(list);
    } else {
        wordObjs(cmd, w, count, cache, true, objv);
        rc = Tcl_EvalObjv(in, count, objv, TCL_EVAL_GLOBAL);
        releaseWords(objv, count, true);
    }
    return true;
}

}  // namespace

int evalCommands(Tcl_Interp* in, const std::string& text, CommandCache* cache, int& line) {
    const char* p = text.c_str();
    const char* const end = p + text.size();
    int at = 1;  // the line of p
    auto lines = [](const char* a, const char* b) { return static_cast<int>(std::count(a, b, '\n')); };
    line = 1;
    while (p < end) {
        if (tarn::kShortcuts && cache && kCharClass[static_cast<unsigned char>(*p)] == kPlain) {
            // A whole line that is a command kept before (a complete command stays one
            // before a newline): run it without parsing it again. A line of plain words
            // needs no parse either. (A line that begins otherwise, with a blank, '#' or
            // a character that quotes or substitutes, is parsed.)
            const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (eol) {
                const int n = static_cast<int>(eol - p);
                const uint64_t key = CommandCache::keyOf(p, n);
                int rc = TCL_OK;
                bool ran = false;
                if (const CommandCache::Entry* e = cache->find(p, n, key)) {
                    line = at;
                    rc = evalEntry(in, *e);
                    ran = true;
                } else {
                    line = at;
                    ran = evalPlainLine(in, *cache, p, n, key, rc);
                }
                if (ran) {
                    if (rc != TCL_OK) return rc;
                    p = eol + 1;
                    ++at;
                    continue;
                }
            }
        }
        Tcl_Parse parse;
        if (Tcl_ParseCommand(nullptr, p, static_cast<int>(end - p), 0, &parse) != TCL_OK) {
            line = at;  // Tcl's own evaluation gives the message and its line
            return Tcl_EvalEx(in, p, static_cast<int>(end - p), TCL_EVAL_GLOBAL);
        }
        const char* start = parse.commandStart;
        const int size = parse.commandSize;
        const bool empty = parse.numWords == 0;
        int n = size;
        if (n > 0 && (start[n - 1] == '\n' || start[n - 1] == ';')) --n;
        Tcl_Obj* words = tarn::kShortcuts && cache && !empty ? plainWords(parse, start, n, *cache) : nullptr;
        Tcl_FreeParse(&parse);
        at += lines(p, start);
        p = start + size;
        if (empty) {
            if (size == 0) break;
            at += lines(start, p);
            continue;
        }
        line = at;
        int rc;
        if (words) Tcl_IncrRefCount(words);
        if (const CommandCache::Entry* e = tarn::kShortcuts && cache ? cache->lookup(start, n, words) : nullptr)
            rc = evalEntry(in, *e);
        else if (words)
            rc = evalEntry(in, CommandCache::Entry{words, true});
        else
            rc = Tcl_EvalEx(in, start, n, TCL_EVAL_GLOBAL);
        if (words) Tcl_DecrRefCount(words);
        if (rc != TCL_OK) return rc;
        at += lines(start, p);
    }
    return TCL_OK;
}

std::string failingPlace(Tcl_Interp* in, const std::vector<ScriptText>& tops, int top, int line,
                         const std::string& errorInfo) {
    const std::vector<Level> levels = traceLevels(errorInfo);
    std::deque<std::pair<std::string, std::string>> files;  // texts read: name, text
    Place p;
    p.file = tops[static_cast<size_t>(top)].name;
    p.text = &tops[static_cast<size_t>(top)].text;
    p.line = line;
    const std::string where0 = p.file + ":" + std::to_string(line);
    if (levels.empty()) return where0;
    // The top-level command: on its line.
    const size_t lineStart = offsetOfLine(*p.text, line);
    if (!locate(p, levels.back().cmd, lineStart, offsetOfLine(*p.text, line + 1))) return where0;
    std::string where = where0;
    // Inwards: each level's note says where its command stands in the one outside it.
    for (size_t i = levels.size() - 1; i-- > 0;) {
        std::string kind, name;
        int n = 0;
        Place q = p;
        if (levels[i].note.empty()) {
            // No note (a script word that Tcl's command ran without one): inside the
            // command outside, after its start.
            if (!locate(q, levels[i].cmd, p.start + 1, p.end)) break;
            p = q;
            where = p.file + ":" + std::to_string(p.line);
            continue;
        }
        if (!parseNote(levels[i].note, kind, name, n)) break;
        if (kind == "file") {
            std::string t;
            if (!readText(in, name, t)) break;
            files.emplace_back(name, t);
            q.file = name;
            q.text = &files.back().second;
            q.line = n;
            const size_t at = offsetOfLine(*q.text, n);
            if (!locate(q, levels[i].cmd, at, offsetOfLine(*q.text, n + 1))) break;
        } else if (kind == "procedure") {
            if (!procBody(in, name, tops, files, q, n)) break;
            if (!locate(q, levels[i].cmd, q.start, offsetOfLine(*q.text, q.line + 1))) break;
        } else {
            // A script word of the command outside (a loop body, a branch of if, catch):
            // the command is inside that command, on the word's line n or below.
            const size_t from = std::max(p.start, offsetOfLine(*p.text, p.line + n - 1));
            if (!locate(q, levels[i].cmd, from, p.end)) break;
        }
        p = q;
        where = p.file + ":" + std::to_string(p.line);
    }
    Tcl_ResetResult(in);
    return where;
}

}  // namespace tarn::shell
