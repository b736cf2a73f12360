// The builder's input file: any bytes read as cards, the cards saved the
// way the document saves them (a new file renamed over the old) and read
// again.
//
// What must hold for any file:
// - at most 300 cards, each exactly 80 columns, none holding a LF;
// - the cards are the engine's cards of the same bytes; read whole, the
//   engine reads no line after them, but for empty lines after a last
//   card that ends its run (EndsTheRun, by the engine's own rule of where
//   a run ends), which the builder leaves out, and the engine's whole run
//   of the file is then the same as of the cards alone; not read whole,
//   the line the reading stopped at is one the engine reads, past the
//   cards;
// - read in pieces, as the document reads a file, and stopping where the
//   reader says it needs no more, the same cards and the same flags ("read
//   whole" and where it stopped, text cut past column 80) as read at once:
//   one byte a piece (every place a piece can end), and pieces of sizes
//   drawn from the input itself (empty ones too, and sizes around a line's
//   length), so that each new input splits anew;
// - the saved file holds the bytes written and reads back whole, as the
//   same cards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/cardfile.h"
#include "shell/coordcont.h"
#include "shell/deckwrite.h"
#include "card.h"
#include "check.h"
#include "driver.h"
#include "framework/fileio.h"

namespace {

std::string scratchDir;

void removeScratch() { std::filesystem::remove_all(scratchDir); }

// One scratch file per process, on a memory file system where there is
// one, so that the save's fsync costs little; removed at exit.
const std::string& scratchFile() {
  static const std::string path = [] {
    std::string dir = "/dev/shm/deckgeo-fuzz-XXXXXX";
    if (!::mkdtemp(dir.data())) {
      dir = "/tmp/deckgeo-fuzz-XXXXXX";
      FUZZ_CHECK(::mkdtemp(dir.data()) != nullptr, "no scratch directory");
    }
    scratchDir = dir;
    std::atexit(removeScratch);
    return dir + "/DECK.INP";
  }();
  return path;
}

// The reader fed by pieces whose sizes next() gives, until the bytes end
// or the reader needs no more.
CardsRead readInPieces(std::string_view bytes, const std::function<std::size_t()>& next) {
  CardReader reader;
  while (!bytes.empty()) {
    const std::size_t n = std::min(next(), bytes.size());
    if (!reader.Feed(bytes.substr(0, n))) break;
    bytes.remove_prefix(n);
  }
  return reader.Finish();
}

// Piece sizes from a generator seeded by the input's bytes (FNV-1a, then
// xorshift): a quarter of the pieces 0 to 2 bytes, where a CR and its LF
// fall apart, the rest up to two lines long.
std::function<std::size_t()> piecesOf(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return [h]() mutable {
    h ^= h << 13;
    h ^= h >> 7;
    h ^= h << 17;
    return (h & 3) == 0 ? static_cast<std::size_t>((h >> 2) % 3)
                        : static_cast<std::size_t>((h >> 2) % (2 * (kCardColumns + 2)));
  };
}

// The engine's whole run of a file: how it ended and its report, with a
// fixed date and time.
std::string engineRun(const std::string& bytes) {
  std::istringstream in(bytes);
  std::ostringstream out;
  auto p = std::make_unique<dg::Problem>();
  dg::CardSource cards(in);
  dg::Report rep(out);
  std::ostringstream console;
  const dg::RunResult r =
      dg::runDeck(*p, cards, rep, dg::RunClock{1, 2, 2026, 3, 4}, "DECK.INP", dg::engineSteps(), console);
  return std::to_string(static_cast<int>(r.end)) + " " + std::to_string(r.cardNumber) + "\n" + out.str() +
         console.str();
}

void checkSameRead(const CardsRead& a, const CardsRead& b, const char* what) {
  FUZZ_CHECK(a.cards == b.cards, what);
  FUZZ_CHECK(a.whole == b.whole, what);
  FUZZ_CHECK(a.stop == b.stop && a.stopLine == b.stopLine, what);
  FUZZ_CHECK(a.cutPastColumn80 == b.cutPastColumn80, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CardsRead first = ReadCards(bytes);
  FUZZ_CHECK(first.cards.size() <= static_cast<std::size_t>(kMaxCards), "more cards than the document holds");
  for (const std::string& card : first.cards) {
    FUZZ_CHECK(card.size() == static_cast<std::size_t>(kCardColumns), "card not 80 columns");
    FUZZ_CHECK(card.find('\n') == std::string::npos, "card holds a line end");
  }
  {
    std::istringstream in{std::string(bytes)};
    dg::CardSource engine(in);
    for (std::size_t i = 0; i < first.cards.size(); ++i) {
      std::optional<dg::Card> card = engine.tryRead();
      FUZZ_CHECK(card.has_value(), "a card the engine does not read");
      std::string padded = card->bytes();
      padded.resize(static_cast<std::size_t>(kCardColumns), ' ');
      FUZZ_CHECK(padded == first.cards[i], "a card other than the engine's");
    }
    const std::string* last = first.cards.empty() ? nullptr : &first.cards.back();
    const bool ended =
        last && EndsTheRun(*last, IsContinuationCard(first.cards, static_cast<int>(first.cards.size()) - 1));
    std::size_t lines = first.cards.size();
    while (std::optional<dg::Card> card = engine.tryRead()) {
      ++lines;
      if (first.whole) {
        FUZZ_CHECK(ended, "a line the engine reads after the cards of a file read whole");
        FUZZ_CHECK(card->bytes().empty(), "a card the builder leaves out");
      }
    }
    if (first.whole && lines > first.cards.size())
      FUZZ_CHECK(engineRun(std::string(bytes)) == engineRun(WriteCards(first.cards)),
                 "the empty lines the builder leaves out change the engine's run");
    if (!first.whole) {
      FUZZ_CHECK(first.stopLine > first.cards.size(), "stopped at a line of the cards");
      FUZZ_CHECK(first.stopLine <= lines, "stopped at a line the engine does not read");
    }
  }
  checkSameRead(readInPieces(bytes, [] { return std::size_t{1}; }), first,
                "read a byte at a time, other cards or flag than read at once");
  checkSameRead(readInPieces(bytes, piecesOf(bytes)), first,
                "read in pieces, other cards or flag than read at once");

  const std::string saved = WriteCards(first.cards);
  std::string error;
  FUZZ_CHECK(WriteDeck(scratchFile(), saved).written, "save failed");
  std::string reread;
  FUZZ_CHECK(fw::ReadWholeFile(scratchFile(), reread, error), "saved file cannot be read");
  FUZZ_CHECK(reread == saved, "saved file differs from what was written");

  const CardsRead second = ReadCards(reread);
  FUZZ_CHECK(second.whole, "saved file does not read back whole");
  FUZZ_CHECK(second.cards == first.cards, "saved file reads back other cards");
  return 0;
}
