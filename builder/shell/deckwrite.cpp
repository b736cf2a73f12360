#include "shell/deckwrite.h"

#include <sys/stat.h>

#include "filewrite/file_turn.h"
#include "filewrite/output_file.h"
#include "framework/fileio.h"

DeckWrite WriteDeck(const std::string& path, std::string_view bytes) {
  DeckWrite w;
  // What Open refuses is not saved over either: told by its kind.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    w.error = fw::NotRegularReason(st.st_mode);
    return w;
  }
  dg::FileTurn turn;
  dg::FileTurn::Options options;
  options.plainFilesOnly = true;
  switch (turn.take(path, options)) {
    case dg::FileTurn::Result::Taken: break;
    case dg::FileTurn::Result::HeldByReader: w.error = kDeckBeingRead; return w;
    case dg::FileTurn::Result::HeldByWriter: w.error = kDeckHeld; return w;
    case dg::FileTurn::Result::Failed: w.error = turn.why(); return w;
  }
  dg::OutputFile file(turn);
  if (!file.begin()) {
    w.error = file.why();
    return w;
  }
  const auto size = static_cast<std::streamsize>(bytes.size());
  const bool complete = file.buffer().sputn(bytes.data(), size) == size;
  w.written = file.commit(complete);
  if (!w.written) {
    w.error = file.why();
    w.cutOff = file.cutOff();
  }
  return w;
}
