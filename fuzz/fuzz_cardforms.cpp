// Every card form of the builder's card editors, without the dialogs: a
// card line opened in its editor (parsed into the dialog's fields) and
// confirmed unchanged (the fields written back), as the view does when a
// card is double-clicked and OK pressed.
//
// What must hold for any line: the card written is at most 81 columns and
// carries the form's kind in column 1; unless a value did not fit its
// columns (the dialog would refuse OK), it is a fixed point: opened and
// confirmed again it is written byte for byte the same, so its fields
// parse again as the same values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/alignment/card1.h"
#include "editors/alignment/card2eng.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card3.h"
#include "editors/alignment/card4.h"
#include "editors/crown/card5.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/lines/card7.h"
#include "editors/span/card8.h"
#include "editors/span/cardb.h"
#include "editors/transverse/cardt.h"
#include "shell/cardtype.h"
#include "check.h"
#include "editors/problem/comment.h"

namespace {

using Confirm = std::optional<CardLine> (*)(std::string_view);

template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&)>
std::optional<CardLine> simple(std::string_view line) {
  return Format(Parse(line));
}

// A form written over the card it was opened from, which keeps the text
// of the columns its dialog does not show.
template <class Fields, Fields (*Parse)(std::string_view),
          CardLine (*Format)(const Fields&, std::string_view)>
std::optional<CardLine> kept(std::string_view line) {
  return Format(Parse(line), line);
}

std::optional<CardLine> crown(std::string_view line) {
  switch (Card5FormOfLine(line)) {
    case kCard5Parabolic: return FormatCard5Par(ParseCard5Par(line));
    case kCard5Lanes: return FormatCard5Lanes(ParseCard5Lanes(line));
    case kCard5Level: break;
  }
  return FormatCard5Level();
}

std::optional<CardLine> line7(std::string_view line) {
  auto [kind, fields] = ParseCard7(line);
  return FormatCard7(kind, fields);
}

template <char Kind>
std::optional<CardLine> bent(std::string_view line) {
  // A bent type that no dialog of this bent offers opens no editor.
  const std::optional<BentType> type = BentTypeOfLine(line, Kind);
  if (!type) return std::nullopt;
  return FormatBentCard(Kind, *type, ParseBentCard(line, Kind, *type), line);
}

// A LINE word and CODE word that do not go together open no editor.
std::optional<CardLine> transverse(std::string_view line) {
  if (!TCardPairKnown(ReadText(line, 4, 4), ReadText(line, 8, 4))) return std::nullopt;
  auto [kind, fields] = ParseTCard(line);
  return FormatTCard(kind, fields);
}

struct Form {
  Confirm confirm;
  char kind;  // column 1 of what the editor writes; 0: any of the title card's
};

const Form kForms[] = {
    {kept<ProblemCardFields, ParseProblemCard, FormatProblemCard>, 0},
    {kept<Card1Fields, ParseCard1, FormatCard1>, '1'},
    {simple<Card2EngFields, ParseCard2Eng, FormatCard2Eng>, '2'},
    {simple<Card2MetFields, ParseCard2Met, FormatCard2Met>, '2'},
    {simple<Card3Fields, ParseCard3, FormatCard3>, '3'},
    {simple<Card4Fields, ParseCard4, FormatCard4>, '4'},
    {crown, '5'},
    {simple<Card6Fields, ParseCard6, FormatCard6>, '6'},
    {line7, '7'},
    {kept<Card8Fields, ParseCard8, FormatCard8>, '8'},
    {bent<'B'>, 'B'},
    {bent<'A'>, 'A'},
    {transverse, 'T'},
};
constexpr std::size_t kFormCount = sizeof kForms / sizeof kForms[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the form; the rest is the card line, at most
  // 81 columns as in the card list.
  const Form& form = kForms[data[0] % kFormCount];
  std::string card(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, kNewCardLength));
  // The view opens a form only for a line of its kind in column 1 ('*',
  // 'E' or 'M' for the title card's).
  if (card.empty()) card = " ";
  if (form.kind != 0) card[0] = form.kind;
  else if (EditorForLine(card) != CardEditor::Problem) card[0] = "*EM"[static_cast<unsigned char>(card[0]) % 3];
  const std::string_view line = card;

  const std::optional<CardLine> once = form.confirm(line);
  if (!once) return 0;
  FUZZ_CHECK(once->size() <= static_cast<std::size_t>(kNewCardLength), "card longer than 81 columns");
  FUZZ_CHECK(!once->empty(), "empty card written");
  if (form.kind != 0) FUZZ_CHECK((*once)[0] == form.kind, "card written with another kind");
  else FUZZ_CHECK(std::string_view("*EM").find((*once)[0]) != std::string_view::npos,
                  "title card written with another kind");

  // A value the card cannot hold is written as '*' (the dialog's range
  // checks would have refused OK): nothing more to check then.
  for (std::size_t i = 0; i < once->size(); ++i)
    if ((*once)[i] == '*' && (i >= line.size() || line[i] != '*')) return 0;

  const std::optional<CardLine> twice = form.confirm(*once);
  FUZZ_CHECK(twice.has_value(), "a written card opens no editor");
  FUZZ_CHECK(*twice == *once, "a written card changes when opened and confirmed");
  return 0;
}
