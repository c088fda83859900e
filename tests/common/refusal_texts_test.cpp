// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/refusal_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Checks the wording of the messages a player sees when a file is refused, by comparing texts
// built from sample arguments with literals written out in full. One table holds whole sentences,
// the other holds the fragments that other messages set after a colon; some sentences take such a
// fragment as an argument, so the joining is tested too. Two tests walk the tables and check the
// shape of the texts as well as their words. The two shapes depend on each other: a fragment
// starts in lower case and has no full stop, because the sentence around it supplies both the
// capital and the stop.
struct Text {
  // What the message function returned when the table was built; the tests read it and do not call
  // the function again.
  std::string made;
  // Typed out as a literal rather than put together from parts, so that a change of a single
  // character in the wording fails the test.
  std::string expected;
};

// Every sentence the player can read about a refused file, word for word.
const std::vector<Text>& Sentences() {
  // A function-local static is built on the first call, so the message functions run inside the
  // test and not during program start-up. The arguments differ within a row wherever possible:
  // DatabaseEndsEarly(5, 3, 10) would read wrongly if two of them were swapped.
  static const std::vector<Text> texts = {
      {FileCannotBeOpened("/p/a.tkt", ENOENT), "The file \"/p/a.tkt\" cannot be opened: no such file or directory."},
      {FileCannotBeRead("/p/a.tkt", EIO), "The file \"/p/a.tkt\" cannot be read: input/output error."},
      {NameIsAFolder("/p/data"), "The name \"/p/data\" is a folder, not a file."},
      {FileCannotBeWritten("/ro/a.tkt", EACCES), "The file \"/ro/a.tkt\" cannot be written: permission denied."},
      {FileIsWriteProtected("/p/a.db6"), "The file \"/p/a.db6\" is write-protected, so Pelmora leaves it as it is."},
      {FileHasOtherNames("/p/a.tkt", 2),
       "The file \"/p/a.tkt\" has 2 names (hard links), so Pelmora leaves it as it is: a new file under one name "
       "would part it from the others."},
      {NotAPlainFile("/dev/sda"), "The name \"/dev/sda\" is not a plain file, so Pelmora does not write it."},
      {FileIsBusy("/p/a.db6"),
       "The file \"/p/a.db6\" is being changed by another program, so it was left as it is. Try again when that "
       "program has finished."},
      {DatabaseChangedOnDisk("/p/data/x.db6"),
       "The database \"/p/data/x.db6\" was changed by another program since it was opened. Replace It ?\n\nYes "
       "writes the drawings shown here over it. No reads it again and adds your change to it."},
      {DatabaseIsAnotherGame("/p/data/x.db6"),
       "The database \"/p/data/x.db6\" now holds another game, so your change was not added to it."},
      {ProgramFolderInUse("/home/me/pelmora", 1234),
       "Pelmora is already running on the folder \"/home/me/pelmora\" (process 1234). One copy at a time can use a "
       "program folder."},
      {DamagedFile(kTicketFileKind, "/p/a.tkt", TicketSizeImpossible(45175)),
       "The file \"/p/a.tkt\" is not a ticket file of Pelmora, or it is damaged: it says its tickets have 45175 "
       "numbers, where 5, 6 or 7 are possible."},
      {DamagedFile(kWheelFileKind, "10n14t.wl5", TicketCountImpossible(40000)),
       "The file \"10n14t.wl5\" is not a wheel file of Pelmora, or it is damaged: it says it holds 40000 tickets, "
       "more than the 32767 Pelmora can hold."},
      {DamagedFile(kDatabaseKind, "lotto.db6", DatabaseEndsEarly(5, 3, 10)),
       "The file \"lotto.db6\" is not a history database of Pelmora, or it is damaged: the file ends on line 5, "
       "after 3 of the 10 drawings its first line counts."},
      {NotWritten("/p/a.tkt", "ticket set", BonusCountWrong(3, 14)),
       "The file \"/p/a.tkt\" was not written: the ticket set is not whole: it has 3 bonus numbers for 14 "
       "tickets."},
      {TextFileNotImported("rows.txt", TextNotANumber(3, "\"abc\"")),
       "The text file \"rows.txt\" cannot be imported: on line 3, \"abc\" is not a whole number."},
      {WheelCannotBeUsed("/p/tables/a.wl6", HoldsNoTickets()),
       "The wheel \"/p/tables/a.wl6\" cannot be used: it holds no tickets."},
      {DatabaseIsFull("lotto.db6", 32767), "The database \"lotto.db6\" is full: it holds 32767 drawings."},
      {DatabaseTooLargeToWrite("lotto.db6", 40000, 32767),
       "The file \"lotto.db6\" was not written: 40000 drawings are more than the 32767 a database holds."},
      {GuaranteeCannotBeChecked("a.wl8", OnlyPick5To7Checked(8)),
       "The guarantee of the wheel \"a.wl8\" cannot be checked: only pick-5, pick-6 and pick-7 wheels are "
       "checked, and this one is pick 8."},
      {SoundFileUnplayable("/p/pelmora.wav", "the samples are not PCM"),
       "The file \"/p/pelmora.wav\" is not a sound file Pelmora can play: the samples are not PCM."},
      {SoundStaysOff("There is no audio output."), "Sound stays off. There is no audio output."},
      {SoundStaysOff(""), "Sound stays off: the sound cannot be played."},
      {GuaranteeCannotBeChecked(GuaranteeTooWide(70, 66, 64)),
       "The guarantee of this wheel cannot be checked: the check would draw from 70 numbers (66 wheeled), more "
       "than the 64 it can go through."},
  };
  // The table lives until the program ends, so the reference stays valid for the caller's loop.
  return texts;
}

// The part after the colon, as each reader puts it into a sentence above.
const std::vector<Text>& Details() {
  static const std::vector<Text> texts = {
      {TooShortForHeader(12), "it is only 12 bytes long, too short even for its header"},
      {ShorterThanItsHeader(200, 325, 14, 6),
       "it is 200 bytes long, but its header needs 325 bytes for 14 tickets of 6 numbers"},
      {ShorterThanItsBonusNumbers(325, 353, 14, 6),
       "it is 325 bytes long, but its header needs 353 bytes for 14 tickets of 6 numbers with their bonus numbers"},
      {WheeledCountImpossible(61, 60), "it says its tickets are made of 61 numbers, where at most 60 are possible"},
      {TicketBonusImpossible(3, 100, 99), "ticket 3 has the bonus number 100, where 1 to 99 are possible"},
      {LongerThanItsHeader(330, 325, 14, 6, false),
       "it is 330 bytes long, but its header gives 325 bytes for 14 tickets of 6 numbers and no bonus numbers"},
      {TicketFileAsWheel(325, 203, 14, 6),
       "it is 325 bytes long, but its header gives 203 bytes for 14 tickets of 6 numbers: it is a ticket file "
       "(*.tkt), not a wheel"},
      {WheelLongerThanItsHeader(210, 203, 14, 6),
       "it is 210 bytes long, but its header gives 203 bytes for 14 tickets of 6 numbers"},
      {TicketNumberImpossible(3, 99, 60), "ticket 3 holds the number 99, where 1 to 60 are possible"},
      {TicketNumberTwice(3, 7), "ticket 3 holds the number 7 twice"},
      {RowPositionImpossible(3, 12, 10), "ticket 3 holds the position 12, where 1 to 10 are possible"},
      {RowPositionTwice(3, 4), "ticket 3 holds the position 4 twice"},
      {FewerRowsThanItsHeader(3, 14), "it holds 3 tickets, fewer than the 14 its header counts"},
      {NotWholeRows(6), "the numbers do not make whole tickets of 6"},
      {GuaranteeImpossible(7, 6, 6), "it promises 7 out of 6 if 6, which no ticket can hold"},
      {TextHoldsNoRows(), "it holds no rows of numbers"},
      {TextHasTooManyRows(40000, 32767), "it holds 40000 rows, more than the 32767 a wheel can hold"},
      {TextHasMoreNumbers(9, 8, 6), "on line 9, there are more numbers than its 8 rows of 6 take (one row per line)"},
      {TextPositionImpossible(3, "12", 10), "on line 3, the number 12 is not a position from 1 to 10"},
      {TextPositionTwice(3, 4, 2), "on line 3, the position 4 appears twice in row 2"},
      {TextEndsEarly(5, 28, 5, 6, 30, 79),
       "the file ends on line 5 after 28 numbers, but its 5 rows of 6 need 30 (one row per line, each of at "
       "most 79 characters)"},
      {DatabaseHeaderUnreadable(),
       "its first line does not hold the name, the pick size, the highest number, the count of drawings and the "
       "bonus flag"},
      {DatabasePickSizeImpossible(8), "its first line says the game draws 8 numbers, where 5, 6 or 7 are possible"},
      {DatabaseHighestImpossible(75, 60), "its first line says the numbers go up to 75, where at most 60 are possible"},
      {DatabaseHighestBelowPickSize(4, 6), "its first line says the numbers go up to 4, fewer than the 6 of a drawing"},
      {DatabaseMoreDrawingsThanCounted(12, 10), "line 12 holds a drawing beyond the 10 its first line counts"},
      {DatabaseBonusFlagImpossible(2), "its first line has the bonus flag 2, where 0 or 1 are possible"},
      {DatabaseCountTooLarge(40000, 32767),
       "its first line counts 40000 drawings, more than the 32767 a database can hold"},
      {DrawingHasOtherCharacter(4), "line 4 holds a character that is not a digit, \"-\", \" \" or \"/\""},
      {DrawingDigitCount(4, 16, 18), "line 4 holds 16 digits, where a drawing has 18"},
      {DrawingMonthImpossible(4, 13), "line 4 gives the month 13, where 1 to 12 are possible"},
      {DrawingDayImpossible(4, 32), "line 4 gives the day 32, where 1 to 31 are possible"},
      {DrawingNumberImpossible(4, 0, 49), "line 4 gives the number 0, where 1 to 49 are possible"},
      {DrawingNumberTwice(4, 3), "line 4 gives the number 3 twice"},
      {DrawingBonusImpossible(4, 52, 49),
       "line 4 gives the bonus 52, where 1 to 49 are possible (00 when it is not known)"},
  };
  return texts;
}

// The shape checks are not made redundant by the comparison. A new row whose expected text was
// copied from a badly formed message would pass the comparison and still fail on its capital or
// its full stop.
TEST(RefusalTexts, SentencesNameTheFileAndReadAsOneSentence) {
  for (const Text& t : Sentences()) {
    // An EXPECT lets the loop go on, so one run reports all the sentences that differ.
    EXPECT_EQ(t.made, t.expected);
    // front() and back() on an empty string are undefined behaviour, so an empty message has to
    // end the test here.
    ASSERT_FALSE(t.made.empty());
    // The cast is needed because isupper accepts just the values of unsigned char and EOF, while a
    // plain char may be negative for a byte outside ASCII. The text is streamed out because the
    // failed condition alone would not tell which row it came from.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(t.made.front()))) << t.made;
    EXPECT_EQ(t.made.back(), '.') << t.made;
    // Catches a stop added to a text that already has one: SoundStaysOff("There is no audio
    // output.") has to end in a single stop. The search covers the whole sentence, so a sample
    // path with ".." in it would fail as well.
    EXPECT_EQ(t.made.find(".."), std::string::npos) << t.made;
  }
}

// A fragment is checked alone here, while the sentence table shows a few of them in place.
// TicketSizeImpossible(45175), for example, ends in "possible" there and the sentence closes it
// with the stop.
TEST(RefusalTexts, DetailsFitAfterTheColonOfASentence) {
  for (const Text& t : Details()) {
    EXPECT_EQ(t.made, t.expected);
    // As with the sentences, the first and last characters may be read only once the text is known
    // not to be empty.
    ASSERT_FALSE(t.made.empty());
    // The fragment continues a sentence after a colon, so a capital here would appear in the
    // middle of that sentence.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(t.made.front()))) << t.made;
    // Looks at the last character alone, so a dot inside is allowed, as in "(*.tkt)". A stop at
    // the end would come out doubled once the sentence adds its own.
    EXPECT_NE(t.made.back(), '.') << t.made;
  }
}

}  // namespace
}  // namespace pelmora
