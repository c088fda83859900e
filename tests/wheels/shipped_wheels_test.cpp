// Every wheel table shipped with the program keeps the guarantee its header states.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

std::vector<std::filesystem::path> ShippedTables() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/resources/tables")) {
    files.push_back(entry.path());
  }
  return files;
}

TEST(ShippedWheels, EveryTableIsWellFormedAndKeepsItsGuarantee) {
  const auto files = ShippedTables();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    WheelTable wheel;
    ASSERT_TRUE(ReadWheelFile(file.string(), wheel).ok());
    EXPECT_TRUE(CheckWheelRows(wheel).ok());
    // The extension names the pick size, the name N and T.
    const std::string ext = file.extension().string();
    EXPECT_EQ(ext, ".wl" + std::to_string(wheel.header.numbersPerTicket));
    EXPECT_EQ(file.stem().string(), std::to_string(wheel.header.numbersToWheel) + "n" +
                                        std::to_string(wheel.header.ticketCount) + "t");
    EXPECT_LE(wheel.header.description.size(), 24u);

    FakeMessageBox messages;
    messages.defaultYesNo = kAnswerNo;
    FakeClipPlayer sound;
    FakeProcessingDialog processing;
    const VerifyResult result = VerifyGuarantee(wheel, messages, sound, processing);
    EXPECT_TRUE(result.valid);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.summary, "The prize guarantee for this wheeling system is valid !");
  }
}

}  // namespace
}  // namespace pelmora
