#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/book.h"
#include "support/book_file_builder.h"
#include "support/engine_directory.h"
#include "support/file_contents.h"
#include "support/little_endian.h"
#include "support/program_run.h"
#include "support/temp_files.h"

namespace {

constexpr uint64_t KEY_A = 0x0102030405060708;  // start slot 0x05060708 mod 8 = 0
constexpr uint64_t KEY_B = 0xF0E0D0C0B0A09003;  // start slot 3
// A table of the size a learn book starts with, and its file.
constexpr uint32_t TABLE_SLOTS = 16384;
constexpr uint64_t TABLE_FILE_SIZE = BOOK_HEADER_SIZE + BOOK_SLOT_SIZE * TABLE_SLOTS;

std::string damagedMessage(const std::string& path) {
  return "Buch " + path + " ist beschaedigt und wird nicht geladen !\r\n";
}

// Loads `path` into `book` and returns what went to standard error.
std::string loadCapturingStderr(Book& book, const std::string& path) {
  testing::internal::CaptureStderr();
  book.load(path);
  return testing::internal::GetCapturedStderr();
}

// Saves under a limit on the size of files written, then exits with 0 when
// the save reported success and 3 when it reported failure. With
// `killedAtLimit` the write that passes the limit kills the process (SIGXFSZ,
// without a core file), as a crash or a kill would; otherwise that write
// fails part of the way through, as on a full disk.
void saveWithFileSizeLimit(const Book& book, const std::string& path, rlim_t bytes, bool killedAtLimit) {
  std::signal(SIGXFSZ, killedAtLimit ? SIG_DFL : SIG_IGN);
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::_Exit(book.save(path) ? 0 : 3);
}

// The files in the directory other than `kept`.
std::vector<std::string> otherFiles(const TempDirectory& directory, const std::string& kept) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    if (entry.path().filename() != kept) names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string withAnnouncedCount(std::string bytes, uint32_t slotCount) {
  putLittleEndian(bytes, 0, slotCount, 4);
  return bytes;
}

class BookFileTest : public testing::Test {
 protected:
  std::string write(const std::string& content) { return directory.write("orvane.book", content); }

  TempDirectory directory;
  Book book;
};

TEST_F(BookFileTest, DecodesEverySlotLittleEndian) {
  std::string bytes = BookFileBuilder(8).at(0, KEY_A, 0x0A0B0C0D, -2).at(3, KEY_B, 7, 0x11223344).bytes();
  ASSERT_EQ(bytes.size(), 4u + 8 * 16);
  ASSERT_EQ(bytes.substr(0, 12), std::string("\x08\0\0\0\x08\x07\x06\x05\x04\x03\x02\x01", 12));
  EXPECT_EQ(loadCapturingStderr(book, write(bytes)), "");
  ASSERT_EQ(book.slotCount, 8u);
  EXPECT_EQ(book.used, 2u);
  const BookEntry* a = book.find(KEY_A);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, &book.entries[0]);
  EXPECT_EQ(a->whitePoints, 0x0A0B0C0Du);
  EXPECT_EQ(a->blackPoints, -2);
  const BookEntry* b = book.find(KEY_B);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b, &book.entries[3]);
  EXPECT_EQ(b->whitePoints, 7u);
  EXPECT_EQ(b->blackPoints, 0x11223344);
  for (uint32_t i : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(book.entries[i].key, 0u) << i;
}

TEST_F(BookFileTest, ReadsOnlyTheAnnouncedSlots) {
  // A table of no slots, and a table followed by bytes that are no slot.
  EXPECT_EQ(loadCapturingStderr(book, write(BookFileBuilder(0).bytes())), "");
  EXPECT_EQ(book.slotCount, 0u);
  EXPECT_EQ(book.used, 0u);
  EXPECT_EQ(book.find(KEY_A), nullptr);

  std::string bytes = BookFileBuilder(4).at(0, KEY_A, 1, 2).bytes() + std::string(20, '\x7F');
  EXPECT_EQ(loadCapturingStderr(book, write(bytes)), "");
  EXPECT_EQ(book.slotCount, 4u);
  EXPECT_EQ(book.used, 1u);
  EXPECT_NE(book.find(KEY_A), nullptr);
}

TEST_F(BookFileTest, DamagedFilesAreRejectedWholeWithOneLine) {
  std::string fourSlots = BookFileBuilder(4).at(0, KEY_A, 1, 2).at(3, KEY_B, 3, 4).bytes();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"0 bytes", ""},
      {"3 bytes", std::string("\x01\0\0", 3)},
      {"20 bytes announcing 2 slots", withAnnouncedCount(std::string(20, '\x01'), 2)},
      {"20 bytes announcing 3 slots", withAnnouncedCount(std::string(20, '\x01'), 3)},
      {"one slot short", fourSlots.substr(0, fourSlots.size() - 16)},
      {"one byte short", fourSlots.substr(0, fourSlots.size() - 1)},
      {"0xFFFFFFFF slots", withAnnouncedCount(fourSlots, 0xFFFFFFFF)},
      // 16 * 0x10000001 wraps to 16 in 32 bits, which the file would hold.
      {"a count whose size wraps in 32 bits", withAnnouncedCount(fourSlots, 0x10000001)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Book fresh;
    std::string path = write(c.bytes);
    EXPECT_EQ(loadCapturingStderr(fresh, path), damagedMessage(path));
    EXPECT_EQ(fresh.slotCount, 0u);
    EXPECT_EQ(fresh.used, 0u);
    EXPECT_EQ(fresh.entries, nullptr);
    EXPECT_EQ(fresh.find(KEY_A), nullptr);
  }
}

TEST_F(BookFileTest, ADirectoryIsRejectedWithOneLine) {
  EXPECT_EQ(loadCapturingStderr(book, directory.path()), damagedMessage(directory.path()));
  EXPECT_EQ(book.slotCount, 0u);
}

TEST_F(BookFileTest, ADamagedFileKeepsTheBookLoadedBefore) {
  ASSERT_EQ(loadCapturingStderr(book, write(BookFileBuilder(4).at(0, KEY_A, 5, 6).bytes())), "");
  std::string path = directory.write("short.book", withAnnouncedCount(BookFileBuilder(4).bytes(), 5));
  EXPECT_EQ(loadCapturingStderr(book, path), damagedMessage(path));
  EXPECT_EQ(book.slotCount, 4u);
  EXPECT_EQ(book.used, 1u);
  const BookEntry* entry = book.find(KEY_A);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->whitePoints, 5u);
}

TEST_F(BookFileTest, AMissingFileIsSilentAndEmptiesTheBook) {
  EXPECT_EQ(loadCapturingStderr(book, directory.path() + "/missing.book"), "");
  EXPECT_EQ(book.slotCount, 0u);
  EXPECT_EQ(book.entries, nullptr);

  ASSERT_EQ(loadCapturingStderr(book, write(BookFileBuilder(4).at(0, KEY_A, 5, 6).bytes())), "");
  EXPECT_EQ(loadCapturingStderr(book, directory.path() + "/missing.book"), "");
  EXPECT_EQ(book.used, 0u);
  EXPECT_EQ(book.find(KEY_A), nullptr);
  // The table keeps its size with every slot cleared.
  ASSERT_EQ(book.slotCount, 4u);
  for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(book.entries[i].key, 0u);
}

TEST_F(BookFileTest, ALoadReplacesTheBookLoadedBefore) {
  ASSERT_EQ(loadCapturingStderr(book, write(BookFileBuilder(4).at(0, KEY_A, 5, 6).bytes())), "");
  ASSERT_EQ(loadCapturingStderr(book, write(BookFileBuilder(8).add(KEY_B, 1, 1).bytes())), "");
  EXPECT_EQ(book.slotCount, 8u);
  EXPECT_EQ(book.used, 1u);
  EXPECT_EQ(book.find(KEY_A), nullptr);
  EXPECT_NE(book.find(KEY_B), nullptr);
}

// A sparse file long enough for 2^32 - 1 slots whose table (64 GiB) cannot
// be allocated unless the machine has that much memory or overcommits
// without limit.
TEST_F(BookFileTest, ATableThatCannotBeAllocatedIsRejectedWithOneLine) {
  constexpr uint32_t SLOTS = 0xFFFFFFFF;
  constexpr uint64_t TABLE_BYTES = uint64_t(SLOTS) * 16;
  std::ifstream overcommitSetting("/proc/sys/vm/overcommit_memory");
  int overcommit = -1;
  overcommitSetting >> overcommit;
  struct sysinfo memory;
  if (sysinfo(&memory) != 0) GTEST_SKIP() << "memory size unknown";
  uint64_t memoryBytes = (uint64_t(memory.totalram) + memory.totalswap) * memory.mem_unit;
  if (overcommit == 1 || memoryBytes >= TABLE_BYTES / 2) GTEST_SKIP() << "this machine could hand out the table";

  ASSERT_EQ(loadCapturingStderr(book, write(BookFileBuilder(4).at(0, KEY_A, 5, 6).bytes())), "");
  std::string path = directory.write("huge.book", withAnnouncedCount(std::string(4, '\0'), SLOTS));
  std::error_code error;
  std::filesystem::resize_file(path, 4 + TABLE_BYTES, error);
  if (error) GTEST_SKIP() << "no sparse file: " << error.message();
  // Under AddressSanitizer its own line on the refused allocation comes first.
  std::string message = loadCapturingStderr(book, path);
  EXPECT_TRUE(message.ends_with(damagedMessage(path))) << message;
  EXPECT_EQ(book.slotCount, 4u);
  EXPECT_NE(book.find(KEY_A), nullptr);
}

TEST(BookSave, SavedBooksHaveTheFileLayout) {
  TempDirectory directory;
  BookFileBuilder builder(4);
  builder.at(0, 0x0102030405060708ull, 7, -1).at(3, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFu, 12);
  Book book;
  book.load(directory.write("original", builder.bytes()));
  std::string copy = directory.path() + "/copy";
  ASSERT_TRUE(book.save(copy));
  EXPECT_EQ(readWholeFile(copy), builder.bytes());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2) << "no file left behind";
}

TEST(BookSave, ASaveThatCannotReplaceItsTargetFailsAndLeavesNothingBehind) {
  TempDirectory directory;
  std::string target = directory.path() + "/learn.book";
  std::filesystem::create_directory(target);
  Book book;
  book.load(directory.write("original", BookFileBuilder(4).bytes()));
  EXPECT_FALSE(book.save(target));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2);
}

// The file size limit makes a write fail part of the way through, as a full
// disk would; it is set in a child process.
TEST(BookSave, AFailedWriteKeepsTheOldFile) {
  TempDirectory directory;
  std::string target = directory.write("learn.book", "the old statistics");
  Book book;
  book.entries.reset(new BookEntry[TABLE_SLOTS]());
  book.slotCount = TABLE_SLOTS;
  EXPECT_EXIT(saveWithFileSizeLimit(book, target, TABLE_FILE_SIZE / 2, false), testing::ExitedWithCode(3), "");
  EXPECT_EQ(readWholeFile(target), "the old statistics");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);
}

// A process killed half way through the write never got to the rename: the
// old file is whole, and the half-written new file is all that is left over.
TEST(BookSave, AProcessKilledDuringTheWriteKeepsTheOldFile) {
  TempDirectory directory;
  std::string target = directory.write("learn.book", "the old statistics");
  Book book;
  book.entries.reset(new BookEntry[TABLE_SLOTS]());
  book.slotCount = TABLE_SLOTS;
  EXPECT_EXIT(saveWithFileSizeLimit(book, target, TABLE_FILE_SIZE / 2, true), testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(readWholeFile(target), "the old statistics");
  std::vector<std::string> leftOver = otherFiles(directory, "learn.book");
  ASSERT_EQ(leftOver.size(), 1u);
  EXPECT_TRUE(leftOver[0].starts_with("learn.book.") && leftOver[0].ends_with(".tmp")) << leftOver[0];
  EXPECT_EQ(std::filesystem::file_size(directory.path() + "/" + leftOver[0]), TABLE_FILE_SIZE / 2);
}

// The engine learns a game the GUI ends and rewrites the learn book; killed
// during that write, it leaves the learn book it started with.
TEST(BookSave, AnEngineKilledWhileWritingTheLearnBookLeavesTheOldOne) {
  std::string oldBook = BookFileBuilder(TABLE_SLOTS).add(KEY_A, 3, 4).bytes();
  EngineDirectory directory("", {{LEARN_BOOK_FILE, oldBook}});
  // The shell limits the size of the files the engine writes to 64 blocks (of
  // 512 or 1024 bytes, by shell), well below the learn book's 262148 bytes,
  // then becomes the engine.
  std::string limitThenRun = "ulimit -c 0; ulimit -f 64; exec \"$0\" -xboard";
  ProgramResult result = runProgramIn(directory.path(), "/bin/sh", {"-c", limitThenRun, AVX2_PROGRAM},
                                      "xboard\nnew\nforce\ne2e4\nresult 1-0 {White mates}\nquit\n");
  EXPECT_EQ(result.exitStatus, -1) << result.err;
  EXPECT_EQ(readWholeFile(directory.path() + "/" + LEARN_BOOK_FILE), oldBook);
  std::vector<std::string> others = otherFiles(directory, LEARN_BOOK_FILE);
  EXPECT_TRUE(std::any_of(others.begin(), others.end(), [](const std::string& name) { return name.ends_with(".tmp"); }))
      << "the engine was not killed during the write";
}

}  // namespace
