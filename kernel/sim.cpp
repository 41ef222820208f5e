// Elaboration entry, lookup by path and the registries of the kernel's C++ interface.
#include <algorithm>
#include <unordered_map>

#include "kernel/kernel_impl.h"

namespace tarn {

namespace {

std::unordered_map<std::string, Tarn__s1*> sigIndex;

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Absolute lower-case form of a path: relative paths start at the top instance.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return lower(path);
    Tarn__s6* t = Sim::top();
    std::string base = t ? t->path() : "";
    return lower(base + "/" + path);
}

void buildIndex() {
    if (!g.sigIndexDirty) return;
    sigIndex.clear();
    for (Tarn__s1* s : g.sigs) sigIndex.emplace(lower(Sim::signalPath(s)), s);
    g.sigIndexDirty = false;
}

}  // namespace

void clearSignalIndex() { g.sigIndexDirty = true; }

TarnConfigDecl* Sim::elaborate(Tarn__s6* root) {
    if (!root) throw TarnError("elaborate: no root region");
    g.root = root;
    TarnMemPool::recycle();
    TarnConfigDecl* c = root->topModuleInstantiate();
    g.config = c;
    TarnMemPool::recycle();
    return c;
}

void Sim::adopt(TarnConfigDecl* config, Tarn__s6* root) {
    g.config = config;
    g.root = root;
}

Tarn__s6* Sim::root() { return g.root; }

Tarn__s6* Sim::top() {
    if (!g.root) return nullptr;
    auto& c = g.root->impl()->children;
    return c.empty() ? nullptr : c.front();
}

Tarn__s1* Sim::findSignal(const std::string& path) {
    if (path.empty()) return nullptr;
    buildIndex();
    auto it = sigIndex.find(absolute(path));
    return it == sigIndex.end() ? nullptr : it->second;
}

Tarn__s6* Sim::findRegion(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string want = absolute(path);
    if (want == "/" ) return g.root;
    for (Tarn__s6* r : g.allRegions)
        if (lower(r->path()) == want) return r;
    return nullptr;
}

const std::vector<Tarn__s1*>& Sim::signals() { return g.sigs; }

const std::vector<Tarn__s6*>& Sim::regions() {
    g.regionView.clear();
    for (Tarn__s6* r : g.allRegions) {
        int k = r->blockType();
        if (r == g.root || (k != TARN_REGION_ARCH && k != TARN_REGION_BLOCK)) continue;
        if (!r->parent() && !r->archName()) continue;  // a root
        g.regionView.push_back(r);
    }
    return g.regionView;
}

const std::vector<Tarn__s7*>& Sim::processes() { return g.procs; }

std::string Sim::signalPath(const Tarn__s1* s) {
    if (!s) return "";
    std::string p = s->owner() ? s->owner()->path() : "";
    p += '/';
    p += safeName(s->name());
    return p;
}

Net* Sim::netOf(const Tarn__s1* s) { return s ? s->net() : nullptr; }
int Sim::netId(const Net* n) { return n ? n->id : -1; }
int Sim::netCount() { return static_cast<int>(g.nets.size()); }
const int* Sim::depositCount() { return &g.deposits; }

void Sim::resetAll() {
    // Objects of the previous design stay allocated; bumping the epoch makes their
    // destructors leave the new registries alone.
    ++g.epoch;
    g.now = 0;
    ++g.cycle;
    ++g.step;
    g.deltaInStep = 0;
    g.deltas = 0;
    g.activations = 0;
    g.initialized = false;
    g.current = nullptr;
    g.kernelWork = false;
    g.deltaFifo.clear();
    g.deltaWork.clear();
    g.update.clear();
    g.runq.clear();
    g.pendingUpdate.clear();
    g.pendingFire.clear();
    g.fireWork.clear();
    g.pendingRun.clear();
    g.wheel.clear();
    g.live = 0;
    for (auto& f : g.freeNodes) f = nullptr;  // chunks stay allocated: old waveforms may point there
    for (Net* n : g.nets) {
        n->id = -1;
        n->forceHead = n->forceTail = nullptr;
    }
    g.procs.clear();
    g.sigs.clear();
    g.nets.clear();
    g.allRegions.clear();
    g.regionView.clear();
    g.dropForces();
    g.deposits = 0;
    g.changed.clear();
    g.changedQ.clear();
    g.root = nullptr;
    g.config = nullptr;
    g.sigIndexDirty = true;
    sigIndex.clear();
    g.breakSeverity = TARN_FAILURE;
    g.deltaLimit = 10000;
    g.stop = false;
    g.stopReason = 0;
    g.worst = -1;
    g.errors = 0;
    g.observer = nullptr;
    g.observerCtx = nullptr;
    activeConfig = nullptr;
}

}  // namespace tarn
