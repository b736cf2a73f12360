// Where a test harness can watch a run from inside: the faults the engine
// turns into an error line (a table index outside its bounds, a value that
// is not finite), the numbers it reads from cards and prints, and each
// problem's end. The fuzz build (DG_FAULT_WATCH) calls the hooks a harness
// has set; every other build compiles the calls to nothing.
#pragma once

namespace dg {

struct FaultWatch {
    void (*indexFault)() = nullptr;           // before IndexFault is thrown
    void (*nonFinite)() = nullptr;            // before requireFinite ends the problem
    void (*numberRead)(double) = nullptr;     // each F field read from a card
    void (*printedNonFinite)() = nullptr;     // a value not finite split or formatted for print
    void (*problemEnded)(bool solved) = nullptr;
};

#ifdef DG_FAULT_WATCH
extern FaultWatch faultWatch;
inline void watchIndexFault() { if (faultWatch.indexFault) faultWatch.indexFault(); }
inline void watchNonFinite() { if (faultWatch.nonFinite) faultWatch.nonFinite(); }
inline void watchNumberRead(double v) { if (faultWatch.numberRead) faultWatch.numberRead(v); }
inline void watchPrintedNonFinite() { if (faultWatch.printedNonFinite) faultWatch.printedNonFinite(); }
inline void watchProblemEnded(bool solved) { if (faultWatch.problemEnded) faultWatch.problemEnded(solved); }
#else
inline void watchIndexFault() {}
inline void watchNonFinite() {}
inline void watchNumberRead(double) {}
inline void watchPrintedNonFinite() {}
inline void watchProblemEnded(bool) {}
#endif

}  // namespace dg
