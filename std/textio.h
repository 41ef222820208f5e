// Package std.textio: the LINE and TEXT types, the standard text files and the
// READ, WRITE, READLINE and WRITELINE procedures.
#pragma once

#include "engine/tarn.h"

class Std_textio : public Tarn__s6 {
public:
    TarnAccessType LINE;    // access STRING
    TarnFileType TEXT;      // file of STRING
    TarnEnumType SIDE;      // RIGHT (0), LEFT (1)
    TarnIntegerType WIDTH;  // 0 to INTEGER'HIGH
    TarnFileVar INPUT;      // "STD_INPUT", read
    TarnFileVar OUTPUT;     // "STD_OUTPUT", write

    explicit Std_textio(const TarnString& name);
    ~Std_textio() override;

    // WRITE(L, VALUE, JUSTIFIED, FIELD): appends the text of VALUE, padded with blanks
    // to FIELD characters (on the left for RIGHT, on the right for LEFT); a null L
    // first gets a new line.
    void Write1(Tarn__s7* process, TarnAccessVar& L, char value, char justified, int field);
    void Write2(Tarn__s7* process, TarnAccessVar& L, const char* value,
                const TarnConstraints* range, char justified, int field);
    void Write3(Tarn__s7* process, TarnAccessVar& L, char value, char justified, int field);
    void Write4(Tarn__s7* process, TarnAccessVar& L, char value, char justified, int field);
    void Write5(Tarn__s7* process, TarnAccessVar& L, int value, char justified, int field);
    void Write6(Tarn__s7* process, TarnAccessVar& L, double value, char justified, int field,
                int digits);
    void Write7(Tarn__s7* process, TarnAccessVar& L, const char* value,
                const TarnConstraints* range, char justified, int field);
    void Write8(Tarn__s7* process, TarnAccessVar& L, long long value, char justified, int field,
                long long unit);

    void Writeline(Tarn__s7* process, TarnFileVar& F, TarnAccessVar& L);
    void Readline(Tarn__s7* process, TarnFileVar& F, TarnAccessVar& L);

    // READ(L, VALUE[, GOOD]); odd numbers take GOOD (0 FALSE, 1 TRUE).
    void Read1(Tarn__s7* process, TarnAccessVar& L, char& value, char& good);  // BIT
    void Read2(Tarn__s7* process, TarnAccessVar& L, char& value);
    void Read3(Tarn__s7* process, TarnAccessVar& L, char* value, const TarnConstraints* range,
               char& good);  // BIT_VECTOR
    void Read4(Tarn__s7* process, TarnAccessVar& L, char* value, const TarnConstraints* range);
    void Read5(Tarn__s7* process, TarnAccessVar& L, char& value, char& good);  // BOOLEAN
    void Read6(Tarn__s7* process, TarnAccessVar& L, char& value);
    void Read7(Tarn__s7* process, TarnAccessVar& L, char& value, char& good);  // CHARACTER
    void Read8(Tarn__s7* process, TarnAccessVar& L, char& value);
    void Read9(Tarn__s7* process, TarnAccessVar& L, int& value, char& good);  // INTEGER
    void Read10(Tarn__s7* process, TarnAccessVar& L, int& value);
    void Read11(Tarn__s7* process, TarnAccessVar& L, double& value, char& good);  // REAL
    void Read12(Tarn__s7* process, TarnAccessVar& L, double& value);
    void Read13(Tarn__s7* process, TarnAccessVar& L, char* value, const TarnConstraints* range,
                char& good);  // STRING
    void Read14(Tarn__s7* process, TarnAccessVar& L, char* value, const TarnConstraints* range);
    void Read15(Tarn__s7* process, TarnAccessVar& L, long long& value, char& good);  // TIME
    void Read16(Tarn__s7* process, TarnAccessVar& L, long long& value);

private:
    // Process-wide scratch buffers of at least n bytes; contents are not kept when a
    // buffer grows.
    static char* getBuffer1(long long n);
    static char* getBuffer2(long long n);
    // Scratch buffer 1 sized for a token of the line L designates (the rest of the
    // line and its NUL); its capacity in cap.
    static char* tokenBuffer(TarnAccessVar& L, int& cap);
    // A new line object "tline" holding len bytes of text.
    static TarnStringVar* newLine(const char* text, int len);
    // Places text (len bytes) in a field of at least `field` characters and appends it
    // to L, or makes L designate a new line holding it. pad selects the scratch buffer
    // for the padded field (1 or 2): the one that does not hold text.
    static void put(TarnAccessVar& L, const char* text, int len, char justified, int field,
                    int pad);
};

extern Std_textio* StdTextio;
