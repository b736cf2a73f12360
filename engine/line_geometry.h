// The geometry of the longitudinal lines: each card's line-table entry
// (straight line, circle or spiral about an alignment centre), and the
// completion of lines defined on another line of the block.
//
// A spiral line (a curve taper, or a railing on one) about the centre of
// alignment element k has form 0 and completion state k; MLL holds its
// parameter a, BLL the arc-length value at its base point, RAD the signed
// radius there (r * sign(a)) and RSQL the polar angle there. A point at
// polar angle phi lies r0 + a (phi0 - phi) from the centre.
#pragma once

#include "line_cards.h"
#include "state.h"

namespace dg {

// Builds entry card.n of the line table from its card, right after the
// card's echo. Lines that depend on the bents stay to be completed
// (LLS = -1). Raises ERLLIN (8); ERIMPS (16) for an arc or curve taper
// at or beyond the curve's centre.
void LLGEOM(Problem& p, const LineCard& card);

// After the END card: two passes that complete the lines defined on a
// reference line (railings, parallels) and, on a single straight
// alignment element, the chords, arcs and parallels through an
// intersection. Raises ERLLIN (8); ERIMPS (16) for a railing at or
// beyond the centre of its circular or spiral reference.
void LLREFS(Problem& p);

}  // namespace dg
