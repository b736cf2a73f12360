// Card editors still to come: until each is written in its own source unit
// its card type makes no card. Remove an editor here when it is written.
#include "dgnbvw.h"

int CDgnbldView::EditCard7(CardLine&, int) { return 0; }
int CDgnbldView::EditBackBentCard(CardLine&, int) { return 0; }
int CDgnbldView::EditAheadBentCard(CardLine&, int) { return 0; }
int CDgnbldView::EditTransverseCard(CardLine&, int) { return 0; }
