// VITAL_Timing and VITAL_Primitives: the edge-symbol lookup, the VitalError text and the
// glitch report, shared by both packages.
#include "ieee/vital_timing/internal.h"
#include "std/textio.h"

namespace vital {

// Range-checks the three arguments and returns false whatever they hold. last and present must lie
// in kX to k1, symbol in 0 to 15. Going through unsigned char keeps a char with its top bit set
// from becoming a negative index.
bool edgeMatchChecked(char last, char present, char symbol) {
    int l = static_cast<unsigned char>(last), n = static_cast<unsigned char>(present),
        s = static_cast<unsigned char>(symbol);
    TarnBaseArrayType::checkRangeOfIndexOp(kX, k1, Tarn::to, l);
    TarnBaseArrayType::checkRangeOfIndexOp(kX, k1, Tarn::to, n);
    TarnBaseArrayType::checkRangeOfIndexOp(0, 15, Tarn::to, s);
    return false;
}

// Joins routine, ": " and msg, then adds info for kind 1, infoChar for kind 2 and nothing for any
// other kind: "R", "bad " and 'Q' with kind 2 give "R: bad Q". conCat reads its list by tag: 'a'
// takes a text and its range, 'c' a character passed as int, and 'e' ends the list, so tags and
// arguments must stay in step.
void reportError(const char* routine, const TarnConstraints* routineRange, const char* msg,
                 const TarnConstraints* msgRange, int kind, const char* info,
                 const TarnConstraints* infoRange, char infoChar, int severity) {
    static const Lit colon(": ");
    TarnConstraints result;
    TarnBaseArrayType* str = TarnStandardPkg::String;
    char* text;
    if (kind == 1)
        text = TarnBaseArrayType::conCat(nullptr, &result, str, 'a', routine, routineRange, 'a',
                                         colon.text, &colon.range, 'a', msg, msgRange, 'a',
                                         info, infoRange, 'e');
    else if (kind == 2)
        text = TarnBaseArrayType::conCat(nullptr, &result, str, 'a', routine, routineRange, 'a',
                                         colon.text, &colon.range, 'a', msg, msgRange, 'c',
                                         static_cast<int>(infoChar), 'e');
    else
        text = TarnBaseArrayType::conCat(nullptr, &result, str, 'a', routine, routineRange, 'a',
                                         colon.text, &colon.range, 'a', msg, msgRange, 'e');
    globalKernel->report(text, result.length(), severity);
}

// Formats times, values and index into five separate lines first, because conCat can only join
// finished texts. An array signal Q with index 3 appears as "Q(3)", any other as "Q" and a space.
void reportGlitch(Tarn__s7* process, const char* cvt, const char* glitchRoutine,
                  const TarnConstraints* routineRange, const char* outSignalName,
                  const TarnConstraints* nameRange, long long preemptedTime, char preemptedValue,
                  long long newTime, char newValue, int index, char isArraySignal,
                  char msgSeverity, bool negativeText) {
    Std_textio* io = StdTextio;
    TarnAccessVar strptr1("strptr1", &io->LINE), strptr2("strptr2", &io->LINE),
        strptr3("strptr3", &io->LINE), strptr4("strptr4", &io->LINE),
        strptr5("strptr5", &io->LINE);
    auto character = [&](char v) {
        int i = static_cast<unsigned char>(v);
        TarnBaseArrayType::checkRangeOfIndexOp(0, 8, Tarn::to, i);
        // The check reports a bad position and goes on, so '?' stands in rather than a read past
        // entry 8 of cvt.
        return i <= 8 ? cvt[i] : '?';
    };
    io->Write8(process, strptr1, preemptedTime, 0, 0, kNs);
    io->Write8(process, strptr2, newTime, 0, 0, kNs);
    io->Write4(process, strptr3, character(preemptedValue), 0, 0);
    io->Write4(process, strptr4, character(newValue), 0, 0);
    if (isArraySignal) {
        io->Write4(process, strptr5, '(', 0, 0);
        io->Write5(process, strptr5, index, 0, 0);
        io->Write4(process, strptr5, ')', 0, 0);
    } else {
        io->Write4(process, strptr5, ' ', 0, 0);
    }
    // Times 5 and 7 are reported with the preempted wording. Times 7 and 5 are reported only if
    // negativeText is set, with the negative wording; otherwise no message is built.
    if (preemptedTime <= newTime || negativeText) {
        static const Lit detected(": GLITCH Detected on port "),
            preempted("; Preempted Future Value := "), negative("; Negative Preempted Value := "),
            atText(" @ "), scheduled("; Newly Scheduled Value := "), semi(";");
        const Lit& pre = preemptedTime <= newTime ? preempted : negative;
        auto text = [](TarnAccessVar& l) { return static_cast<const char*>(l.all()->value); };
        auto range = [](TarnAccessVar& l) { return l.all()->range(); };
        TarnConstraints result;
        char* msg = TarnBaseArrayType::conCat(
            nullptr, &result, TarnStandardPkg::String, 'a', glitchRoutine, routineRange, 'a',
            detected.text, &detected.range, 'a', outSignalName, nameRange, 'a', text(strptr5),
            range(strptr5), 'a', pre.text, &pre.range, 'a', text(strptr3), range(strptr3), 'a',
            atText.text, &atText.range, 'a', text(strptr1), range(strptr1), 'a', scheduled.text,
            &scheduled.range, 'a', text(strptr4), range(strptr4), 'a', atText.text,
            &atText.range, 'a', text(strptr2), range(strptr2), 'a', semi.text, &semi.range,
            'e');
        globalKernel->report(msg, result.length(), msgSeverity);
    }
    // The lines are filled on both paths, so they are released outside the condition.
    TarnAccessVar::deallocate(strptr1);
    TarnAccessVar::deallocate(strptr2);
    TarnAccessVar::deallocate(strptr3);
    TarnAccessVar::deallocate(strptr4);
    TarnAccessVar::deallocate(strptr5);
}

// The object gathers one message in a single line: put, lit and time append to it and return the
// object for chaining, and the destructor releases it.
LineMessage::LineMessage(Tarn__s7* process)
    : process_(process), message_("message", &StdTextio->LINE) {}

LineMessage::~LineMessage() { TarnAccessVar::deallocate(message_); }

LineMessage& LineMessage::put(const char* text, const TarnConstraints* range) {
    StdTextio->Write7(process_, message_, text, range, 0, 0);
    return *this;
}

LineMessage& LineMessage::lit(const char* text) {
    Lit l(text);
    return put(l.text, &l.range);
}

LineMessage& LineMessage::time(long long t) {
    StdTextio->Write8(process_, message_, t, 0, 0, kNs);
    return *this;
}

// Sends the text gathered so far without clearing it, so a second call repeats it with whatever
// was appended since. Append something first, as message_.all() has to yield a line.
void LineMessage::report(char severity) {
    Tarn__s4* text = message_.all();
    globalKernel->report(text->value, text->size(), severity);
}

}  // namespace vital
