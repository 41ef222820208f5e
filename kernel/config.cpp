// Configuration: instances, generic and port maps, generate scopes.
#include <cstdarg>

#include "kernel/kernel_impl.h"

namespace tarn {

// The configuration most recently constructed or used for an elaboration step. attachScope takes
// its scope path from here, so those steps set it before doing anything else.
TarnConfigDecl* activeConfig = nullptr;

// Stores the full generate path and the part below the parent: with "/g(1)" on the parent and
// "/g(1)/h(2)" open, scope becomes "/h(2)". If the parent's path is not a prefix, scope keeps the
// full path. The parent must therefore have been attached first.
void attachScope(Tarn__s6* parent, Tarn__s6* child) {
    std::string full = activeConfig ? activeConfig->scopePath() : "";
    const std::string& pf = parent ? parent->impl()->scopeFull : std::string();
    RegionImpl* c = child->impl();
    c->scope = full.compare(0, pf.size(), pf) == 0 ? full.substr(pf.size()) : full;
    c->scopeFull = full;
}

}  // namespace tarn

struct TarnConfigDecl::Scope {
    std::string label;
    int index = 0;
    bool hasIndex = false;
};


TarnConfigDecl::TarnConfigDecl(const char* name)
    : name_(tarn::dupText(name, true)), scopes_(nullptr), depth_(0), cap_(0), scopeBuf_(nullptr) {
    tarn::activeConfig = this;
}

TarnConfigDecl::~TarnConfigDecl() {
    if (tarn::activeConfig == this) tarn::activeConfig = nullptr;
    delete[] scopes_;
    delete[] scopeBuf_;
    delete[] name_;
}

// Creates the child through factory, then links it to the parent, gives it its scope and adds it
// to the parent's children. A null label falls back to component. With a null parent the child is
// returned unlinked and without a scope.
Tarn__s6* TarnConfigDecl::instantiate(Tarn__s6* parent, const char* label, const char* component,
                                      TarnIFFunc factory, int count, ...) {
    tarn::activeConfig = this;
    if (!factory) return nullptr;
    const char* name = label ? label : component;
    va_list items;
    va_start(items, count);
    Tarn__s6* child;
    try {
        child = factory(parent, name, count, items);
    } catch (...) {
        // va_end has to run on the throwing path too, before the exception travels on.
        va_end(items);
        throw;
    }
    va_end(items);
    TarnMemPool::recycle();
    if (!child) return nullptr;
    if (parent) {
        tarn::RegionImpl::parentOf(child) = parent;
        tarn::attachScope(parent, child);
        parent->addChild(child);
    }
    return child;
}

// Passes the argument list to gm, which sets the values on the child. A null child or gm makes
// this a no-op, apart from the switch of activeConfig.
void TarnConfigDecl::setGeneric(Tarn__s6* parent, Tarn__s6* child, TarnGMFunc gm, int count, ...) {
    tarn::activeConfig = this;
    if (!child || !gm) return;
    va_list items;
    va_start(items, count);
    try {
        gm(parent, child, count, items);
    } catch (...) {
        va_end(items);
        throw;
    }
    va_end(items);
    TarnMemPool::recycle();
}

void TarnConfigDecl::connectSig(Tarn__s6* parent, Tarn__s6* child, TarnPMFunc pm, int count, ...) {
    tarn::activeConfig = this;
    if (!child || !pm) return;
    va_list items;
    va_start(items, count);
    try {
        pm(parent, child, count, items);
    } catch (...) {
        va_end(items);
        throw;
    }
    va_end(items);
    TarnMemPool::recycle();
}

void TarnConfigDecl::enterBlock(const char* label) {
    tarn::activeConfig = this;
    if (depth_ == cap_) {
        // Capacity grows 8, 16, 32, and the open scopes are copied before the old array goes.
        int n = cap_ ? cap_ * 2 : 8;
        Scope* s = new Scope[n];
        for (int i = 0; i < depth_; ++i) s[i] = scopes_[i];
        delete[] scopes_;
        scopes_ = s;
        cap_ = n;
    }
    scopes_[depth_].label = tarn::safeName(label);
    // Slots are reused after exitBlock, so an index left by an earlier scope must be cleared.
    scopes_[depth_].index = 0;
    scopes_[depth_].hasIndex = false;
    ++depth_;
}

void TarnConfigDecl::enterBlock(const char* label, int index) {
    enterBlock(label);
    scopes_[depth_ - 1].index = index;
    scopes_[depth_ - 1].hasIndex = true;
}

// A wrong label is reported but the innermost scope is still closed, which keeps depth_ in step
// with the enter calls. With no scope open it only reports.
void TarnConfigDecl::exitBlock(const char* label) {
    if (depth_ == 0 || !tarn::sameName(scopes_[depth_ - 1].label.c_str(), tarn::safeName(label))) {
        globalKernel->error("exitBlock", tarn::safeName(label), "does not match the open scope", "");
        if (depth_ == 0) return;
    }
    --depth_;
}

void TarnConfigDecl::exitBlock(const char* label, int) { exitBlock(label); }

void TarnConfigDecl::architectureInstantiate(Tarn__s6* child) {
    tarn::activeConfig = this;
    if (child) child->architectureInstantiate(this);
    // Elaboration steps hand transient values only forward: recycle after each one.
    TarnMemPool::recycle();
}

// Entering g with index 2, b without one and h with index 0 gives "/g(2)/h(0)". The returned text
// lasts until the next call or the destructor, so callers that keep it must copy it.
const char* TarnConfigDecl::scopePath() const {
    // Block statements are regions of their own; only generate bodies show here.
    std::string s;
    for (int i = 0; i < depth_; ++i) {
        if (!scopes_[i].hasIndex) continue;
        s += '/';
        s += scopes_[i].label;
        s += '(';
        s += std::to_string(scopes_[i].index);
        s += ')';
    }
    delete[] scopeBuf_;
    scopeBuf_ = tarn::dupText(s.c_str(), true);
    return scopeBuf_;
}
