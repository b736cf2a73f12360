/*
 * Maps each CardEditor value to its editor function through one constant table, and RunCardEditor
 * dispatches by searching it.
 */
#include "editors/cardeditor.h"

#include <iterator>

namespace {

struct EditorEntry {
  CardEditor editor;
  int (*edit)(EditorHost host, CardLine& line, int editing);
};

// Lookup compares each row's editor, so row order is free; the count check works because None is 0
// and Transverse is the last value, 12.
constexpr EditorEntry kEditors[] = {
    {CardEditor::Problem, EditProblemCard},     {CardEditor::Card1, EditCard1},
    {CardEditor::Card2, EditCard2},             {CardEditor::Card3, EditCard3},
    {CardEditor::Card4, EditCard4},             {CardEditor::Card5, EditCard5},
    {CardEditor::Card6, EditCard6},             {CardEditor::Card7, EditCard7},
    {CardEditor::Card8, EditCard8},             {CardEditor::BackBent, EditBackBentCard},
    {CardEditor::AheadBent, EditAheadBentCard}, {CardEditor::Transverse, EditTransverseCard},
};
// Every editor but None has its row: a new one without it does not build.
static_assert(std::size(kEditors) == static_cast<std::size_t>(CardEditor::Transverse));

}  // namespace

int RunCardEditor(CardEditor editor, EditorHost host, CardLine& line, int editing) {
  for (const EditorEntry& e : kEditors)
    if (e.editor == editor) return e.edit(host, line, editing);
  // A value found in no row falls through to 0, which the contract reads as no card made and the
  // line left alone.
  return 0;  // CardEditor::None
}
