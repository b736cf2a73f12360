// Saving over an input file: a new file beside it renamed over it.
// Reading: regular files only, never waiting on a pipe.
#include "framework/fileio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "pipe_releaser.h"

namespace {

namespace fs = std::filesystem;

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

TEST(WriteFileReplacing, ReplacesTheFileAndKeepsItsModes) {
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::path deck = t.dir / "DECK.INP";
  std::string err;
  ASSERT_TRUE(fw::WriteFileReplacing(deck.string(), "old\r\n", err)) << err;
  ASSERT_EQ(::chmod(deck.c_str(), 0640), 0);
  ASSERT_TRUE(fw::WriteFileReplacing(deck.string(), "new\r\n", err)) << err;
  EXPECT_EQ(Slurp(deck), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(deck.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Nothing but the deck is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.dir), fs::directory_iterator()), 1);
}

TEST(WriteFileReplacing, ThroughALinkWritesTheFileItNames) {
  // A deck opened through a symbolic link: the save reaches the file the
  // link names, and the link stays a link.
  TempDir t;
  ASSERT_FALSE(t.dir.empty());
  fs::create_directory(t.dir / "shared");
  fs::path target = t.dir / "shared" / "DECK.INP";
  fs::path link = t.dir / "LINK.INP";
  std::string err;
  ASSERT_TRUE(fw::WriteFileReplacing(target.string(), "old\r\n", err)) << err;
  fs::create_symlink(fs::path("shared") / "DECK.INP", link);
  ASSERT_TRUE(fw::WriteFileReplacing(link.string(), "new\r\n", err)) << err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(target), "new\r\n");
  EXPECT_EQ(Slurp(link), "new\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(t.dir / "shared"), fs::directory_iterator()), 1);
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
  ASSERT_TRUE(fw::WriteFileReplacing(big.string(), bytes, err)) << err;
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
  ASSERT_TRUE(fw::WriteFileReplacing(deck.string(), "EE   1\r\n", err)) << err;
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
  ASSERT_TRUE(fw::WriteFileReplacing(deck.string(), "EE   1\r\n", err)) << err;
  EXPECT_NE(fw::NoteOfFile(link.string()), read);
  // Nothing there: nothing known.
  fs::remove(deck);
  EXPECT_FALSE(fw::NoteOfFile(link.string()).known);
  EXPECT_FALSE(fw::NoteOfFile((t.dir / "none").string()).known);
}

}  // namespace
