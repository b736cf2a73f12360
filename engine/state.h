// The problem state: every value the engine's steps hand to one another.
// One record lives for the whole run and is passed by reference to each
// step. It is never reset between problems: a problem's cards overwrite
// what they define and anything else keeps what the previous problem left.
//
// Units inside the record: lengths and stations in feet, angles in
// radians, grades and superelevation rates as ratios.
#pragma once

#include <cmath>
#include <initializer_list>

#include "arrays.h"
#include "constants.h"
#include "fault_watch.h"
#include "problem_error.h"
#include "word.h"

namespace dg {

inline constexpr int kKeywordCount = 45;

struct Problem {
    // --- Units, constants and keywords (set at start-up) ---
    char UNITI = 'E';  // input units of the run
    char UNITO = 'E';  // report units of the run
    double CMMIN = 0, CMFT = 0, CINMM = 0, CFTM = 0;
    double PI = 0, PIO2 = 0, DEGRAD = 0;
    Vec<Word, kKeywordCount> KEYWRD;

    // Date and time of the run, taken once from the first title card.
    int runMonth = 0, runDay = 0, runYear = 0, runHour = 0, runMinute = 0;

    // --- Problem identification ---
    Word NPROB;          // title card columns 5-8
    Vec<Word, 20> ID;    // title text

    // --- Location ---
    double BKSTA = 0;  // BACK STA.
    double AHSTA = 0;  // AHEAD STA.
    double REFDST = 0; // REF. DIST.: origin to reference point (tangent element 2)
    // The card number of the location card when it asks for a curve to the
    // left (L in column 51), which is computed turning right; else 0.
    long leftCurveCard = 0;

    // --- Horizontal alignment, elements 1..3 ---
    Vec<double, 3> PCC, PTC, REFSTA, REFANG, XRC, YRC, XZC, YZC, RCC, RSQM;
    Vec<double, 4> DC;  // 1..3 degree of curve (rad, arc definition); 4 reference angle

    // --- Line table: 1..30 longitudinal lines, 31..33 alignment elements ---
    Vec<int, 33> LLT;  // form: -1 absent, 0 circle/spiral, 1 y=Mx+B, 2 x=My+B
    Vec<double, 33> MLL, BLL, ANGLL, COSL, SINL, SRMSL;

    // --- Profile ---
    Vec<double, 6> PVC;
    Vec<double, 5> ELVC, GVC, KVC;
    Vec<double, 2> LVC;
    int NPSEG = 0;

    // --- Crown, lanes and superelevation ---
    int KCROWN = 0;  // 1 lanes+table, 2 CONS, 3 PAR, 4 LVL
    Vec<double, 8> SR;
    double PIVIN = 0, PIVOUT = 0;
    int KLANES = 0;
    Vec<double, 6> WSEL, DSER;
    Vec<double, 10> SESTA;
    Mat<double, 6, 10> SE;
    Mat<double, 6, 9> RCSE;
    int NSEINT = 0;
    Vec<double, 6> SEA, DEL;
    double SEDSI = 0, SEDSO = 0;

    // --- Longitudinal lines of the current set ---
    int NLINES = 0;
    Vec<Word, 30> ILTYPE;
    Vec<int, 30> IREFL, LLSKIP;
    Mat<Word, 8, 30> ILRMKS;
    Vec<int, 30> LLS;  // -1 completed span by span, 0 fixed, 1..3 spiral about element
    Vec<double, 30> RC, RAD, RSQL;
    Vec<int, 30> LLST, LLTT, INTBT;
    Vec<double, 30> XBL, YBL, XAL, YAL, STABK, STAAH, DCLB, DCLA;
    Vec<double, 30> PHIB, PHIA, BETAB, BETAA;
    Vec<int, 30> ICB, ICA;
    Vec<double, 30> LENGL;

    // --- Span, bents (21 back, 22 ahead) and transverse lines (1..20) ---
    Word ISPAN;
    int NTL = 0;
    Word KSPAN, KLAST, KYES;
    Vec<Word, 14> ISPRMK;
    int IFIRST = 0;
    int KALIGN = 0;
    Vec<double, 2> BSKEW, BSTA, SRMST;
    Vec<char, 2> ISYMB;           // symbology letter of each bent card (column 50); shown by nothing
    bool aheadBentBuilt = false;  // an ahead bent has been built in this problem (for SAME)
    Vec<double, 22> MTL, BTL, ANGLT;
    Vec<int, 22> ITLT;
    Vec<Word, 22> IFCA, ISCA;
    Vec<int, 22> IEBC;
    Vec<int, 20> ITLC;
    Mat<Word, 4, 22> ITRMKS;
    Mat<int, 30, 22> LTSK;
    Vec<double, 22> XPP, YPP;
    // Values of the T card being built (TLCARD to TLGEOM); IL and DTBT
    // carry refLine1 and value1.
    Word KLINE, KCODE;  // LINE and CODE words
    Word IBLC, IBL2;    // bent letters of value1 and value2
    double VAL2 = 0;    // value2
    int IREF = 0;       // refLine2

    // --- Current point and current line ---
    double XPT = 0, YPT = 0;
    double STA = 0;
    int KELEM = 0;
    int ISTREG = 0;
    double PHI = 0;
    double DTML = 0, DTBT = 0, DTPP = 0;
    double ELEV = 0;
    Word ISTAR;
    double SKANG = 0;
    int LTLN = 0;
    double MLN = 0, BLN = 0, ANGLN = 0, SINLN = 0, COSLN = 0, SRMLN = 0;
    double XLP = 0, YLP = 0;
    int IL = 0;
    int JT = 0;
    int KEND = 0;

    // Kind and back-end values of the longitudinal line being walked.
    Word ITYPE;
    int LSLN = 0;
    double SLEN = 0;
    double XBK = 0, YBK = 0;
    double STA0 = 0, PHI0 = 0;
    int IBL = 0;

    // --- Outcome of a problem ---
    int IERR = 0;
    int IRET = 0;
};

// A value the geometry could not give (overflow, NaN) ends the problem
// with error 16 before it is stored or printed.
inline void requireFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            watchNonFinite();
            raise(ERIMPS);
        }
    }
}

// Sets the conversion and angle constants and the keyword table.
void initConstants(Problem& p);

}  // namespace dg
