/*
 * Reads, writes and edits the superelevation card. ParseCard6 maps the letter in column 2 to a
 * type index and reads the station and six rates. FormatCard6 writes those fields onto a fresh '6'
 * line. EditCard6 fills the dialog from the card when editing, then hands the dialog, the
 * formatter and kCard6Fields to RunAndKeep. The type index must mean the same thing in the parse
 * switch, in kTypeText and in the radio group's button order.
 */
#include "editors/crown/card6.h"

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

namespace {
// Indexed by type. The intermediate entry is five blanks, so an intermediate break leaves columns
// 2-6 blank, as on a fresh line.
const char* const kTypeText[4] = {"CONST", "START", "     ", "FINIS"};
// Rate k starts at column 17 + 6k: rate 0 at 17, rate 5 at 47, ending at 52.
int RateColumn(int k) { return 17 + 6 * k; }
}  // namespace

const std::vector<cards::CardField> kCard6Fields = {
    cards::TextField(2, 5, 0),           cards::NumberField(7, 10, 4, 1069), cards::NumberField(17, 6, 4, 1080),
    cards::NumberField(23, 6, 4, 1057), cards::NumberField(29, 6, 4, 1058), cards::NumberField(35, 6, 4, 1059),
    cards::NumberField(41, 6, 4, 1060), cards::NumberField(47, 6, 4, 1061),
};

Card6Fields ParseCard6(std::string_view line) {
  Card6Fields f;
  // Only column 2 decides, so "C" and "CONST" read alike. Any other letter gives -1, which the
  // formatter writes back as blanks, and blanks read as type 2.
  switch (ReadLetter(line, 2)) {
    case 'C': f.type = 0; break;
    case 'S': f.type = 1; break;
    case ' ': f.type = 2; break;
    case 'F': f.type = 3; break;
    default: f.type = -1;
  }
  f.station = ReadNumber(line, 7, 10, 4);
  for (int k = 0; k < 6; ++k) f.rate[k] = ReadNumber(line, RateColumn(k), 6, 4);
  return f;
}

CardLine FormatCard6(const Card6Fields& f) {
  CardLine line = NewCardLine('6');
  // Types outside 0 to 3, -1 among them, write nothing and leave the new line's blanks.
  if (f.type >= 0 && f.type < 4) WriteText(line, 2, 5, kTypeText[f.type]);
  WriteNumber(line, 7, 10, 4, f.station);
  for (int k = 0; k < 6; ++k) WriteNumber(line, RateColumn(k), 6, 4, f.rate[k]);
  return line;
}

CCard6::CCard6(int units, int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "S.E. DATA -CARD6", units) {
  // Rates are inches per foot in English units, plain ratios otherwise.
  const fw::UnitLabel rate{"in/ft", ""};
  // Rates 1 and 3 to 6 share this rule: -9.9999 to 99.9999 in 6 columns with 4 implied decimals.
  fw::DoubleRule rule = cards::Decimal(-9.9999, 99.9999, 6, 4);
  // The buttons' order gives the type index 0 to 3, matching kTypeText.
  addRadioGroup("Type of S.E.", m_fields.type,
                {{1065, "Contstant SE"}, {1066, "Start SE"}, {1067, "Intermediate SE"}, {1068, "Finish SE"}});
  addDouble(1069, "Station of Break", m_fields.station, cards::Decimal(-99999, 999999, 10, 4));
  beginGroup("SE Rates");
  addDouble(1080, "S. E. 1", m_fields.rate[0], rule, rate);
  // S. E. 2 admits five decimals; its six columns hold four.
  addDouble(1057, "S. E. 2", m_fields.rate[1], cards::Decimal(-9.99999, 99.99999, 6, 4), rate);
  addDouble(1058, "S. E. 3", m_fields.rate[2], rule, rate);
  addDouble(1059, "S. E. 4", m_fields.rate[3], rule, rate);
  addDouble(1060, "S. E. 5", m_fields.rate[4], rule, rate);
  addDouble(1061, "S. E. 6", m_fields.rate[5], rule, rate);
  endGroup();
}

// A new card starts from the default fields: type -1, station and rates 0.
int EditCard6(EditorHost host, CardLine& line, int editing) {
  CCard6 dlg(host.units, CCard6::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard6(line);
  return cards::RunAndKeep(dlg, line, editing, FormatCard6, kCard6Fields);
}
