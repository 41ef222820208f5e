// In-place construction of package members: objects built into slots that were
// default-constructed first, and unnamed subtypes that live as long as the program.
#pragma once

#include <new>
#include <utility>

#include "tarn_types.h"
#include "tarn_values.h"

namespace tarn {

// Members are default-constructed first, then built in place with their arguments.
// A constructor that throws leaves an empty slot behind, so that unwinding destroys
// every member exactly once.
template <class T, class... A>
void build(T& slot, A&&... args) {
    try {
        new (&slot) T(std::forward<A>(args)...);
    } catch (...) {
        new (&slot) T();
        throw;
    }
}

// A constant built without initial bytes, then its image (size bytes, null: none)
// written in place; the rest is cleared.
void buildConst(Tarn__s4& slot, const char* name, TarnType* type, const char* image, int size);

// A STRING constant (1 to its length) holding text.
void buildMessage(TarnStringVar& slot, const char* name, const char* text);

// An object from the declaration allocator (an unnamed subtype, a process); its storage
// is freed when the constructor throws.
template <class T, class... A>
T* buildAnonymous(A&&... args) {
    void* p = TarnDeclaration::operator new(sizeof(T));
    try {
        return new (p) T(std::forward<A>(args)...);
    } catch (...) {
        TarnDeclaration::operator delete(p);
        throw;
    }
}

}  // namespace tarn
