// Every card form of the builder's card editors, without the dialogs: a
// card line opened in its editor (parsed into the dialog's fields) and
// confirmed unchanged (the fields written back), as the view does when a
// card is added (the fields filled in as the line holds them) or a card
// is double-clicked and OK pressed.
//
// What must hold for any line:
// - a new card is at most 81 columns and carries the form's kind in
//   column 1; unless a value did not fit its columns (the dialog would
//   refuse OK), it is a fixed point: opened and confirmed again it is
//   written byte for byte the same, so its fields parse again as the same
//   values;
// - an edited card (any line the view opens in that editor) confirmed
//   unchanged is the card as it was, padded with blanks to 81 columns,
//   byte for byte: the engine reads from it exactly what it read before;
// - an edited card whose fields are all set to those of another line, as
//   a new card holds them, reads back as those values (for the editors
//   that take the card as it was: title, location, span and bent cards).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "editors/alignment/card1.h"
#include "editors/alignment/card2eng.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card3.h"
#include "editors/alignment/card4.h"
#include "editors/cardrules.h"
#include "editors/crown/card5.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/lines/card7.h"
#include "editors/problem/comment.h"
#include "editors/span/card8.h"
#include "editors/span/cardb.h"
#include "editors/transverse/cardt.h"
#include "framework/numtext.h"

namespace {

// The card written when the editor is confirmed: a new card (card empty)
// with the fields of line, or the edited card from its own fields. choice:
// the chooser's pick where a new card's form is not told by its columns.
// Nothing when no editor opens.
using Confirm = std::optional<CardLine> (*)(std::string_view line, std::string_view card, unsigned choice);

// The editors that keep a card by its fields: on a new card the fields as
// written, on an edited card the card as it was but for the columns that
// the fields as the dialog leaves them write otherwise than the card's own
// values (cards::RunAndKeep). Confirmed unchanged, both are written alike.
CardLine keep(std::string_view card, const CardLine& written) {
  if (card.empty()) return written;
  return cards::KeepUnchangedFields(card, written, written, {});
}

template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&)>
std::optional<CardLine> kept(std::string_view line, std::string_view card, unsigned) {
  return keep(card, Format(Parse(card.empty() ? line : card)));
}

// The editors that take the card as it was (empty for a new card).
template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&, std::string_view)>
std::optional<CardLine> edited(std::string_view line, std::string_view card, unsigned) {
  return Format(Parse(card.empty() ? line : card), card);
}

// An edited level crown opens no dialog (there is nothing on it to edit).
std::optional<CardLine> crown(std::string_view line, std::string_view card, unsigned) {
  if (!card.empty()) line = card;
  switch (Card5FormOfLine(line)) {
    case kCard5Parabolic: return keep(card, FormatCard5Par(ParseCard5Par(line)));
    case kCard5Lanes: return keep(card, FormatCard5Lanes(ParseCard5Lanes(line)));
    case kCard5Level: break;
  }
  if (!card.empty()) return std::nullopt;
  return FormatCard5Level();
}

std::optional<CardLine> line7(std::string_view line, std::string_view card, unsigned) {
  auto [kind, fields] = ParseCard7(card.empty() ? line : card);
  return keep(card, FormatCard7(kind, fields));
}

// A card of a type no bent dialog offers opens none; a new card takes
// the chooser's type when its columns tell none.
template <char Kind>
std::optional<CardLine> bent(std::string_view line, std::string_view card, unsigned choice) {
  std::optional<BentType> type = BentTypeOfLine(card.empty() ? line : card, Kind);
  if (!type) {
    if (!card.empty()) return std::nullopt;
    type = static_cast<BentType>(choice % 4);
  }
  return FormatBentCard(Kind, *type, ParseBentCard(card.empty() ? line : card, Kind, *type), card);
}

// An unknown LINE word opens no editor, nor, on a card being edited, a
// CODE word the LINE word does not take.
std::optional<CardLine> transverse(std::string_view line, std::string_view card, unsigned) {
  if (!card.empty() && !TCardPairKnown(ReadText(card, 4, 4), ReadText(card, 8, 4))) return std::nullopt;
  auto [kind, fields] = ParseTCard(card.empty() ? line : card);
  if (kind < 0) return std::nullopt;
  if (!card.empty()) fields.lineNumber = fw::LeadingInt(ReadText(card, 2, 2));
  return keep(card, FormatTCard(kind, fields));
}

// A value the card cannot hold is written as '*' (the dialog's range
// checks would have refused OK).
bool holdsRefusedValue(const CardLine& written, std::string_view line) {
  for (std::size_t i = 0; i < written.size(); ++i)
    if (written[i] == '*' && (i >= line.size() || line[i] != '*')) return true;
  return false;
}

// An edited card whose fields the user sets to the values of other (as
// a new card would hold them): what the engine reads from the card
// written is those values, whichever fields changed.
using Change = void (*)(std::string_view card, std::string_view other);

template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&, std::string_view)>
void changeTo(std::string_view card, std::string_view other) {
  const CardLine fresh = Format(Parse(other), {});
  if (holdsRefusedValue(fresh, other)) return;
  const Fields values = Parse(fresh);
  FUZZ_CHECK(Format(Parse(Format(values, card)), {}) == Format(values, {}),
             "an edited card does not read back as the values confirmed");
}

template <char Kind>
void changeBentTo(std::string_view card, std::string_view other) {
  const std::optional<BentType> type = BentTypeOfLine(card, Kind);
  if (!type) return;
  const CardLine fresh = FormatBentCard(Kind, *type, ParseBentCard(other, Kind, *type));
  if (holdsRefusedValue(fresh, other)) return;
  const BentFields values = ParseBentCard(fresh, Kind, *type);
  const CardLine edited = FormatBentCard(Kind, *type, values, card);
  FUZZ_CHECK(FormatBentCard(Kind, *type, ParseBentCard(edited, Kind, *type)) == FormatBentCard(Kind, *type, values),
             "an edited bent card does not read back as the values confirmed");
}

struct Form {
  Confirm confirm;
  char kind;      // column 1 of what the editor writes; 0: any of the title card's
  Change change;  // for the editors that take the card as it was
};

// In the order of the first byte's choice (the seed corpus is written so).
const Form kForms[] = {
    {edited<ProblemCardFields, ParseProblemCard, FormatProblemCard>, 0,
     changeTo<ProblemCardFields, ParseProblemCard, FormatProblemCard>},
    {edited<Card1Fields, ParseCard1, FormatCard1>, '1', changeTo<Card1Fields, ParseCard1, FormatCard1>},
    {kept<Card2EngFields, ParseCard2Eng, FormatCard2Eng>, '2', nullptr},
    {kept<Card2MetFields, ParseCard2Met, FormatCard2Met>, '2', nullptr},
    {kept<Card3Fields, ParseCard3, FormatCard3>, '3', nullptr},
    {kept<Card4Fields, ParseCard4, FormatCard4>, '4', nullptr},
    {crown, '5', nullptr},
    {kept<Card6Fields, ParseCard6, FormatCard6>, '6', nullptr},
    {line7, '7', nullptr},
    {edited<Card8Fields, ParseCard8, FormatCard8>, '8', changeTo<Card8Fields, ParseCard8, FormatCard8>},
    {bent<'B'>, 'B', changeBentTo<'B'>},
    {bent<'A'>, 'A', changeBentTo<'A'>},
    {transverse, 'T', nullptr},
};
constexpr std::size_t kFormCount = sizeof kForms / sizeof kForms[0];

constexpr std::string_view kTitleKinds = "*EM";

void checkNewCard(const Form& form, std::string_view line, unsigned choice) {
  const std::optional<CardLine> once = form.confirm(line, {}, choice);
  if (!once) return;
  FUZZ_CHECK(once->size() <= static_cast<std::size_t>(kNewCardLength), "card longer than 81 columns");
  FUZZ_CHECK(!once->empty(), "empty card written");
  if (form.kind != 0) FUZZ_CHECK((*once)[0] == form.kind, "card written with another kind");
  else FUZZ_CHECK(kTitleKinds.find((*once)[0]) != std::string_view::npos, "title card written with another kind");

  if (holdsRefusedValue(*once, line)) return;

  const std::optional<CardLine> twice = form.confirm(*once, {}, choice);
  FUZZ_CHECK(twice.has_value(), "a written card opens no editor");
  FUZZ_CHECK(*twice == *once, "a written card changes when opened and confirmed");
}

// The card as the view holds it (at most 81 columns), with the column 1
// by which the view opens this editor for it.
CardLine viewCard(const Form& form, std::string_view line) {
  CardLine card(line.substr(0, std::min<std::size_t>(line.size(), kNewCardLength)));
  if (card.empty()) card = " ";
  if (form.kind != 0) card[0] = form.kind;
  else if (kTitleKinds.find(card[0]) == std::string_view::npos) card[0] = '*';
  return card;
}

void checkEditedCard(const Form& form, const CardLine& card) {
  const std::optional<CardLine> confirmed = form.confirm(card, card, 0);
  if (!confirmed) return;
  CardLine padded = card;
  padded.resize(kNewCardLength, ' ');
  FUZZ_CHECK(*confirmed == padded, "an edited card confirmed unchanged is not the card as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the form (and, past the forms, the chooser's
  // pick); the rest is the card line, one line of a file, and after a
  // line end the values the user confirms when editing it.
  const Form& form = kForms[data[0] % kFormCount];
  const unsigned choice = data[0] / kFormCount;
  std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1), other;
  if (const std::size_t end = line.find('\n'); end != std::string_view::npos) {
    other = line.substr(end + 1);
    line = line.substr(0, end);
  }
  if (line.size() > 100) line = line.substr(0, 100);
  if (other.size() > 100) other = other.substr(0, 100);

  checkNewCard(form, line, choice);
  const CardLine card = viewCard(form, line);
  checkEditedCard(form, card);
  if (form.change) form.change(card, other);
  return 0;
}
