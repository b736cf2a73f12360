// Saving over an input file: a new file beside it renamed over it, or the
// file written in place where a new one cannot stand for it.
// Reading: regular files only, never waiting on a pipe.
#include "framework/fileio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "held_lock.h"
#include "pipe_releaser.h"
#include "shell/deckwrite.h"

namespace {

namespace fs = std::filesystem;

// The deck write, as the document calls it: true when written.
bool Save(const std::string& path, std::string_view bytes, std::string& error, bool* cutOff = nullptr) {
  const DeckWrite w = WriteDeck(path, bytes);
  error = w.error;
  if (cutOff) *cutOff = w.cutOff;
  return w.written;
}

std::string Slurp(const fs::path& p) {
  std::string bytes, err;
  return fw::ReadWholeFile(p.string(), bytes, err) ? bytes : "<unreadable>";
}

struct TempDir {
  fs::path dir;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "dgnbld-fileio-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

TEST(WriteDeck, ReplacesTheFileAndKeepsItsModes) {
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::path deck = t.dir / "DECK.INP";
  std::string err;
  ASSERT_TRUE(Save(deck.string(), "old\r\n", err)) << err;
  ASSERT_EQ(::chmod(deck.c_str(), 0640), 0);
  ASSERT_TRUE(Save(deck.string(), "new\r\n", err)) << err;
  EXPECT_EQ(Slurp(deck), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(deck.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Nothing but the deck is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.dir), fs::directory_iterator()), 1);
}

TEST(WriteDeck, ThroughALinkWritesTheFileItNames) {
  // A deck opened through a symbolic link: the save reaches the file the
  // link names, and the link stays a link.
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::create_directory(t.dir / "shared");
  fs::path target = t.dir / "shared" / "DECK.INP";
  fs::path link = t.dir / "LINK.INP";
  std::string err;
  ASSERT_TRUE(Save(target.string(), "old\r\n", err)) << err;
  fs::create_symlink(fs::path("shared") / "DECK.INP", link);
  ASSERT_TRUE(Save(link.string(), "new\r\n", err)) << err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(target), "new\r\n");
  EXPECT_EQ(Slurp(link), "new\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(t.dir / "shared"), fs::directory_iterator()), 1);
}

// A save made in a child process, as user nobody where asked (root
// ignores file modes) and with a file-size limit where given.
struct Saved {
  bool ok = false;
  bool cutOff = false;
  std::string error;
  bool asked = true;  // false: the child could not become nobody (error says why)
};

constexpr uid_t kNobody = 65534;

Saved SaveInChild(const fs::path& path, const std::string& bytes, bool asNobody, rlim_t fileLimit = 0) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (asNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      const std::string why = std::string("user nobody (65534) cannot be taken on: ") + std::strerror(errno);
      if (::write(out[1], why.data(), why.size()) < 0) ::_exit(126);
      ::_exit(125);
    }
    if (fileLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit lim{fileLimit, fileLimit};
      if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(126);
    }
    std::string error;
    bool cutOff = false;
    const bool ok = Save(path.string(), bytes, error, &cutOff);
    const std::string said = std::string(ok ? "1" : "0") + (cutOff ? "1" : "0") + error;
    if (::write(out[1], said.data(), said.size()) < 0) ::_exit(126);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  Saved s;
  if (WIFEXITED(st) && WEXITSTATUS(st) == 125) s = {false, false, said, false};
  else if (said.size() >= 2) s = {said[0] == '1', said[1] == '1', said.substr(2), true};
  return s;
}

ino_t Inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(WriteDeck, RespectsWhatStandsAtThePath) {
  // Each case: what stands at the path, how the save must end, and what
  // must hold of the files afterwards.
  const std::string kOld = "old\r\n", kNew = "new\r\n";
  struct Case {
    const char* what;
    bool asNobody;
    std::function<void(const fs::path& dir)> make;
    bool saved;
    const char* error;
    std::function<void(const fs::path& dir)> check;
  };
  auto write = [](const fs::path& p, const std::string& text) {
    std::string err;
    ASSERT_TRUE(Save(p.string(), text, err)) << err;
  };
  const Case cases[] = {
      {"a file the user protected", true,
       [&](const fs::path& d) {
         write(d / "D.INP", kOld);
         ASSERT_EQ(::chmod((d / "D.INP").c_str(), 0444), 0);
         ASSERT_EQ(::chown((d / "D.INP").c_str(), kNobody, kNobody), 0);
       },
       false, "Permission denied",
       [&](const fs::path& d) { EXPECT_EQ(Slurp(d / "D.INP"), kOld); }},
      {"a file with a second name", false,
       [&](const fs::path& d) {
         write(d / "D.INP", kOld);
         fs::create_hard_link(d / "D.INP", d / "other-name.txt");
       },
       true, "",
       [&](const fs::path& d) {
         EXPECT_EQ(Slurp(d / "other-name.txt"), kNew);
         EXPECT_EQ(Inode(d / "other-name.txt"), Inode(d / "D.INP"));
       }},
      {"a dangling link", false,
       [&](const fs::path& d) { fs::create_symlink("made.txt", d / "D.INP"); }, true, "",
       [&](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "D.INP"));
         EXPECT_EQ(Slurp(d / "made.txt"), kNew);
       }},
      {"a pipe", false, [&](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "D.INP").c_str(), 0666), 0); },
       false, "It is a pipe, not a regular file.",
       [&](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "D.INP")); }},
      {"a folder that takes no new file", true,
       [&](const fs::path& d) {
         write(d / "D.INP", kOld);
         ASSERT_EQ(::chmod((d / "D.INP").c_str(), 0666), 0);
         ASSERT_EQ(::chmod(d.c_str(), 0555), 0);
       },
       true, "",
       [&](const fs::path& d) {
         ::chmod(d.c_str(), 0755);
         EXPECT_EQ(Slurp(d / "D.INP"), kNew);
       }},
      {"a group's deck", true,
       [&](const fs::path& d) {
         write(d / "D.INP", kOld);
         ASSERT_EQ(::chown((d / "D.INP").c_str(), 1, kNobody), 0);
         ASSERT_EQ(::chmod((d / "D.INP").c_str(), 0660), 0);
         ASSERT_EQ(::chmod(d.c_str(), 0777), 0);
       },
       true, "",
       [&](const fs::path& d) {
         struct stat st {};
         ASSERT_EQ(::stat((d / "D.INP").c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, 1u);
         EXPECT_EQ(st.st_gid, kNobody);
         EXPECT_EQ(st.st_mode & 07777, 0660u);
         EXPECT_EQ(Slurp(d / "D.INP"), kNew);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && ::geteuid() != 0) continue;  // the user's own files, already bound by modes
    TempDir t;
    ASSERT_FALSE(t.dir.empty());
    ASSERT_EQ(::chmod(t.dir.c_str(), 0755), 0);
    const fs::path d = t.dir / "decks";
    fs::create_directory(d);
    c.make(d);
    const ino_t before = Inode(d / "D.INP");
    const Saved s = SaveInChild(d / "D.INP", kNew, c.asNobody);
    ASSERT_TRUE(s.asked) << s.error;
    EXPECT_EQ(s.ok, c.saved) << s.error;
    EXPECT_EQ(s.error, c.error);
    EXPECT_FALSE(s.cutOff);
    c.check(d);
    // A file that stood there and was saved was written in place.
    if (c.saved && before != 0) {
      EXPECT_EQ(Inode(d / "D.INP"), before);
    }
    ::chmod(d.c_str(), 0755);
  }
}

TEST(WriteDeck, AFailedWriteInPlaceSaysTheFileIsCutOff) {
  // A deck with a second name is written in place; the disk is full after
  // 4 kB. A deck with one name keeps its old cards.
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  const std::string kOld = "old\r\n", big(20000, 'x');
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "second name" : "one name");
    const fs::path deck = t.dir / (linked ? "L.INP" : "S.INP");
    std::string err;
    ASSERT_TRUE(Save(deck.string(), kOld, err)) << err;
    if (linked) fs::create_hard_link(deck, t.dir / "other-name.txt");
    const Saved s = SaveInChild(deck, big, false, 4096);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.cutOff, linked);
    EXPECT_EQ(s.error, "File too large");
    EXPECT_EQ(fs::file_size(deck), linked ? 4096u : kOld.size());
  }
}

TEST(WriteDeck, ADeckAnotherProgramHoldsIsNotWrittenAndNotWaitedFor) {
  // Held by a reader (the engine reads with a read lock, and so may any
  // program), or by another writer: a deck that would be replaced and one
  // written in place (it has a second name) are refused at once, and say
  // why.
  struct Case {
    const char* what;
    short lock;
    bool secondName;
    const char* error;
  } cases[] = {
      {"a reader's", F_RDLCK, false, kDeckBeingRead},
      {"a reader's, second name", F_RDLCK, true, kDeckBeingRead},
      {"another writer's", F_WRLCK, false, kDeckHeld},
      {"another writer's, second name", F_WRLCK, true, kDeckHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir t;
    ASSERT_FALSE(t.dir.empty());
    const fs::path deck = t.dir / "D.INP";
    std::string err;
    ASSERT_TRUE(Save(deck.string(), "old\r\n", err)) << err;
    if (c.secondName) fs::create_hard_link(deck, t.dir / "other-name.txt");
    {
      HeldLock held(deck, c.lock);
      ASSERT_GE(held.fd, 0);
      bool cutOff = true;
      EXPECT_FALSE(Save(deck.string(), "new\r\n", err, &cutOff));
      EXPECT_EQ(err, c.error);
      EXPECT_FALSE(cutOff);
      EXPECT_EQ(Slurp(deck), "old\r\n");
      EXPECT_EQ(std::distance(fs::directory_iterator(t.dir), fs::directory_iterator()), c.secondName ? 2 : 1);
    }
    // Let go: saved.
    ASSERT_TRUE(Save(deck.string(), "new\r\n", err)) << err;
    EXPECT_EQ(Slurp(deck), "new\r\n");
  }
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileAtOnce) {
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::path fifo = t.dir / "PIPE.INP";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {fifo.string(), "It is a pipe, not a regular file."},
      {"/dev/zero", "It is a device, not a regular file."},
      {t.dir.string(), "It is a directory, not a regular file."},
      {(t.dir / "none.INP").string(), "No such file or directory"},
  };
  for (const Case& c : cases) {
    PipeReleaser releaser(fifo.string());
    std::string error, reason;
    int pieces = 0;
    auto count = [&pieces](std::string_view) { return ++pieces < 100; };  // never without end
    EXPECT_FALSE(fw::ReadRegularFile(c.path, count, error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
    EXPECT_EQ(pieces, 0) << c.path;
    EXPECT_FALSE(fw::CanOpenForReading(c.path, &reason)) << c.path;
    // Only what stands there but is no regular file has a reason of its kind.
    EXPECT_EQ(reason, fs::exists(c.path) ? c.reason : "") << c.path;
    EXPECT_FALSE(releaser.released()) << c.path << " waited for a writer";
  }
}

TEST(ReadRegularFile, HandsOverPiecesUntilToldToStop) {
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::path big = t.dir / "BIG.INP";
  std::string bytes(300000, 'x'), err;
  ASSERT_TRUE(Save(big.string(), bytes, err)) << err;
  std::string read;
  int pieces = 0;
  auto first = [&](std::string_view piece) {
    read += piece;
    ++pieces;
    return false;
  };
  EXPECT_TRUE(fw::ReadRegularFile(big.string(), first, err));
  EXPECT_EQ(pieces, 1);
  EXPECT_LT(read.size(), bytes.size());
  EXPECT_EQ(Slurp(big), bytes);
  EXPECT_TRUE(fw::CanOpenForReading(big.string()));
}

// The note of a file read is that of the file opened, through a link
// the file it names; writing it, or a new file in its place, changes it.
TEST(FileNote, OfTheFileReadAndOfEachVersion) {
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::path deck = t.dir / "DECK.INP";
  fs::path link = t.dir / "LINK.INP";
  std::string err;
  ASSERT_TRUE(Save(deck.string(), "EE   1\r\n", err)) << err;
  fs::create_symlink("DECK.INP", link);
  fw::FileNote read;
  auto all = [](std::string_view) { return true; };
  ASSERT_TRUE(fw::ReadRegularFile(link.string(), all, err, &read)) << err;
  struct stat st {};
  ASSERT_EQ(::stat(deck.c_str(), &st), 0);
  EXPECT_TRUE(read.known);
  EXPECT_EQ(read.inode, st.st_ino);
  EXPECT_EQ(read.size, 8);
  EXPECT_EQ(read.modifiedNanoseconds, st.st_mtim.tv_nsec);
  EXPECT_EQ(fw::NoteOfFile(deck.string()), read);
  EXPECT_EQ(fw::NoteOfFile(link.string()), read);
  // The same bytes, written anew: another file.
  ASSERT_TRUE(Save(deck.string(), "EE   1\r\n", err)) << err;
  EXPECT_NE(fw::NoteOfFile(link.string()), read);
  // Nothing there: nothing known.
  fs::remove(deck);
  EXPECT_FALSE(fw::NoteOfFile(link.string()).known);
  EXPECT_FALSE(fw::NoteOfFile((t.dir / "none").string()).known);
}

}  // namespace
