// Elaboration entry, lookup by path and the registries of the kernel's C++ interface.
#include <algorithm>
#include <unordered_map>

#include "kernel/kernel_impl.h"

namespace tarn {

namespace {

std::unordered_map<std::string, Tarn__s1*> sigIndex;
// The names of signals whose plain path (owner and name) another signal has too.
std::unordered_map<const Tarn__s1*, std::string> uniqueNames;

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

std::string ownerPath(const Tarn__s1* s) { return s->owner() ? s->owner()->path() : ""; }

std::string plainPath(const Tarn__s1* s) { return ownerPath(s) + "/" + safeName(s->name()); }

// Signals of one region that share a name (the constant drivers that a region makes for
// the ports of its instances, "constDriverFor_A1" once per instance) take the instance
// of the port they drive: "constDriverFor_A1" of the port /top/g(2)/u/a1 is
// "constDriverFor_A1_g(2).u"; a numeral after that when it is still not unique.
void nameDuplicates(const std::vector<std::vector<Tarn__s1*>>& groups,
                    const std::unordered_map<std::string, int>& plain) {
    std::unordered_map<const Net*, std::vector<const Tarn__s1*>> onNet;
    for (const Tarn__s1* s : g.sigs)
        if (s->net()) onNet[s->net()].push_back(s);
    for (const std::vector<Tarn__s1*>& group : groups) {
        std::vector<std::string> taken;
        for (Tarn__s1* sig : group) {
            const std::string name = safeName(sig->name());
            const std::string dir = ownerPath(sig) + "/";
            std::string label;
            auto it = onNet.find(sig->net());
            if (it != onNet.end())
                for (const Tarn__s1* o : it->second) {
                    if (o == sig || o->netOffset() != sig->netOffset()) continue;
                    const std::string p = ownerPath(o);  // the directory of the port
                    if (p.size() <= dir.size() || p.compare(0, dir.size(), dir) != 0) continue;
                    label = p.substr(dir.size());
                    std::replace(label.begin(), label.end(), '/', '.');
                    break;
                }
            const std::string n = label.empty() ? name : name + "_" + label;
            std::string u = n;
            auto used = [&](const std::string& c) {
                return std::find(taken.begin(), taken.end(), lower(c)) != taken.end() ||
                       (c != name && plain.count(lower(dir + c)));
            };
            for (int k = 2; used(u); ++k) u = n + "_" + std::to_string(k);
            taken.push_back(lower(u));
            uniqueNames[sig] = u;
        }
    }
}

// The lookup of paths and the unique names, made again after signals or their
// connections changed.
void buildIndex() {
    if (!g.sigIndexDirty) return;
    g.sigIndexDirty = false;
    sigIndex.clear();
    uniqueNames.clear();
    std::unordered_map<std::string, int> plain;  // lower-case plain path: its group
    std::vector<std::vector<Tarn__s1*>> groups;
    std::vector<int> groupOf(g.sigs.size());
    for (size_t i = 0; i < g.sigs.size(); ++i) {
        auto [it, fresh] = plain.try_emplace(lower(plainPath(g.sigs[i])), static_cast<int>(groups.size()));
        if (fresh) groups.emplace_back();
        groups[it->second].push_back(g.sigs[i]);
        groupOf[i] = it->second;
    }
    std::vector<std::vector<Tarn__s1*>> shared;
    for (auto& gr : groups)
        if (gr.size() > 1) shared.push_back(gr);
    nameDuplicates(shared, plain);
    for (const auto& [path, group] : plain)
        if (groups[group].size() == 1) sigIndex.emplace(path, groups[group][0]);
    for (size_t i = 0; i < g.sigs.size(); ++i)
        if (groups[groupOf[i]].size() > 1) sigIndex.emplace(lower(Sim::signalPath(g.sigs[i])), g.sigs[i]);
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
    buildIndex();
    std::string p = ownerPath(s);
    p += '/';
    auto it = uniqueNames.find(s);
    p += it != uniqueNames.end() ? it->second : std::string(safeName(s->name()));
    return p;
}

Net* Sim::netOf(const Tarn__s1* s) { return s ? s->net() : nullptr; }
int Sim::netId(const Net* n) { return n ? n->id : -1; }
int Sim::netCount() { return static_cast<int>(g.nets.size()); }

Net* const* Sim::changedNetList(int& count) {
    count = static_cast<int>(g.changedQ.size());
    return g.changedQ.data();
}

void Sim::setObserverSlots(const void* const* slots, int count) {
    for (Net* n : g.nets) n->observerSlot = n->id >= 0 && n->id < count ? slots[n->id] : nullptr;
}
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
    g.kernelWorkDue = false;
    g.deltaFifo.clear();
    g.update.clear();
    g.runq.clear();
    g.runqOrdered = 1;
    g.wiresDue = false;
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
    uniqueNames.clear();
    g.breakSeverity = TARN_FAILURE;
    g.deltaLimit = 10000;
    g.stop = false;
    g.stopReason = StopReason::None;
    g.worst = -1;
    g.errors = 0;
    g.observer = nullptr;
    g.observerCtx = nullptr;
    activeConfig = nullptr;
}

}  // namespace tarn
