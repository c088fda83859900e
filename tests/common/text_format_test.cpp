// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_format.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(TextFormat, CutToLengthNeverSplitsACharacter) {
  EXPECT_EQ(CutToLength("Florida Lotto", 24), "Florida Lotto");
  EXPECT_EQ(CutToLength("abcdefghijklmnopqrstuvwxyz", 24), "abcdefghijklmnopqrstuvwx");
  // "é" is two bytes; cut in the middle it goes whole.
  const std::string name = std::string(23, 'a') + "\xC3\xA9";
  EXPECT_EQ(CutToLength(name, 24), std::string(23, 'a'));
  EXPECT_EQ(CutToLength(name, 25), name);
}

TEST(TextFormat, TwoDigitsHasALeadingZeroBelowTen) {
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(10), "10");
  EXPECT_EQ(Format("%2d|%-5s|", 9, "ab"), " 9|ab   |");
}

}  // namespace
}  // namespace pelmora
