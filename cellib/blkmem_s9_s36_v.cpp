// Cell model BLKMEM_S9_S36: region, generics, wire delays and behaviour.
#include "cellib/blkmem_s9_s36_v.h"

#include "cellib/blkmem/blkmem_behavior.h"
#include "cellib/blkmem/blkmem_impl.h"

namespace blkmem {

// Supplies the out-of-line parts of the model whose port A is narrower than port B. A conversion
// request on the shape goes through its static hook to the model's own method and from there to
// the shared converter, with all arguments unchanged.
const char* S9S36::wordArray(Model* m, int count, int width, const char* slv,
                             const TarnConstraints* range) {
    return m->F2T(count, width, slv, range);
}
const char* S9S36::parityArray(Model* m, int count, int width, const char* slv,
                               const TarnConstraints* range) {
    return m->F3A(count, width, slv, range);
}

// Explicit instantiation emits the member definitions visible at this point, so the blkmem
// implementation headers must stay included above.
template class Region<S9S36>;
template class WireDelayBlock<S9S36>;
template class Behavior<S9S36>;

}  // namespace blkmem

const char* Cellib_blkmem_s9_s36_blkmem_s9_s36_v::F2T(int count, int width, const char* slv,
                                                      const TarnConstraints* slvRange) {
    return vectorToWordArray(count, width, slv, slvRange);
}

const char* Cellib_blkmem_s9_s36_blkmem_s9_s36_v::F3A(int count, int width, const char* slv,
                                                      const TarnConstraints* slvRange) {
    return vectorToParityArray(count, width, slv, slvRange);
}

// Returns a new object on each call and keeps no pointer to it.
Tarn__s6* createCellib_blkmem_s9_s36_blkmem_s9_s36_v(const char* instName) {
    return new Cellib_blkmem_s9_s36_blkmem_s9_s36_v(instName);
}
