// Regions, processes, concurrent assignments, configuration, design registry, kernel.
#pragma once

#include <cstdarg>

#include "tarn_signal.h"
#include "tarn_values.h"

class TarnConfigDecl;

namespace tarn {
struct RegionImpl;
struct ProcessImpl;
}  // namespace tarn

// Region kinds (block type).
enum : int { TARN_REGION_ARCH = 1, TARN_REGION_PACKAGE = 2, TARN_REGION_BLOCK = 16 };

// An elaborated package, architecture instance, block statement or the root.
class Tarn__s6 : public TarnDeclaration {
public:
    Tarn__s6(bool flag, const char* instName, const char* unitName, const char* archName,
             Tarn::LineNumberTable* lines, int blockType, int integer);
    ~Tarn__s6() override;

    virtual void reset() {}
    virtual void architectureInstantiate(TarnConfigDecl* config);
    virtual TarnConfigDecl* topModuleInstantiate();
    virtual void vhdlArchImplement();
    virtual void constructPorts() {}

    void addChild(Tarn__s6* child);
    void addBlock(Tarn__s6* block);
    void addVar(Tarn__s4* var);  // a generic (or constant) findable by name
    // Generic maps: name matched without regard to case; array form may change the range.
    void setGeneric(const char* name, const char* bytes, TarnConstraints* range, TarnType* type);
    void setGeneric(const char* name, const char* bytes, TarnType* type);
    // Port maps: formal matched without regard to case; a null actual leaves it open.
    void connectSig(const char* formal, Tarn__s1* actual, TarnConstraints* range, void* conv);
    void checkTopLevelPortsConstrainted();
    Tarn__s6* setInterfaceConstructed() { flags_ |= 0x1000000u; return this; }

    const char* instName() const { return name_; }
    const char* unitName() const { return unit_; }
    const char* archName() const { return arch_; }
    int blockType() const { return blockType_; }
    Tarn::LineNumberTable* lineTable() const { return lines_; }
    unsigned flags() const { return flags_; }
    Tarn__s6* parent() const { return parent_; }
    const char* path() const;  // "/ddr_w_queue/g_g_flag(3)/i_g_flag"; "" for the root
    tarn::RegionImpl* impl() const { return impl_; }

protected:
    char* unit_ = nullptr;
    char* arch_ = nullptr;
    Tarn::LineNumberTable* lines_ = nullptr;
    int blockType_ = 0;
    int integer_ = 0;
    unsigned flags_ = 0;
    Tarn__s6* parent_ = nullptr;
    tarn::RegionImpl* impl_ = nullptr;
    friend struct tarn::RegionImpl;
    friend class TarnConfigDecl;
};

// A VHDL process (also conditional assignments and concurrent procedure calls).
class Tarn__s7 : public TarnDeclaration {
public:
    int resumePoint = 0;  // number of the wait the process suspended at (0 none)

    Tarn__s7(const char* fileName, const char* label, Tarn__s6* parent);
    ~Tarn__s7() override;

    virtual void execute() {}
    virtual void reset() {}
    virtual void resolveHierRef() {}
    virtual void setupAccelerate() {}
    virtual bool isSetup() { return false; }
    virtual bool isSetupHold() { return false; }
    virtual bool isHold() { return false; }
    virtual bool isRecovery() { return false; }
    virtual bool isRecRem() { return false; }
    virtual bool isRemoval() { return false; }
    virtual bool isWidth() { return false; }
    virtual bool isPeriod() { return false; }

    void addVariable(Tarn__s4* var);
    void addVariable(TarnAccessVar* var);

    const char* label() const { return name_; }
    const char* fileName() const { return file_; }
    Tarn__s6* parentRegion() const { return parent_; }
    const char* path() const;  // region path + "/" + label
    tarn::ProcessImpl* impl() const { return impl_; }

protected:
    char* file_ = nullptr;
    Tarn__s6* parent_ = nullptr;
    tarn::ProcessImpl* impl_ = nullptr;
    friend struct tarn::ProcessImpl;
    friend class TarnWaitInfo;
};

// Callback of an unconditional concurrent signal assignment.
using TarnConcCallback = void (*)(Tarn__s6* arch, Tarn__s2* driver);

// The process behind an unconditional concurrent assignment.
class TarnConcSigAssign : public Tarn__s7 {
public:
    // Items: 'w' signal | 'r' signal, first, last | 'e'.
    static TarnConcSigAssign* createConcSigAssign(const char* label, Tarn__s6* arch, int line,
                                                  const char* file, TarnConcCallback cb,
                                                  Tarn__s1* target, ...);
    // Element or slice target at positions first..last (from the left).
    static TarnConcSigAssign* createConcSigAssign(const char* label, Tarn__s6* arch, int line,
                                                  const char* file, TarnConcCallback cb,
                                                  int first, int last, Tarn__s1* target, ...);
    void execute() override;
    int line() const { return line_; }
    Tarn__s2* driver() const { return drv_; }

private:
    TarnConcSigAssign(const char* label, Tarn__s6* arch, int line, const char* file,
                      TarnConcCallback cb);
    TarnConcCallback cb_;
    Tarn__s2* drv_ = nullptr;
    TarnWaitInfo wait_;
    int line_;
    int first_ = -1, last_ = -1;
    void setup(Tarn__s1* target, int first, int last, va_list items);
};

// Component functions; items are the variable arguments of the configuration call.
using TarnIFFunc = Tarn__s6* (*)(Tarn__s6* parent, const char* instName, int count, va_list items);
using TarnGMFunc = void (*)(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
using TarnPMFunc = void (*)(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);

class TarnConfigDecl {
public:
    explicit TarnConfigDecl(const char* name);
    ~TarnConfigDecl();

    // Creates the instance through the factory; null when the factory yields none.
    // A second instance of one label in one scope is an elaboration error.
    Tarn__s6* instantiate(Tarn__s6* parent, const char* label, const char* component,
                          TarnIFFunc factory, int count, ...);
    // Items per generic: (bytes, range) for an array generic, (bytes) for a scalar.
    void setGeneric(Tarn__s6* parent, Tarn__s6* child, TarnGMFunc gm, int count, ...);
    // Items: (formal name, actual signal or null) per port.
    void connectSig(Tarn__s6* parent, Tarn__s6* child, TarnPMFunc pm, int count, ...);
    void enterBlock(const char* label);
    void enterBlock(const char* label, int index);
    void exitBlock(const char* label);
    void exitBlock(const char* label, int index);
    void architectureInstantiate(Tarn__s6* child);

    const char* name() const { return name_; }
    // Generate scopes currently entered, as a path suffix ("/g1(3)").
    const char* scopePath() const;

private:
    char* name_;
    struct Scope;
    Scope* scopes_;
    int depth_;
    int cap_;
    mutable char* scopeBuf_;
};

// Design registry.
class TarnDesign {
public:
    // Prepares the registry (and the kernel) before any region or process exists.
    static void initDesign();
    void addProcess(Tarn__s7* process, int type);
};

using TarnLineHook = void (*)(int line, const char* file);

// Severities of report.
enum : int { TARN_NOTE = 0, TARN_WARNING = 1, TARN_ERROR = 2, TARN_FAILURE = 3 };

class TarnKernel {
public:
    // Called once per statement by the design units; the default records line and file.
    TarnLineHook lineTraceHook;
    static void defaultLineHook(int line, const char* file);
    int currentLine = 0;
    const char* currentFile = nullptr;
    // True while lineTraceHook is defaultLineHook: a design unit may then record its lines
    // with recordLine in place of the call.
    bool defaultLineHookSet() const { return lineTraceHook == &defaultLineHook; }
    // What defaultLineHook does: line and file become the current ones.
    void recordLine(int line, const char* file) {
        currentLine = line;
        currentFile = file;
    }
    // The count of signal elements that hold a deposit, to be read in place; it changes only
    // while transactions are applied, never within a process activation.
    static const int* depositCount();

    TarnKernel();

    void getOptions(int argc, char** argv);
    int runTcl(TarnConfigDecl* config, Tarn__s6* root, const char* rootName, int argc,
               char** argv);

    // VHDL report/assert: printed by length in one fixed format with time, severity
    // and the reporting process.
    void report(const char* text, int severity);
    void report(const char* text, int len, int severity);
    // Engine error report: message and up to three further texts (empty ones omitted).
    void error(const char* msg, const char* a, const char* b, const char* c);
    // Error that stops the run (when stop is true).
    void errorStop(bool stop, const TarnString& text);
    // Unexpected failure: prints and records it.
    void fatalError();
    Tarn__s7* getCurrentProcess();
    // The current simulation time, read without a call.
    long long* getSimCurrentTime() const { return simTime_; }

private:
    long long* simTime_;
};

extern TarnKernel* globalKernel;
extern TarnDesign* globalDesign;
