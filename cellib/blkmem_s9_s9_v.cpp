// Cell model BLKMEM_S9_S9: region, generics, wire delays and behaviour.
#include "cellib/blkmem_s9_s9_v.h"

#include <cstdio>
#include <cstring>

#include "cellib/blkmem/blkmem_behavior.h"
#include "cellib/blkmem/blkmem_impl.h"

namespace blkmem {

// Supplies the out-of-line parts of the model with two byte-wide ports. The shape's static hooks
// forward to the model's methods, which pass count, width, vector and range on to the shared
// converters unchanged.
const char* S9S9::wordArray(Model* m, int count, int width, const char* slv,
                            const TarnConstraints* range) {
    return m->F2R(count, width, slv, range);
}
const char* S9S9::parityArray(Model* m, int count, int width, const char* slv,
                              const TarnConstraints* range) {
    return m->F3y(count, width, slv, range);
}

// A program may hold just one explicit instantiation definition of each of these, so they belong
// in this source file and not in the header.
template class Region<S9S9>;
template class WireDelayBlock<S9S9>;
template class Behavior<S9S9>;

}  // namespace blkmem

const char* Cellib_blkmem_s9_s9_blkmem_s9_s9_v::F2R(int count, int width, const char* slv,
                                                    const TarnConstraints* slvRange) {
    return vectorToWordArray(count, width, slv, slvRange);
}

const char* Cellib_blkmem_s9_s9_blkmem_s9_s9_v::F3y(int count, int width, const char* slv,
                                                    const TarnConstraints* slvRange) {
    return vectorToParityArray(count, width, slv, slvRange);
}

// The result is handed out as a base pointer, so callers need not know the concrete model class.
Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* instName) {
    return new Cellib_blkmem_s9_s9_blkmem_s9_s9_v(instName);
}
