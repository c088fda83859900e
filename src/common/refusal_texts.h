// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every sentence the player reads when a file is refused, in one place.
//
// A refusal names the file and says in a plain sentence what is wrong,
// starting with a capital and ending with a full stop; the command-line tool
// prints the same sentence. A refusal is made of two parts:
//   - the sentence about the file (DamagedFile, FileCannotBeOpened, ...),
//     made by the reader, which knows the path;
//   - the detail after the colon (the functions further down), made by the
//     decoder, which knows what is wrong. A detail starts with a small
//     letter and has no full stop: "it says its tickets have 4 numbers".
// A new refusal adds its detail here, next to its kin, and to the table of
// texts in tests/common/refusal_texts_test.cpp.
#include <cstddef>
#include <string>

namespace pelmora {

// How each kind of file is named in a refusal.
inline constexpr const char* kTicketFileKind = "ticket file";
inline constexpr const char* kWheelFileKind = "wheel file";
inline constexpr const char* kDatabaseKind = "history database";

// --- Sentences about a file ------------------------------------------------

// "The file "<path>" cannot be opened: no such file or directory."
std::string FileCannotBeOpened(const std::string& path, int err);
// "The file "<path>" cannot be read: <cause>."
std::string FileCannotBeRead(const std::string& path, int err);
// "The name "<path>" is a folder, not a file."
std::string NameIsAFolder(const std::string& path);
// "The file "<path>" cannot be written: permission denied."
std::string FileCannotBeWritten(const std::string& path, int err);
// "The file "<path>" is write-protected, so Pelmora leaves it as it is."
std::string FileIsWriteProtected(const std::string& path);
// "The file "<path>" has 2 names (hard links), so Pelmora leaves it as it is: a
// new file under one name would part it from the others."
std::string FileHasOtherNames(const std::string& path, int names);
// "The name "<path>" is not a plain file, so Pelmora does not write it."
std::string NotAPlainFile(const std::string& path);
// "The file "<path>" is being changed by another program, so it was left as it
// is. Try again when that program has finished."
std::string FileIsBusy(const std::string& path);
// "The database "<path>" was changed by another program since it was opened.
// Replace It ?" with what Yes and No do.
std::string DatabaseChangedOnDisk(const std::string& path);
// "The database "<path>" now holds another game, so your change was not
// added to it."
std::string DatabaseIsAnotherGame(const std::string& path);
// "The ticket file "<path>" was changed by another program since it was
// opened. Replace It ?"
std::string TicketFileChangedOnDisk(const std::string& path);
// "Pelmora is already running on the folder "<folder>" (process 1234). One
// copy at a time can use a program folder."
std::string ProgramFolderInUse(const std::string& folder, long process);
// "The file "<path>" is not a <kind> of Pelmora, or it is damaged: <detail>."
std::string DamagedFile(const char* kind, const std::string& path, const std::string& detail);
// "The file "<path>" was not written: the <what> is not whole: <detail>."
// For a save that would make a file the program refuses when reading it.
std::string NotWritten(const std::string& path, const char* what, const std::string& detail);
// "The text file "<path>" cannot be imported: <detail>."
std::string TextFileNotImported(const std::string& path, const std::string& detail);
// "The wheel "<path>" cannot be used: <detail>."
std::string WheelCannotBeUsed(const std::string& path, const std::string& detail);
// "The database "<name>" is full: it holds 32767 drawings."
std::string DatabaseIsFull(const std::string& name, int most);
// "The file "<path>" was not written: 40000 drawings are more than the 32767 a database holds."
std::string DatabaseTooLargeToWrite(const std::string& path, size_t count, int most);

// "The file "<path>" is not a sound file Pelmora can play: the samples are not PCM."
std::string SoundFileUnplayable(const std::string& path, const char* cause);
// "Sound stays off. <why>" where `why` is the sound device's sentence;
// "Sound stays off: the sound cannot be played." when it gives none.
std::string SoundStaysOff(const std::string& why);

// --- Details about ticket and wheel files ----------------------------------

// "it is only 12 bytes long, too short even for its header"
std::string TooShortForHeader(size_t bytes);
// "it is 200 bytes long, but its header needs 325 bytes for 14 tickets of 6 numbers"
std::string ShorterThanItsHeader(size_t bytes, size_t needed, int tickets, int numbers);
// "... of 6 numbers with their bonus numbers"
std::string ShorterThanItsBonusNumbers(size_t bytes, size_t needed, int tickets, int numbers);
// "it says its tickets have 45175 numbers, where 5, 6 or 7 are possible"
std::string TicketSizeImpossible(int numbers);
// "it says it holds 40000 tickets, more than the 32767 Pelmora can hold"
std::string TicketCountImpossible(int tickets);
// "it says its tickets are made of 61 numbers, where at most 60 are possible"
std::string WheeledCountImpossible(int numbers, int most);
// "it holds no tickets"
std::string HoldsNoTickets();
// "ticket 3 holds the number 99, where 1 to 60 are possible"
std::string TicketNumberImpossible(size_t ticket, int number, int highest);
// "ticket 3 holds the number 7 twice"
std::string TicketNumberTwice(size_t ticket, int number);
// "ticket 3 holds the position 12, where 1 to 10 are possible"
std::string RowPositionImpossible(size_t row, int position, int numbersToWheel);
// "ticket 3 holds the position 4 twice"
std::string RowPositionTwice(size_t row, int position);
// "it holds 3 tickets, fewer than the 14 its header counts"
std::string FewerRowsThanItsHeader(size_t rows, size_t promised);
// "it has 3 bonus numbers for 14 tickets"
std::string BonusCountWrong(size_t bonusNumbers, int tickets);
// "ticket 3 has the bonus number 100, where 1 to 99 are possible"
std::string TicketBonusImpossible(size_t ticket, int bonus, int highest);
// "it is 330 bytes long, but its header gives 325 bytes for 14 tickets of 6
// numbers and no bonus numbers"
std::string LongerThanItsHeader(size_t bytes, size_t expected, int tickets, int numbers, bool bonus);
// "it is 325 bytes long, but its header gives 203 bytes for 14 tickets of 6
// numbers: it is a ticket file (*.tkt), not a wheel"
std::string TicketFileAsWheel(size_t bytes, size_t expected, int tickets, int numbers);
// "it is 210 bytes long, but its header gives 203 bytes for 14 tickets of 6 numbers"
std::string WheelLongerThanItsHeader(size_t bytes, size_t expected, int tickets, int numbers);
// "the numbers do not make whole tickets of 6"
std::string NotWholeRows(int numbers);

// --- Checking a wheel's guarantee --------------------------------------------

// "The guarantee of the wheel "<path>" cannot be checked: <detail>."
std::string GuaranteeCannotBeChecked(const std::string& path, const std::string& detail);
// "The guarantee of this wheel cannot be checked: <detail>." (a wheel not yet saved)
std::string GuaranteeCannotBeChecked(const std::string& detail);
// "only pick-5, pick-6 and pick-7 wheels are checked, and this one is pick 8"
std::string OnlyPick5To7Checked(int numbers);
// "it promises 7 out of 6 if 6, which no ticket can hold"
std::string GuaranteeImpossible(int match, int numbers, int guaranteeIf);
// "the check would draw from 70 numbers (66 wheeled), more than the 64 it can go through"
std::string GuaranteeTooWide(int universe, int wheeled, int most);

// --- Details about wheel text files ------------------------------------------

// "it holds no rows of numbers"
std::string TextHoldsNoRows();
// "it holds 40000 rows, more than the 32767 a wheel can hold"
std::string TextHasTooManyRows(size_t rows, size_t most);
// "on line 3, "abc" is not a whole number" (the text is cut to 20 characters)
std::string TextNotANumber(int line, const std::string& shown);
// "on line 9, there are more numbers than its 8 rows of 6 take (one row per line)"
std::string TextHasMoreNumbers(int line, size_t rows, int numbers);
// "on line 3, the number 12 is not a position from 1 to 10"
std::string TextPositionImpossible(int line, const std::string& number, int numbersToWheel);
// "on line 3, the position 4 appears twice in row 2"
std::string TextPositionTwice(int line, long position, size_t row);
// "the file ends on line 5 after 28 numbers, but its 5 rows of 6 need 30 (one row per
// line, each of at most 79 characters)"
std::string TextEndsEarly(int line, size_t numbers, size_t rows, int perRow, size_t needed,
                          size_t lineLength);

// --- Details about history databases -----------------------------------------

// "its first line does not hold the name, the pick size, the highest number,
// the count of drawings and the bonus flag"
std::string DatabaseHeaderUnreadable();
// "its first line says the game draws 8 numbers, where 5, 6 or 7 are possible"
std::string DatabasePickSizeImpossible(long kind);
// "its first line says the numbers go up to 75, where at most 60 are possible"
std::string DatabaseHighestImpossible(long highest, long most);
// "its first line says the numbers go up to 4, fewer than the 6 of a drawing"
std::string DatabaseHighestBelowPickSize(long highest, long kind);
// "line 12 holds a drawing beyond the 10 its first line counts"
std::string DatabaseMoreDrawingsThanCounted(size_t line, long count);
// "its first line has the bonus flag 2, where 0 or 1 are possible"
std::string DatabaseBonusFlagImpossible(long flag);
// "its first line counts 40000 drawings, more than the 32767 a database can hold"
std::string DatabaseCountTooLarge(long count, int most);
// "the file ends on line 5, after 3 of the 10 drawings its first line counts"
std::string DatabaseEndsEarly(size_t line, size_t read, long count);
// "line 4 holds a character that is not a digit, "-", " " or "/""
std::string DrawingHasOtherCharacter(size_t line);
// "line 4 holds 16 digits, where a drawing has 18"
std::string DrawingDigitCount(size_t line, size_t digits, size_t expected);
// "line 4 gives the month 13, where 1 to 12 are possible"
std::string DrawingMonthImpossible(size_t line, int month);
// "line 4 gives the day 32, where 1 to 31 are possible"
std::string DrawingDayImpossible(size_t line, int day);
// "line 4 gives the number 0, where 1 to 49 are possible"
std::string DrawingNumberImpossible(size_t line, int number, int highest);
// "line 4 gives the number 3 twice"
std::string DrawingNumberTwice(size_t line, int number);
// "line 4 gives the bonus 52, where 1 to 49 are possible (00 when it is not known)"
std::string DrawingBonusImpossible(size_t line, int bonus, int highest);

}  // namespace pelmora
