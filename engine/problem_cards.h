// The cards that open a problem: title and continuation cards, location
// card '1', horizontal curve card '2', profile station card '3', grade and
// elevation card '4'. Each is read with its whole layout, converted to
// feet and radians, checked and echoed in the report's units.
#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// Problem number and title text (NPROB, ID(1..18)) of a title card.
void readTitleFields(Problem& p, Card& title);

// The first title card of the run: kind '*', 'E' or 'M', and on an 'E' or
// 'M' card column 2 'B', 'E' or 'M' (else error 1); sets UNITI and UNITO.
void checkFirstTitle(Problem& p, const Card& title);

// The title record of the title fields in ID and the continuation cards
// that follow a "CONT" mark (error 1 after a continuation card's record).
void echoTitle(Problem& p, CardSource& in, Report& rep);

// Location card: BKSTA, AHSTA, REFSTA(2), REFDST, DC(4) (error 2), and
// leftCurveCard.
void readLocationCard(Problem& p, CardSource& in, Report& rep);

// Horizontal curve card in the layout of UNITI: DC(1..3), PCC(2),
// PTC(2) (error 3).
void readCurveCard(Problem& p, CardSource& in, Report& rep);

// Profile station card: PVC(1), PVC(2), PVC(4) (error 4).
void readProfileStationCard(Problem& p, CardSource& in, Report& rep);

// Grade and elevation card: ELVC(1), GVC(1,3,5) in percent, LVC(1..2)
// (error 5).
void readGradeCard(Problem& p, CardSource& in, Report& rep);

}  // namespace dg
