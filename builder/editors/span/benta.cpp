/*
 * Edits the ahead bent card. For a new card the user first picks a bent type in CBentA, then
 * EditBentCard is called with 'A' and that type. When editing, the chooser is skipped and the type
 * passed is -1.
 */
#include "editors/span/benta.h"

#include "editors/span/cardb.h"
#include "editors/cardeditor.h"

// The buttons' order gives the type index passed on, with the parallel-to-back-bent choice last.
CBentA::CBentA(int resourceId, QWidget* parent)
    : ChooserDialog(resourceId, parent, "Ahead Bent Definition", "Type of Bent",
                    {{1081, "Skewed at a station"},
                     {1066, "Parallel to a reference line at a normal distance"},
                     {1067, "Parallel to a reference line at a station"},
                     {1153, "Ahead Bent is parallel to the Back Bent"}}) {}

// A cancelled chooser's value is passed on unchanged to EditBentCard.
int EditAheadBentCard(EditorHost host, CardLine& line, int editing) {
  int type = -1;
  if (!editing) {
    CBentA chooser(CBentA::IDD, host.parent);
    type = chooser.Choose();
  }
  return EditBentCard(host, 'A', type, line, editing);
}
