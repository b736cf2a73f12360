/*
 * Writes bytes to path in three steps: a check that an existing path is a regular file, a turn on
 * the file taken without waiting, then an output file written and committed; the first step that
 * fails sets error.
 */
#include "shell/deckwrite.h"

#include <sys/stat.h>

#include "filewrite/file_turn.h"
#include "filewrite/output_file.h"
#include "framework/fileio.h"

DeckWrite WriteDeck(const std::string& path, std::string_view bytes) {
  DeckWrite w;
  // What Open refuses is not saved over either: told by its kind.
  struct stat st {};
  // A stat that fails, as for a file not yet there, lets the write go on.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    w.error = fw::NotRegularReason(st.st_mode);
    return w;
  }
  dg::FileTurn turn;
  if (const dg::Outcome taken = dg::takeTurn(path, {.plainFilesOnly = true, .beforeWait = nullptr}, turn); !taken) {
    w.error = taken.what == dg::Outcome::HeldByReader   ? kDeckBeingRead
              : taken.what == dg::Outcome::HeldByWriter ? kDeckHeld
                                                        : taken.reason();
    return w;
  }
  dg::OutputFile file(turn);
  if (const dg::Outcome begun = file.begin(); !begun) {
    w.error = begun.reason();
    return w;
  }
  const auto size = static_cast<std::streamsize>(bytes.size());
  // A short write is passed to commit as incomplete.
  const bool complete = file.buffer().sputn(bytes.data(), size) == size;
  const dg::Outcome done = file.commit(complete);
  w.written = static_cast<bool>(done);
  if (!done) {
    w.error = done.reason();
    w.cutOff = file.cutOff();
  }
  return w;
}
