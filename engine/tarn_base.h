// Engine basics: declarations, strings, errors, ranges, scratch memory, scalar bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Tarn__s1;
class Tarn__s2;
class Tarn__s4;
class Tarn__s6;
class Tarn__s7;
class TarnType;

namespace Tarn {
// Array directions: VHDL "to" and "downto".
enum Range : int { to = 1, downto = -1 };

// One entry of a unit's line-number table; a table ends with {nullptr, nullptr}.
// lines[0] is the count, lines[1..count] the source lines.
struct LineNumberTable {
    const char* path;
    const int* lines;
};
}  // namespace Tarn

// Base of every named engine object. Regions, processes, signals, value objects and
// type descriptors are allocated through its operators.
class TarnDeclaration {
public:
    TarnDeclaration();
    explicit TarnDeclaration(const char* name);
    virtual ~TarnDeclaration();
    // Engine objects own their storage (names, values): they are never copied.
    TarnDeclaration(const TarnDeclaration&) = delete;
    TarnDeclaration& operator=(const TarnDeclaration&) = delete;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, void* place);
    static void operator delete(void* p);
    static void operator delete(void* p, void* place);

    const char* declName() const { return name_; }
    void setDeclName(const char* name);  // copies the text

protected:
    char* name_;                // owned copy, may be null
    TarnDeclaration* owner_;    // enclosing declaration, may be null
};

// The engine's string. Used for names and messages, never on an event path.
class TarnString {
public:
    TarnString();
    TarnString(const char* s);  // NOLINT(google-explicit-constructor): engine strings convert freely
    TarnString(const char* s, int len);
    TarnString(const TarnString& a, const TarnString& b);  // concatenation a & b
    TarnString(const TarnString&) = default;
    TarnString& operator=(const TarnString&) = default;

    int length() const { return static_cast<int>(s_.size()); }
    operator const char*() const { return s_.c_str(); }  // NOLINT
    const char* operator~() const { return s_.c_str(); }
    const char* c_str() const { return s_.c_str(); }
    void removeLeading(int n);
    const std::string& str() const { return s_; }

    // Shortest decimal text of v that reads back to v; no exponent, no trailing zeros,
    // C locale ("2", "10.5", "0.001").
    static TarnString dtoa(double v);

private:
    std::string s_;
};

// The engine's error object; thrown by elaboration and engine checks.
class TarnError {
public:
    TarnString message;  // first member
    explicit TarnError(const TarnString& msg) : message(msg) {}
};

namespace TarnUtils {
int strcasecmp(const char* a, const char* b);
int strncasecmp(const char* a, const char* b, std::size_t n);
// Parse a whole decimal INTEGER / REAL; false on malformed text or overflow.
bool getInt(const char* text, int& value);
bool getReal(const char* text, double& value);
}  // namespace TarnUtils

// Index range of one array dimension. Element i sits at position (i - left) * dir.
// Multi-dimensional ranges are contiguous arrays of these, one per dimension.
struct TarnConstraints {
    int left = 0;
    int right = 0;
    int dir = 1;
    int len = 0;

    TarnConstraints() = default;
    TarnConstraints(int l, int r, int d) { setConstraints(l, r, d); }

    void setConstraints(int l, int r, int d) {
        left = l;
        right = r;
        dir = d;
        long long n = d >= 0 ? (long long)r - l + 1 : (long long)l - r + 1;
        len = n > 0x7fffffffLL ? 0x7fffffff : (n > 0 ? static_cast<int>(n) : 0);  // saturates
    }
    int length() const { return len; }
    int low() const { return dir >= 0 ? left : right; }
    int high() const { return dir >= 0 ? right : left; }
    // Position (counted from the left element) of index i.
    int pos(int i) const { return (i - left) * dir; }
};

// Engine-owned ranges; live until exit.
TarnConstraints* MKConstr(int left, int right, int dir);
// n dimensions: MKConstrArr(n, l1, r1, d1, l2, r2, d2, ...)
TarnConstraints* MKConstrArr(int n, ...);

// Length-mismatch report of array assignment (first length, second length, dimension).
void sizeNotMatching(int a, int b, int dim);

class TarnMemPool {
public:
    // Scratch bytes for composite results and arguments. A block stays intact while at
    // least 64 further blocks (16 KiB and more) are handed out; the pool is recycled
    // between process activations and elaboration steps, so it never grows over a run.
    static char* getTransientMemory(int size);
    // n engine-owned scratch range records (contiguous); kept by their taker for good.
    static TarnConstraints* getTarnConstraints(int n);
    // Recycle the transient pool (the kernel calls this; nothing in the model does).
    static void recycle();
};

// A scalar as value bytes, in transient memory.
namespace TarnSA {
char* charToMem(char v);
char* intToMem(int v);
char* int64ToMem(long long v);
char* realToMem(double v);
}  // namespace TarnSA
