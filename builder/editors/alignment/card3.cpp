/*
 * Edits the vertical curve card: three P.V.I. stations in 10-column fields with 4 decimals. CCard3
 * binds them to controls 1027-1029, and EditCard3 fills the dialog from the card when editing,
 * then runs it through cards::RunAndKeep with kCard3Fields.
 */
#include "editors/alignment/card3.h"

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

const std::vector<cards::CardField> kCard3Fields = {
    cards::NumberField(2, 10, 4, 1027), cards::NumberField(12, 10, 4, 1028), cards::NumberField(22, 10, 4, 1029)};

Card3Fields ParseCard3(std::string_view line) {
  Card3Fields f;
  // Field k starts at column 2 + 10k, so the third station (k = 2) is read from columns 22-31.
  for (int k = 0; k < 3; ++k) f.pvi[k] = ReadNumber(line, 2 + 10 * k, 10, 4);
  return f;
}

CardLine FormatCard3(const Card3Fields& f) {
  CardLine line = NewCardLine('3');
  for (int k = 0; k < 3; ++k) WriteNumber(line, 2 + 10 * k, 10, 4, f.pvi[k]);
  return line;
}

CCard3::CCard3(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "VERT. CURVE DATA -CARD3") {
  addDouble(1027, "P.V.I.  Z Station", m_fields.pvi[0], cards::Station());
  addDouble(1028, "P.V.I. 1 Station", m_fields.pvi[1], cards::Station());
  addDouble(1029, "P.V.I. 2 Station", m_fields.pvi[2], cards::Station());
}

int EditCard3(EditorHost host, CardLine& line, int editing) {
  CCard3 dlg(CCard3::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard3(line);
  return cards::RunAndKeep(dlg, line, editing, FormatCard3, kCard3Fields);
}
