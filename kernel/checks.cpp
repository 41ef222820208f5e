// Integer operators with VHDL semantics and the engine's array checks. Every fault is
// reported at severity ERROR with the values involved; the caller then goes on.
#include <climits>
#include <cstdio>

#include "engine/tarn.h"

namespace {
void reportError(const char* text) { globalKernel->report(text, TARN_ERROR); }
}  // namespace

// mod: the sign of b, |result| < |b|.
int TarnType::Mod(int a, int b) {
    if (b == 0) {
        char m[96];
        std::snprintf(m, sizeof m, "Division by zero: %d mod 0", a);
        reportError(m);
        return 0;
    }
    if (b == -1) return 0;  // INT_MIN % -1 is undefined in C++
    int r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

// rem: the sign of a, |result| < |b|.
int TarnType::Rem(int a, int b) {
    if (b == 0) {
        char m[96];
        std::snprintf(m, sizeof m, "Division by zero: %d rem 0", a);
        reportError(m);
        return 0;
    }
    if (b == -1) return 0;
    return a % b;
}

// a ** b. A negative exponent is reported and gives 0. A result outside INTEGER is
// reported and gives its low 32 bits (two's complement wrap-around).
int TarnType::Pow(int a, int b) {
    if (b < 0) {
        char m[96];
        std::snprintf(m, sizeof m, "Negative exponent: %d ** %d", a, b);
        reportError(m);
        return 0;
    }
    bool overflow = false;
    if (a != 0 && a != 1 && a != -1) {
        if (b > 31) {
            overflow = true;  // |a| >= 2
        } else {
            long long r = 1;
            for (int i = 0; i < b; ++i) {
                r *= a;
                if (r > INT_MAX || r < INT_MIN) {
                    overflow = true;
                    break;
                }
            }
        }
    }
    unsigned r = 1, base = static_cast<unsigned>(a);
    for (unsigned e = static_cast<unsigned>(b); e; e >>= 1) {
        if (e & 1u) r *= base;
        base *= base;
    }
    if (overflow) {
        char m[96];
        std::snprintf(m, sizeof m, "INTEGER overflow: %d ** %d", a, b);
        reportError(m);
    }
    return static_cast<int>(r);
}

void sizeNotMatching(int a, int b, int dim) {
    char m[128];
    std::snprintf(m, sizeof m, "Array lengths do not match: %d and %d (dimension %d)", a, b, dim);
    reportError(m);
}

void TarnBaseArrayType::printErrorForIndexCheck(int left, int right, int dir, int value) {
    char m[128];
    std::snprintf(m, sizeof m, "Index %d is out of range %d %s %d", value, left,
                  dir < 0 ? "downto" : "to", right);
    reportError(m);
}
