// The sources of an element and how they resolve. A driver belongs to a signal: the
// net's own signal or a port collapsed onto it. In VHDL a port is one source of its
// actual, and the value it gives is its own resolved value, so that a parent driver P
// and a child's port driven by C1 and C2 give R(P, R(C1, C2)); and a resolved element
// with one source still calls its function. classifySources reduces that tree once, when
// the drivers change, to the cheapest form that gives the same value: a lone driver, one
// flat call, or a plan of nested calls. What a function is declared to satisfy
// (TarnResolutionTraits) lets it drop calls and levels in the normal build.
#include <cassert>

#include "kernel/kernel_impl.h"

namespace tarn {

namespace {

bool hasFunction(const TarnType* t) { return t && t->isResolved() && t->resolutionFn(); }

bool declares(const TarnType* t, unsigned trait) {
    return kShortcuts && hasFunction(t) && (t->resolutionTraits() & trait) != 0;
}

// A group of sources that resolve with one function: the net's own signal (group 0) or a
// port with a resolved type. Kids in the order of their first driver: >= 0 a group, < 0
// the driver ~k of the element.
struct Group {
    const Tarn__s1* sig;
    const TarnType* type;
    int parent;
    std::vector<int> kids;
    bool gone = false;  // passed on to its parent as its one kid's value
};

// The group whose sources include those of signal s (a port, or the net's own signal).
// An unresolved port adds its sources to its actual's (one source passes through, as in
// VHDL; several are resolved with the actual's), and so does, in the normal build, a port
// whose function is its actual's and declared associative.
int groupOf(std::vector<Group>& gs, const Tarn__s1* s, const Tarn__s1* owner, int depth) {
    if (!s || s == owner || !s->actual() || depth > 64) return 0;
    for (std::size_t i = 1; i < gs.size(); ++i)
        if (gs[i].sig == s) return static_cast<int>(i);
    const int parent = groupOf(gs, s->actual(), owner, depth + 1);
    const TarnType* t = s->elemType();
    if (!hasFunction(t)) return parent;
    if (declares(t, TarnResolveAssociative) && gs[parent].type &&
        t->sameResolution(gs[parent].type))
        return parent;
    const int k = static_cast<int>(gs.size());
    gs.push_back({s, t, parent, {}});
    gs[static_cast<std::size_t>(parent)].kids.push_back(k);
    return k;
}

// Every port from s up to the net's own signal adds its sources to its actual's: s's
// drivers are the own signal's sources (groupOf would give 0, without building groups).
bool joinsOwnerGroup(const Tarn__s1* s, const Net* net) {
    const TarnType* own = net->elemType;
    for (int depth = 0; s && s != net->owner && s->actual() && depth <= 64; s = s->actual(), ++depth) {
        const TarnType* t = s->elemType();
        if (hasFunction(t) && !(declares(t, TarnResolveAssociative) && own && t->sameResolution(own)))
            return false;
    }
    return true;
}

// A group that resolves nothing: one kid whose value passes through unchanged.
bool passesThrough(const Group& g) {
    return g.kids.size() == 1 && (!hasFunction(g.type) || declares(g.type, TarnResolveLoneUnchanged));
}

void emit(const std::vector<Group>& gs, int k, const NetElem* el, std::vector<ResStep>& out) {
    const Group& g = gs[static_cast<std::size_t>(k)];
    for (int kid : g.kids) {
        if (kid < 0)
            out.push_back({el->drv[static_cast<std::size_t>(~kid)], nullptr, 0});
        else
            emit(gs, kid, el, out);
    }
    if (!passesThrough(g)) out.push_back({nullptr, g.type, static_cast<int>(g.kids.size())});
}

}  // namespace

void classifySources(NetElem* el) {
    el->plan.reset();
    const std::size_t n = el->drv.size();
    if (n == 0) {
        el->sources = Sources::None;
        return;
    }
    const Net* net = el->net;
    if (n == 1 && joinsOwnerGroup(el->drv[0]->drv->level, net)) {
        // The usual element: one driver among the net's own signal's sources.
        const bool lone = !hasFunction(net->elemType) || declares(net->elemType, TarnResolveLoneUnchanged);
        el->sources = lone ? Sources::Lone : Sources::Flat;
        return;
    }
    std::vector<Group> gs;
    gs.push_back({net->owner, net->elemType, -1, {}});
    for (std::size_t i = 0; i < n; ++i) {
        const int k = groupOf(gs, el->drv[i]->drv->level, net->owner, 0);
        gs[static_cast<std::size_t>(k)].kids.push_back(~static_cast<int>(i));
    }
    // Deepest first (a group comes after its parent): a port that passes its one source
    // through stands for that source among its parent's.
    for (std::size_t k = gs.size(); k-- > 1;) {
        Group& g = gs[k];
        if (!passesThrough(g)) continue;
        for (int& kid : gs[static_cast<std::size_t>(g.parent)].kids)
            if (kid == static_cast<int>(k)) kid = g.kids[0];
        g.gone = true;
    }
    const Group& root = gs[0];
    bool leaves = true;
    for (int kid : root.kids) leaves = leaves && kid < 0;
    if (leaves) {
        // Every driver straight under the net's own signal, in their order.
        assert(root.kids.size() == n);
        el->sources = n == 1 && passesThrough(root) ? Sources::Lone : Sources::Flat;
        return;
    }
    auto plan = std::make_unique<ResPlan>();
    emit(gs, 0, el, plan->steps);
    std::size_t pushes = 0;
    for (const ResStep& s : plan->steps) pushes += s.drv != nullptr;
    plan->stack.assign(pushes * static_cast<std::size_t>(net->esize), 0);
    el->plan = std::move(plan);
    el->sources = Sources::Nested;
}

const char* resolveNested(NetElem* el) {
    ResPlan* p = el->plan.get();
    assert(p && el->sources == Sources::Nested);
    const std::size_t es = static_cast<std::size_t>(el->net->esize);
    char* const stack = p->stack.data();
    std::size_t top = 0;  // values on the stack
    for (const ResStep& s : p->steps) {
        if (s.drv) {
            std::memcpy(stack + top * es, s.drv->cur, es);
            ++top;
            continue;
        }
        assert(s.count >= 1 && static_cast<std::size_t>(s.count) <= top);
        char* vals = stack + (top - static_cast<std::size_t>(s.count)) * es;
        if (hasFunction(s.type)) {
            TarnConstraints r(0, s.count - 1, 1);
            const int res = (s.type->resolutionRegion()->*(s.type->resolutionFn()))(vals, &r);
            std::memset(vals, 0, es);
            std::memcpy(vals, &res, es < 4 ? es : 4);
        }  // unresolved: the first value stands
        top -= static_cast<std::size_t>(s.count) - 1;
    }
    assert(top == 1);
    return stack;
}

}  // namespace tarn
