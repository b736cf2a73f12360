// The kind check of a card, made before any number on it is read, so that
// a card of another kind is refused with its step's error number whatever
// its other columns hold.
#pragma once

#include "card.h"
#include "state.h"

namespace dg {

// A card of another kind ends the problem with `code` and goes back to the
// input: the skip to the next problem reads it first, so a '*' card in its
// place is the next problem's title card and a '9' card ends the run. A
// card left out of one problem then costs that problem only.
inline void requireKind(CardSource& in, const Card& c, bool rightKind, int code) {
    if (rightKind) return;
    in.putBack(c);
    raise(code);
}

}  // namespace dg
