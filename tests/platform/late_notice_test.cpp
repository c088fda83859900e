// SPDX-License-Identifier: GPL-3.0-or-later
// The notice of a usually quick computation: nothing for half a second,
// then the notice with Cancel, progress lines at most every 50 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_processing_dialog.h"
#include "platform/processing_dialog.h"

namespace pelmora {
namespace {

TEST(LateNotice, OpensOnlyAfterTheDelayAndPassesCancelOn) {
  FakeProcessingDialog dialog;
  int64_t now = 1000;
  int made = 0;
  auto line = [&made] { return "line " + std::to_string(++made); };
  {
    LateNotice notice(dialog, "Counting.", [&now] { return now; });
    for (now = 1000; now < 1500; now += 100) EXPECT_TRUE(notice.Step(line));
    EXPECT_TRUE(dialog.events.empty()) << "nothing within half a second";
    EXPECT_EQ(made, 0) << "no line is made while nothing shows";
    EXPECT_TRUE(notice.Step(line));  // 1500
    EXPECT_TRUE(notice.opened());
    now += 20;
    EXPECT_TRUE(notice.Step(line));  // too soon for another line
    now += 40;
    EXPECT_TRUE(notice.Step(line));
    EXPECT_EQ(dialog.progress, (std::vector<std::string>{"line 1", "line 2"}));
    dialog.cancelAt = 3;
    now += 50;
    EXPECT_FALSE(notice.Step(line));
    now += 50;
    EXPECT_FALSE(notice.Step(line)) << "Cancel stays pressed";
  }
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"open cancellable:Counting.", "close"}));

  // A computation done in time shows nothing at all.
  FakeProcessingDialog quiet;
  {
    LateNotice notice(quiet, "Counting.", [&now] { return now; });
    EXPECT_TRUE(notice.Step(line));
  }
  EXPECT_TRUE(quiet.events.empty());
}

}  // namespace
}  // namespace pelmora
