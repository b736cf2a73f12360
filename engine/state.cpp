/*
 * Fills the run's Problem record at start-up with the unit factors, their reciprocals, the angle
 * constants and the keyword table.
 */
#include "state.h"

namespace dg {

namespace {
constexpr const char* kKeywords[kKeywordCount] = {
    "1",    "2",    "3",    "4",    "5",    "6",    "7",    "8",    "9",
    "*",    "A",    "B",    "c",    "T",    "LVL",  "PAR",  "CRD",  "ARC",
    "RLG",  "PIA",  "PIB",  "COR",  "STP",  "CTP",  "COS",  "END",  "YES",
    "CONT", "STAR", "    ", "FINI", "CONS", "SPAN", "COOR", "LAST", "PARL",
    "SKEW", "PSTA", "SAME", "PREV", "ANGL", "PTPT", "DIST", "PROP", "NORM",
};
}  // namespace

void initConstants(Problem& p) {
    p.CMMIN = kCMMIN;
    p.CMFT = kCMFT;
    // CINMM and CFTM are the reciprocals of CMMIN and CMFT, so either conversion is a
    // multiplication.
    p.CINMM = 1.0 / kCMMIN;
    p.CFTM = 1.0 / kCMFT;
    p.PI = kPI;
    p.PIO2 = kPIO2;
    p.DEGRAD = kDEGRAD;
    // KEYWRD counts from 1, so entry i takes table element i - 1.
    for (int i = 1; i <= kKeywordCount; ++i) p.KEYWRD(i) = Word(kKeywords[i - 1]);
}

}  // namespace dg
