// The builder's input file: any bytes read as cards, the cards saved the
// way the document saves them (a new file renamed over the old) and read
// again.
//
// What must hold for any file:
// - at most 300 cards, each exactly 80 columns, none holding a LF;
// - the cards are the engine's cards of the same bytes, but for the
//   empty lines after the last card, which the builder leaves out;
// - the saved file holds the bytes written and reads back whole, as the
//   same cards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/cardfile.h"
#include "card.h"
#include "check.h"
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
    // After a file read whole the engine finds only empty lines.
    if (first.whole)
      while (std::optional<dg::Card> card = engine.tryRead())
        FUZZ_CHECK(card->bytes().empty(), "a card the builder leaves out");
  }

  const std::string saved = WriteCards(first.cards);
  std::string error;
  FUZZ_CHECK(fw::WriteFileReplacing(scratchFile(), saved, error), "save failed");
  std::string reread;
  FUZZ_CHECK(fw::ReadWholeFile(scratchFile(), reread, error), "saved file cannot be read");
  FUZZ_CHECK(reread == saved, "saved file differs from what was written");

  const CardsRead second = ReadCards(reread);
  FUZZ_CHECK(second.whole, "saved file does not read back whole");
  FUZZ_CHECK(second.cards == first.cards, "saved file reads back other cards");
  return 0;
}
