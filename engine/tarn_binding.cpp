// Engine operations whose bodies live on the model's side: index and slice checks and
// the declaration allocator.
#include <new>

#include "tarn.h"

void TarnBaseArrayType::checkRangeOfIndexOp(int left, int right, int dir, int index) {
    if (dir == 1) {
        if (index < left || index > right) printErrorForIndexCheck(left, right, dir, index);
    } else if (dir == -1) {
        if (index > left || index < right) printErrorForIndexCheck(left, right, dir, index);
    }
}

void TarnBaseArrayType::checkRangeOfSliceOp(int left, int right, int dir, int sliceLeft,
                                            int sliceRight, int sliceDir) {
    if (sliceDir == 1 && sliceLeft > sliceRight) return;   // null slice
    if (sliceDir == -1 && sliceLeft < sliceRight) return;  // null slice
    if (dir == 1) {
        if (sliceLeft < left || sliceLeft > right) printErrorForIndexCheck(left, right, dir, sliceLeft);
        if (sliceRight < left || sliceRight > right) printErrorForIndexCheck(left, right, dir, sliceRight);
    } else if (dir == -1) {
        if (sliceLeft > left || sliceLeft < right) printErrorForIndexCheck(left, right, dir, sliceLeft);
        if (sliceRight > left || sliceRight < right) printErrorForIndexCheck(left, right, dir, sliceRight);
    }
}

void* TarnDeclaration::operator new(std::size_t size) { return ::operator new(size); }
void* TarnDeclaration::operator new(std::size_t, void* place) { return place; }
void TarnDeclaration::operator delete(void* p) { ::operator delete(p); }
void TarnDeclaration::operator delete(void*, void*) {}
