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
// - an edited card whose fields are set to those of another line, as a
//   new card holds them, reads back as those values. The editors that
//   take the card as it was (title, location, span and bent cards) get
//   every field set. The others keep the card through the kept-card step
//   with their field list (curve, profile, grade, crown, superelevation,
//   longitudinal line and T cards), and get the fields the input chooses,
//   a field's text counting as changed when the text its dialog shows
//   differs: each field set reads back, by the engine's rules, as the
//   value confirmed, and each field left alone keeps the card's text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The editors that keep a card through the kept-card step
// (cards::RunAndKeep): the dialog opens with the fields of the card, the
// edited card is the card as it was but for what the user changed.
struct Kept {
  // The card the editor opened on a card of form's form writes from the
  // fields of the line values (what the dialog's members hold once parsed
  // from it); nothing when no editor opens for that form.
  std::optional<CardLine> (*write)(std::string_view form, std::string_view values);
  // The editor's field list, by form.
  const std::vector<cards::CardField>& (*fields)(std::string_view form);
  // False for an edited card no dialog opens on.
  bool (*opens)(std::string_view card);
};

template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&),
          const std::vector<cards::CardField>& List>
constexpr Kept kKeptForm = {
    [](std::string_view, std::string_view values) -> std::optional<CardLine> { return Format(Parse(values)); },
    [](std::string_view) -> const std::vector<cards::CardField>& { return List; },
    [](std::string_view) { return true; }};

const std::vector<cards::CardField> kNoFields;

// An edited level crown opens no dialog (there is nothing on it to edit);
// a new one is written as it is.
constexpr Kept kCrown = {
    [](std::string_view form, std::string_view values) -> std::optional<CardLine> {
      switch (Card5FormOfLine(form)) {
        case kCard5Parabolic: return FormatCard5Par(ParseCard5Par(values));
        case kCard5Lanes: return FormatCard5Lanes(ParseCard5Lanes(values));
        case kCard5Level: break;
      }
      return FormatCard5Level();
    },
    [](std::string_view form) -> const std::vector<cards::CardField>& {
      switch (Card5FormOfLine(form)) {
        case kCard5Parabolic: return kCard5ParFields;
        case kCard5Lanes: return kCard5LaneFields;
        case kCard5Level: break;
      }
      return kNoFields;
    },
    [](std::string_view card) { return Card5FormOfLine(card) != kCard5Level; }};

// The values as a card of form's form: with its form words in columns
// col..col+width-1, by which the fields are parsed.
CardLine withFormWords(std::string_view values, std::string_view form, int col, int width) {
  CardLine line(values);
  WriteText(line, col, width, FieldText(form, col, width));
  return line;
}

// The kind is the form's type word.
constexpr Kept kLine7 = {
    [](std::string_view form, std::string_view values) -> std::optional<CardLine> {
      return FormatCard7(ParseCard7(form).first, ParseCard7(withFormWords(values, form, 4, 3)).second);
    },
    [](std::string_view) -> const std::vector<cards::CardField>& { return kCard7Fields; },
    [](std::string_view) { return true; }};

// An unknown LINE word opens no editor, nor, on a card being edited, a
// CODE word the LINE word does not take. Written as by the dialog opened
// on a card: a new card differs only where a bent is left unchosen, which
// it writes as Bent B.
constexpr Kept kTransverse = {
    [](std::string_view form, std::string_view values) -> std::optional<CardLine> {
      const int kind = ParseTCard(form).first;
      if (kind < 0) return std::nullopt;
      return FormatEditedTCard(kind, ParseTCard(withFormWords(values, form, 4, 8)).second);
    },
    [](std::string_view) -> const std::vector<cards::CardField>& { return kTCardFields; },
    [](std::string_view card) { return TCardPairKnown(ReadText(card, 4, 4), ReadText(card, 8, 4)); }};

bool NeverRetyped(const cards::CardField&) { return false; }

// A new card (card empty) with the fields of line, or the edited card
// confirmed with every field left as shown.
std::optional<CardLine> confirmKept(const Kept& k, std::string_view line, std::string_view card) {
  if (card.empty()) return k.write(line, line);
  if (!k.opens(card)) return std::nullopt;
  const std::optional<CardLine> unchanged = k.write(card, card);
  if (!unchanged) return std::nullopt;
  return cards::KeepEditedCard(card, *unchanged, *unchanged, k.fields(card), NeverRetyped);
}

// The editors that take the card as it was (empty for a new card).
template <class Fields, Fields (*Parse)(std::string_view), CardLine (*Format)(const Fields&, std::string_view)>
std::optional<CardLine> edited(std::string_view line, std::string_view card, unsigned) {
  return Format(Parse(card.empty() ? line : card), card);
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

// The text the dialog shows for a field of a line, and what the engine
// reads from it: the columns where the engine refuses them, else the value
// (a packed angle's parts). Two lines whose field shows the same text hold
// the same value: a user who types the one over the other changes no text.
std::string shownText(std::string_view line, const cards::CardField& f) {
  if (std::optional<std::string> instead = cards::ShownInstead(line, f)) return "text " + *instead;
  std::optional<double> v;
  std::optional<cards::SignedAngle> angle;
  switch (f.read) {
    case cards::FieldRead::Columns: return FieldText(line, f.col, f.width);
    case cards::FieldRead::Number: v = EngineNumber(line, f.col, f.width, f.decimals); break;
    case cards::FieldRead::WholeNumber: v = EngineNumber(line, f.col, f.width, 0); break;
    case cards::FieldRead::Integer:
      if (std::optional<int> i = EngineInteger(line, f.col, f.width)) v = *i;
      break;
    case cards::FieldRead::BentAngle: angle = cards::ReadBentAngle(line, f.col); break;
    case cards::FieldRead::TAngle: angle = cards::ReadTAngle(line, f.col); break;
  }
  if (angle)
    return (angle->negative ? "-" : "") + fw::FormatInteger(angle->deg) + " " + fw::FormatInteger(angle->min) + " " +
           fw::FormatDouble(angle->sec);
  if (v) return fw::FormatDouble(*v);
  return "text " + Unpadded(FieldText(line, f.col, f.width));
}

// Which fields of an edited card the user sets to the values of another
// line: bit k for the k-th field of the list (fields sharing columns, shown
// by different forms, go together); the columns of no field (remarks,
// choices, check boxes) with kOtherRest; kRetypeSame also retypes a field
// whose text is the same.
constexpr std::uint32_t kFieldBits = 0xfff, kOtherRest = 1u << 12, kRetypeSame = 1u << 13;

bool hasControl(const cards::CardField& f) {
  return std::any_of(f.ids.begin(), f.ids.end(), [](int id) { return id != 0; });
}

bool chosen(const std::vector<cards::CardField>& fields, const cards::CardField& f, std::uint32_t mask) {
  if (!hasControl(f)) return false;
  std::size_t k = 0;
  while (fields[k].col != f.col) ++k;
  return (mask >> (k % 12)) & 1u;
}

// The kept-card step on an edited card whose chosen fields the user sets
// to those of other (as a new card of the card's form holds them), and
// with kOtherRest its remarks, choices and check boxes: each such field
// reads back, by the engine's rules, as the value confirmed, each field
// left alone keeps the card's text, a field no control shows (a choice's
// word) that the dialog writes otherwise is written whole, and the editor
// reads from the card what the dialog's members held.
void changeKept(const Kept& k, const CardLine& card, std::string_view other, std::uint32_t mask) {
  if (!k.opens(card)) return;
  const std::vector<cards::CardField>& fields = k.fields(card);
  const std::optional<CardLine> fresh = k.write(card, other);
  if (!fresh || holdsRefusedValue(*fresh, other)) return;

  // What the dialog's members hold on OK.
  CardLine members = (mask & kOtherRest) ? *fresh : card;
  for (const cards::CardField& f : fields)
    if (hasControl(f))
      WriteText(members, f.col, f.width, FieldText(chosen(fields, f, mask) ? *fresh : card, f.col, f.width));
  const CardLine unchanged = *k.write(card, card), written = *k.write(card, members);
  const CardLine result = cards::KeepEditedCard(card, unchanged, written, fields, [&](const cards::CardField& f) {
    return chosen(fields, f, mask) && ((mask & kRetypeSame) || shownText(card, f) != shownText(*fresh, f));
  });

  for (const cards::CardField& f : fields) {
    const std::string text = FieldText(result, f.col, f.width);
    if (chosen(fields, f, mask))
      FUZZ_CHECK(shownText(result, f) == shownText(*fresh, f),
                 "a changed field does not read back as the value confirmed");
    else if (!hasControl(f) && FieldText(unchanged, f.col, f.width) != FieldText(written, f.col, f.width))
      FUZZ_CHECK(text == FieldText(written, f.col, f.width), "a changed choice is not written whole");
    else
      FUZZ_CHECK(text == FieldText(card, f.col, f.width), "a field left alone does not keep the card's text");
  }
  FUZZ_CHECK(k.write(card, result) == written, "an edited card does not read back as the values confirmed");
}

// An editor that takes the card as it was has confirm and change, one
// that keeps it through the kept-card step has kept.
struct Form {
  Confirm confirm;
  const Kept* kept;
  char kind;  // column 1 of what the editor writes; 0: any of the title card's
  Change change;
};

// In the order of the first byte's choice (the seed corpus is written so).
const Form kForms[] = {
    {edited<ProblemCardFields, ParseProblemCard, FormatProblemCard>, nullptr, 0,
     changeTo<ProblemCardFields, ParseProblemCard, FormatProblemCard>},
    {edited<Card1Fields, ParseCard1, FormatCard1>, nullptr, '1', changeTo<Card1Fields, ParseCard1, FormatCard1>},
    {nullptr, &kKeptForm<Card2EngFields, ParseCard2Eng, FormatCard2Eng, kCard2EngFields>, '2', nullptr},
    {nullptr, &kKeptForm<Card2MetFields, ParseCard2Met, FormatCard2Met, kCard2MetFields>, '2', nullptr},
    {nullptr, &kKeptForm<Card3Fields, ParseCard3, FormatCard3, kCard3Fields>, '3', nullptr},
    {nullptr, &kKeptForm<Card4Fields, ParseCard4, FormatCard4, kCard4Fields>, '4', nullptr},
    {nullptr, &kCrown, '5', nullptr},
    {nullptr, &kKeptForm<Card6Fields, ParseCard6, FormatCard6, kCard6Fields>, '6', nullptr},
    {nullptr, &kLine7, '7', nullptr},
    {edited<Card8Fields, ParseCard8, FormatCard8>, nullptr, '8', changeTo<Card8Fields, ParseCard8, FormatCard8>},
    {bent<'B'>, nullptr, 'B', changeBentTo<'B'>},
    {bent<'A'>, nullptr, 'A', changeBentTo<'A'>},
    {nullptr, &kTransverse, 'T', nullptr},
};
constexpr std::size_t kFormCount = sizeof kForms / sizeof kForms[0];

constexpr std::string_view kTitleKinds = "*EM";

std::optional<CardLine> confirm(const Form& form, std::string_view line, std::string_view card, unsigned choice) {
  if (form.kept) return confirmKept(*form.kept, line, card);
  return form.confirm(line, card, choice);
}

void checkNewCard(const Form& form, std::string_view line, unsigned choice) {
  const std::optional<CardLine> once = confirm(form, line, {}, choice);
  if (!once) return;
  FUZZ_CHECK(once->size() <= static_cast<std::size_t>(kNewCardLength), "card longer than 81 columns");
  FUZZ_CHECK(!once->empty(), "empty card written");
  if (form.kind != 0) FUZZ_CHECK((*once)[0] == form.kind, "card written with another kind");
  else FUZZ_CHECK(kTitleKinds.find((*once)[0]) != std::string_view::npos, "title card written with another kind");

  if (holdsRefusedValue(*once, line)) return;

  const std::optional<CardLine> twice = confirm(form, *once, {}, choice);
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
  const std::optional<CardLine> confirmed = confirm(form, card, card, 0);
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
  // line end the values the user confirms when editing it, and after a
  // second the fields set to them (two bytes, low first; all by default).
  const Form& form = kForms[data[0] % kFormCount];
  const unsigned choice = data[0] / kFormCount;
  std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1), other;
  if (const std::size_t end = line.find('\n'); end != std::string_view::npos) {
    other = line.substr(end + 1);
    line = line.substr(0, end);
  }
  std::uint32_t mask = kFieldBits | kOtherRest;
  if (const std::size_t end = other.find('\n'); end != std::string_view::npos) {
    const std::string_view bits = other.substr(end + 1);
    mask = (bits.size() > 0 ? static_cast<std::uint8_t>(bits[0]) : 0u) |
           (bits.size() > 1 ? static_cast<std::uint32_t>(static_cast<std::uint8_t>(bits[1])) << 8 : 0u);
    other = other.substr(0, end);
  }
  if (line.size() > 100) line = line.substr(0, 100);
  if (other.size() > 100) other = other.substr(0, 100);

  checkNewCard(form, line, choice);
  const CardLine card = viewCard(form, line);
  checkEditedCard(form, card);
  if (form.change) form.change(card, other);
  if (form.kept) changeKept(*form.kept, card, other, mask);
  return 0;
}
