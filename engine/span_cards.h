// The span card ('8') and the two bent cards ('B', then 'A') of an
// ordinary span: read, converted to feet and radians, checked and echoed
// under the span input heading and the BENT DATA table.
#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

enum class SpanKind {
    Ordinary,    // "SPAN": the bent cards follow
    Coordinate,  // any other keyword: the coordinate span takes over
};

// Reads the next card as a span card and keeps its fields (ISPAN, NTL,
// KSPAN, KLAST, ISPRMK, KYES). For an ordinary span also writes the span
// input heading and the BENT DATA heading, then checks the count.
// Errors: ERSPAN (column 1 not '8'), ERTLIN (more than 20 T cards).
SpanKind SPCARD(Problem& p, CardSource& in, Report& rep);

// What a bent card hands to the bent construction.
struct BentCard {
    Word type;             // SKEW, PSTA, PARL, SAME, PREV or anything read
    double station = 0;    // bent station, feet
    double second = 0;     // normal distance (PARL, PREV) or station (PSTA), feet
    double skew = 0;       // packed angle in radians (0 for SAME and PREV)
};

// Reads bent card `bent` (1 back, kind 'B', line 21; 2 ahead, kind 'A',
// line 22), echoes its row and stores flag, number, type, remarks, skip
// flags and symbology letter. Error ERBENT for a card out of order,
// PREV on the back bent, PREV with neither distance nor station.
BentCard BTCARD(Problem& p, CardSource& in, Report& rep, int bent);

}  // namespace dg
