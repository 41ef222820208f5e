// Regions: hierarchy, generics, path names, top-level port checks.
#include <algorithm>

#include "kernel/kernel_impl.h"

using tarn::g;

namespace {

// Throws when parent already holds a child of this name in the same generate scope.
void checkUnique(Tarn__s6* parent, Tarn__s6* child) {
    for (Tarn__s6* c : parent->impl()->children) {
        if (c != child && c->impl()->scope == child->impl()->scope &&
            tarn::sameName(c->instName(), child->instName()))
            throw TarnError(TarnString(
                ("Duplicate instance name " + std::string(tarn::safeName(child->instName())) +
                 " in " + (*parent->path() ? std::string(parent->path()) : std::string("/")))
                    .c_str()));
    }
}

}  // namespace

Tarn__s6::Tarn__s6(bool, const char* instName, const char* unitName, const char* archName,
                   Tarn::LineNumberTable* lines, int blockType, int integer)
    : unit_(tarn::dupText(unitName)),
      arch_(tarn::dupText(archName)),
      lines_(lines),
      blockType_(blockType),
      integer_(integer),
      impl_(new tarn::RegionImpl) {
    setDeclName(instName);
    impl_->epoch = g.epoch;
    g.allRegions.push_back(this);
}

Tarn__s6::~Tarn__s6() {
    // g.allRegions and the links between regions are touched only while g.epoch is still the one
    // stored at construction; otherwise just the region's own memory is freed.
    if (impl_->epoch == g.epoch) {
        auto& v = g.allRegions;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (g.root == this) g.root = nullptr;
        if (parent_ && parent_->impl_) {
            auto& c = parent_->impl_->children;
            c.erase(std::remove(c.begin(), c.end(), this), c.end());
            auto& b = parent_->impl_->blocks;
            b.erase(std::remove(b.begin(), b.end(), this), b.end());
        }
        // Children and blocks are not deleted with their parent. Clearing parent_ keeps their
        // later path() calls and destructors from following a pointer to this region.
        for (Tarn__s6* c : impl_->children) c->parent_ = nullptr;
        for (Tarn__s6* b : impl_->blocks) b->parent_ = nullptr;
    }
    delete impl_;
    delete[] unit_;
    delete[] arch_;
}

void Tarn__s6::architectureInstantiate(TarnConfigDecl*) {}
TarnConfigDecl* Tarn__s6::topModuleInstantiate() { return nullptr; }
void Tarn__s6::vhdlArchImplement() {}

void Tarn__s6::addChild(Tarn__s6* child) {
    if (!child || child == this) return;
    auto& c = impl_->children;
    if (std::find(c.begin(), c.end(), child) != c.end()) return;
    // A parent set earlier is kept here, whereas addBlock always overwrites it.
    if (!child->parent_) child->parent_ = this;
    // Runs before the push, so a child whose name is already taken in its scope throws and never
    // enters the list.
    checkUnique(this, child);
    c.push_back(child);
}

void Tarn__s6::addBlock(Tarn__s6* block) {
    if (!block || block == this) return;
    auto& b = impl_->blocks;
    if (std::find(b.begin(), b.end(), block) != b.end()) return;
    block->parent_ = this;
    tarn::attachScope(this, block);
    b.push_back(block);
}

void Tarn__s6::addVar(Tarn__s4* var) {
    if (var) impl_->vars.push_back(var);
}

namespace {

std::string lowerName(const char* s) {
    // A null name becomes the empty string; only the letters A to Z are folded.
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The first var of the region with that name. A region with many (a memory's
// initial contents) keeps an index of their names, extended as vars are added.
Tarn__s4* findVar(tarn::RegionImpl* r, const char* name) {
    const auto& vars = r->vars;
    // Up to 16 vars are scanned directly and no index is built; a null name is scanned for as
    // well, whatever the count.
    if (vars.size() <= 16 || !name) {
        for (Tarn__s4* v : vars)
            if (tarn::sameName(v->declName(), name)) return v;
        return nullptr;
    }
    // varIndexed is where the last call stopped. With 20 vars the first lookup indexes positions 0
    // to 19; after five more are added, the next lookup starts at 20. Vars without a name are
    // passed over but still counted. This relies on vars only growing at its end.
    for (; r->varIndexed < vars.size(); ++r->varIndexed)
        if (const char* n = vars[r->varIndexed]->declName())
            r->varIndex.emplace(lowerName(n), static_cast<int>(r->varIndexed));
    auto it = r->varIndex.find(lowerName(name));
    // The index holds the name a var had when it was indexed, so a hit counts only if the var
    // still has that name.
    if (it != r->varIndex.end() && tarn::sameName(vars[it->second]->declName(), name))
        return vars[it->second];
    for (Tarn__s4* v : vars)  // unknown, or a var renamed since it was indexed
        if (tarn::sameName(v->declName(), name)) return v;
    return nullptr;
}

}  // namespace

void Tarn__s6::setGeneric(const char* name, const char* bytes, TarnConstraints* range,
                          TarnType*) {
    Tarn__s4* var = findVar(impl_, name);
    // Checked before the null test on bytes, so an unknown name throws even when no value is
    // given.
    if (!var)
        throw TarnError(TarnString(("Unknown generic " + std::string(tarn::safeName(name)) +
                                    " in instance " + path())
                                       .c_str()));
    if (!bytes) return;  // keeps its default
    // Without an explicit range the var's own range describes the bytes, so it must not be null in
    // that case. assign receives the address of this local copy, which lasts only for the call.
    TarnConstraints r = range ? *range : *var->range();
    var->assign(bytes, &r);
}

void Tarn__s6::setGeneric(const char* name, const char* bytes, TarnType* type) {
    // The null range makes the other overload fall back on the var's own range.
    setGeneric(name, bytes, nullptr, type);
}

void Tarn__s6::checkTopLevelPortsConstrainted() {
    // Stops at the first offending port by throwing; signals that are not in, out or inout ports
    // are passed over.
    for (Tarn__s1* s : impl_->sigs) {
        int k = s->kind();
        if ((k == TARN_SIG_IN || k == TARN_SIG_OUT || k == TARN_SIG_INOUT) && (s->flags() & 0x100u))
            throw TarnError(TarnString(("Top-level port " + std::string(tarn::safeName(s->name())) +
                                        " of " + path() + " is unconstrained")
                                           .c_str()));
    }
}

const char* Tarn__s6::path() const {
    std::string& s = impl_->pathCache;
    if (!parent_) {
        // The root (no architecture) has the empty path; any other parentless region,
        // a package or a top instance not yet added to the root, is "/name".
        if (this == g.root || (blockType_ == TARN_REGION_ARCH && !arch_))
            s.clear();
        else {
            s = "/";
            s += tarn::safeName(name_);
        }
        return s.c_str();
    }
    // The parent's path is built first, recursively, and copied into a local string. Since the
    // root's path is empty, its child "top" gets "/top", and a child "u1" of that with an empty
    // scope gets "/top/u1". The scope is inserted as it stands, before the slash.
    std::string p = parent_->path();
    p += impl_->scope;
    p += '/';
    p += tarn::safeName(name_);
    s = std::move(p);
    // The pointer refers to this region's pathCache: it is good until path() is called on the
    // region again or the region is destroyed.
    return s.c_str();
}
