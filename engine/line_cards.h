// The longitudinal line cards ('7' and the END card that closes a block)
// and their LONGITUDINAL LINES echo table.
#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// The fields of one line card, converted to feet (a taper rate to feet
// per 100 feet), as handed to the line geometry.
struct LineCard {
    int n = 0;        // running number of the line
    Word ITYPE;       // type word: three letters and a blank
    int IREF = 0;     // reference line
    double DR = 0;    // "DR / X1"
    double STA = 0;   // "STA./ Y1"
    double TR = 0;    // "TR / R / X2"
    double Y2 = 0;    // "Y2"
};

// Whether a line type is built on a reference line (RLG, PAR, PIA, PIB).
// The other types do not read columns 7-8: whatever stands there is
// neither converted nor echoed, and the line's reference is 0.
bool usesReferenceLine(const Word& type);

// The LONGITUDINAL LINES heading, written at the start of every block.
void LLHEAD(Report& rep);

// Reads the card of line n (1..31): checks its kind and number, and for a
// line card converts it, stores ILTYPE(n) and LLSKIP(n), echoes it and
// fills `card`. Returns false for the END card, after setting NLINES,
// writing the END row and checking that the block has lines. Card 31 must
// be END (only its type is looked at). Raises ERLLIN (8).
bool LLCARD(Problem& p, CardSource& in, Report& rep, int n, LineCard& card);

}  // namespace dg
