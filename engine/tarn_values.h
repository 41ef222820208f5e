// Value objects: constants, variables, generics, subprogram locals, lines, access and
// file variables, generic default builders.
#pragma once

#include <cstdio>
#include <string>

#include "tarn_types.h"

// A VHDL constant, variable, generic or subprogram local. Its bytes are read and
// written directly through `value`.
class Tarn__s4 : public TarnDeclaration {
public:
    char* value = nullptr;

    Tarn__s4();  // empty slot, constructed again in place later
    // The value bytes are copied; without bytes every element gets its leftmost value.
    // Constant or variable: (name, type, [range,] initial bytes or null, local flag).
    Tarn__s4(const char* name, TarnType* type, const char* init, bool local);
    Tarn__s4(const char* name, TarnType* type, TarnConstraints* range, const char* init,
             bool local);
    // Generic: (name, default bytes, [range,] type, flag).
    Tarn__s4(const char* name, const char* init, TarnType* type, bool flag);
    Tarn__s4(const char* name, const char* init, TarnConstraints* range, TarnType* type,
             bool flag);
    ~Tarn__s4() override;

    TarnType* type() const { return type_; }
    TarnConstraints* constr() { return range_.len || hasRange_ ? &range_ : nullptr; }
    const TarnConstraints* range() const { return &range_; }
    int size() const { return size_; }  // bytes of the value
    int length() const { return range_.len; }  // elements (arrays)
    bool isLocal() const { return local_; }

    // Subprogram locals: prepared at each call without reallocating when the value fits.
    void reset();                                // every element its leftmost value
    void resetType(TarnType* type);
    void resetConstr(int left, int right, int dir);  // value length follows the range
    void resetValue(const char* bytes);          // copy size() bytes (null: leftmost)
    void setDefaultValue(const char* bytes);     // null: every scalar its leftmost value
    // Generic maps: replace value and range.
    void assign(const char* bytes, const TarnConstraints* range);

protected:
    TarnType* type_ = nullptr;
    TarnConstraints range_;
    bool hasRange_ = false;
    bool local_ = false;
    int size_ = 0;
    int cap_ = 0;
    void ensure(int bytes);
    void setup(const char* name, TarnType* type, const TarnConstraints* range, const char* init);
};

// The growable STRING behind a LINE; range always 1 to length.
class TarnStringVar : public Tarn__s4 {
public:
    TarnStringVar();
    // (name, STRING type, range 1 to n, text or null (NUL characters), flag)
    TarnStringVar(const char* name, TarnType* type, TarnConstraints* range, const char* text,
                  bool flag);
    ~TarnStringVar() override;

    void append(const char* text);
    void append(const char* text, int len);
    void expandIfNeededAndAssign(const char* text);
    void expandIfNeededAndAssign(const char* text, int len);
    TarnString toString() const;
    int removeLeadingSpace();            // drops leading blanks/tabs, returns how many
    void removeHead(int n);              // drops n leading characters (clamped)
    // Next blank-delimited token into buffer (at most cap-1 chars, NUL-terminated);
    // returns its length, 0 when the line holds only blanks.
    int getToken(char* buffer, int cap);
    char getRawData(int i) const;        // character at position i (0-based), 0 outside
    void copyRawData(char* buffer, int from, int n) const;  // clamped to the line

    // Hierarchical path of region as STRING bytes in transient memory; its range
    // (1 to n) is written into range. code is 'e' (no further items).
    static char* getPathName(int code, TarnConstraints* range, Tarn__s6* region);
};

// A VHDL access value: a plain handle, copied bytewise inside record values.
class TarnAccessVar {
public:
    TarnAccessVar() : ptr_(nullptr), type_(nullptr), name_(nullptr) {}
    TarnAccessVar(const char* name, TarnAccessType* type)
        : ptr_(nullptr), type_(type), name_(name) {}
    TarnAccessVar(const char* name, TarnAccessType* type, Tarn__s4* init)
        : ptr_(init), type_(type), name_(name) {}
    ~TarnAccessVar() = default;  // frees nothing; trivially copyable (bytewise in records)

    Tarn__s4* all() const { return ptr_; }  // null when null
    bool isPointerNull() const { return ptr_ == nullptr; }
    void setValue(Tarn__s4* object) { ptr_ = object; }
    void setValuesDefaultValue();  // designated object: every element its leftmost
    TarnAccessType* type() const { return type_; }
    const char* name() const { return name_; }

    // Frees the designated object and sets the variable null; nothing on null.
    static void deallocate(TarnAccessVar& v);

private:
    Tarn__s4* ptr_;
    TarnAccessType* type_;
    const char* name_;
};

// A VHDL file object. Open kinds: 1 read, 2 write, 3 append. "STD_INPUT" and
// "STD_OUTPUT" are the process's standard input and output.
class TarnFileVar : public TarnDeclaration {
public:
    TarnFileVar();
    TarnFileVar(const char* name, TarnFileType* type, const char* logicalName, int openKind);
    ~TarnFileVar() override;

    int fileMode() const { return mode_; }
    TarnFileType* fileType() const { return type_; }
    bool isOpen() const { return fp_ != nullptr; }
    bool Endfile();
    // Next line without its end-of-line into line; false at end of file or when the
    // file is not open for reading. Any line length.
    bool ReadLine(std::string& line);
    // Writes text and a line feed; false when not open for writing.
    bool WriteLine(const char* text, int len);
    bool WriteLine(const char* text);

private:
    TarnFileType* type_ = nullptr;
    int mode_ = 0;
    std::FILE* fp_ = nullptr;
    bool owns_ = false;
};

// Base of the builders of aggregate-valued generic defaults (gPE_<k>_).
class TarnGenValCtor {
public:
    TarnGenValCtor() : val(nullptr), size(0) {}
    virtual ~TarnGenValCtor() {}
    virtual char* getVal() { return val; }

protected:
    char* val;
    int size;
};
