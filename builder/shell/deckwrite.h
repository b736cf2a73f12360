// The document's deck written to its file as the engine writes its
// report (filewrite/): into a new file in the same directory, renamed
// over the old one, so a failed write leaves the old file as it was;
// through a symbolic link, the file it names. The old file is written in
// place where a new one could not stand for it (other names, an owner,
// group or ACL the user may not give, a folder that takes no new file); a
// failed write then leaves it cut off.
//
// A Save never waits: a deck that another program holds (a reader, or
// another writer) is not written, and the reason says which. A read lock
// does not tell whose it is: the engine making its report, a backup, any
// user who may read the deck.
#pragma once

#include <string>
#include <string_view>

struct DeckWrite {
  bool written = false;
  bool cutOff = false;  // written in place, and not every byte reached it
  std::string error;    // why it was not written
};

DeckWrite WriteDeck(const std::string& path, std::string_view bytes);

// The reasons a deck that another program holds is not written.
inline constexpr const char* kDeckBeingRead =
    "Another program is reading this file (the engine making its report, for example). It can be "
    "saved once that program lets go of it.";
inline constexpr const char* kDeckHeld =
    "Another program is writing this file. It can be saved once that program is done with it.";
