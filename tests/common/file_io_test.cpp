#include "common/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

TEST(FileIo, AFolderIsNoFile) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  std::string data;
  const Status read = ReadWholeFile(folder.File("sub"), data);
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.reason().find("sub"), std::string::npos);
  EXPECT_FALSE(CanOpenForReading(folder.File("sub")));
}

TEST(FileIo, SavingReplacesWholeOrNotAtAll) {
  testing::TempFolder folder;
  const std::string path = folder.Write("set.tkt", "old");
  ASSERT_TRUE(WriteFileAtomically(path, "new contents").ok());
  EXPECT_EQ(folder.Read("set.tkt"), "new contents");
  // A save into a folder that does not exist fails, names the file and leaves nothing behind.
  const Status failed = WriteFileAtomically(folder.File("missing/set.tkt"), "x");
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.reason().find("missing/set.tkt"), std::string::npos);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(FileIo, SavesANameOfTheLongestLengthTheFolderAllows) {
  testing::TempFolder folder;
  for (const size_t length : {249u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".tkt";
    ASSERT_TRUE(WriteFileAtomically(folder.File(name), "first").ok()) << length;
    ASSERT_TRUE(WriteFileAtomically(folder.File(name), "second").ok()) << length;
    EXPECT_EQ(folder.Read(name), "second");
  }
  // Relative names save beside themselves, and nothing else stays behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2u);
}

TEST(FileIo, JoinPathKeepsFullPaths) {
  EXPECT_EQ(JoinPath("/prog", "tables"), "/prog/tables");
  EXPECT_EQ(JoinPath("/prog/", "a.tkt"), "/prog/a.tkt");
  EXPECT_EQ(JoinPath("/prog", "/home/me/a.tkt"), "/home/me/a.tkt");
  EXPECT_EQ(BaseName("/prog/tables/10n14t.wl5"), "10n14t.wl5");
}

TEST(FileIo, WithExtensionAddsOneOnlyWhereTheNameHasNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"/p/week1", "/p/week1.tkt"},         {"/p/week1.bak", "/p/week1.bak"},
      {"/p/week1.", "/p/week1.tkt"},        {"/p/v1.2/week", "/p/v1.2/week.tkt"},
      {"/p/.hidden", "/p/.hidden.tkt"},     {"week.tkt", "week.tkt"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(WithExtension(path, "tkt"), expected) << path;
}

}  // namespace
}  // namespace pelmora
