// Engine operations whose bodies live on the model's side: slice checks, the
// declaration allocator and the in-place construction of package constants.
#include <cstring>
#include <new>

#include "tarn.h"
#include "tarn_construct.h"

// Checks slice bounds, supplies the storage operators for engine declarations, and builds package
// constants in place over default-constructed slots. The constant builders go through build, which
// leaves an empty object behind when a constructor throws.
void TarnBaseArrayType::checkRangeOfSliceOp(int left, int right, int dir, int sliceLeft,
                                            int sliceRight, int sliceDir) {
    // Null slices leave before the bounds tests, so 5 to 3 passes whatever the array's range.
    if (sliceDir == 1 && sliceLeft > sliceRight) return;   // null slice
    if (sliceDir == -1 && sliceLeft < sliceRight) return;  // null slice
    if (dir == 1) {
        if (sliceLeft < left || sliceLeft > right) printErrorForIndexCheck(left, right, dir, sliceLeft);
        if (sliceRight < left || sliceRight > right) printErrorForIndexCheck(left, right, dir, sliceRight);
    } else if (dir == -1) {
        // A descending array has its high bound on the left: for 7 downto 0, index 8 is reported.
        if (sliceLeft > left || sliceLeft < right) printErrorForIndexCheck(left, right, dir, sliceLeft);
        if (sliceRight > left || sliceRight < right) printErrorForIndexCheck(left, right, dir, sliceRight);
    }
}

void* TarnDeclaration::operator new(std::size_t size) { return ::operator new(size); }
void* TarnDeclaration::operator new(std::size_t, void* place) { return place; }
void TarnDeclaration::operator delete(void* p) { ::operator delete(p); }
// Runs when a placement construction throws; the storage belongs to the caller, and buildAnonymous
// frees it itself.
void TarnDeclaration::operator delete(void*, void*) {}

void tarn::buildConst(Tarn__s4& slot, const char* name, TarnType* type, const char* image,
                      int size) {
    build(slot, name, type, static_cast<const char*>(nullptr), false);
    // Clearing first leaves zeros behind a short image: 4 bytes into a slot of 6 leave the last
    // two 0.
    if (slot.size() > 0) std::memset(slot.value, 0, static_cast<std::size_t>(slot.size()));
    int n = slot.size() < size ? slot.size() : size;
    if (image && n > 0) std::memcpy(slot.value, image, static_cast<std::size_t>(n));
}

void tarn::buildMessage(TarnStringVar& slot, const char* name, const char* text) {
    // The text must not be null; "abc" gives the range 1 to 3.
    int n = static_cast<int>(std::strlen(text));
    build(slot, name, static_cast<TarnType*>(TarnStandardPkg::String), MKConstr(1, n, Tarn::to),
          text, false);
}
