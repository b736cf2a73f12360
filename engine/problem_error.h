// The error numbers of a failed problem, and the exception that carries
// one from the check that fails to the run driver.
#pragma once

namespace dg {

// Error numbers of a failed problem.
enum ErrorCode : int {
    ERTITL = 1,   // title or continuation card
    ERLOCN = 2,   // location card
    ERHCRV = 3,   // horizontal curve card
    ERPRF1 = 4,   // profile station card
    ERPRF2 = 5,   // grade and elevation card
    ERCRWN = 6,   // crown card
    ERSUPR = 7,   // superelevation cards
    ERLLIN = 8,   // longitudinal line cards and their references
    ERSPAN = 9,   // span card
    ERBENT = 10,  // bent cards
    ERTLIN = 11,  // transverse line cards and their references
    ERCOOR = 12,  // span keyword, coordinate span without points
    ERTABL = 13,  // station outside the profile or superelevation table
    ERCPNT = 14,  // coordinate point card
    ERNOIX = 15,  // no intersection where one is needed
    ERIMPS = 16,  // a case the geometry does not cover
    ERSTLM = 17,  // station outside BACK STA. .. AHEAD STA.
};

// A check of a problem failed: the problem ends with this error number.
// Thrown by any step; the run driver (for the problem cards) and the
// solution phase catch it and set IERR and IRET.
struct ProblemError {
    int code;
};
[[noreturn]] inline void raise(int code) { throw ProblemError{code}; }

}  // namespace dg
