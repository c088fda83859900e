// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/refusal_texts.h"

#include <cctype>
#include <cstring>

#include "common/text_format.h"

namespace pelmora {

namespace {

// The system's words for an error, as the end of a sentence: "no such file
// or directory".
std::string Cause(int err) {
  // Copied at once, since std::strerror may return a buffer that a later call overwrites.
  std::string text = std::strerror(err);
  // The words follow a colon in the sentence, so "Permission denied" becomes "permission denied".
  // The empty test keeps the index on a real character, and the cast keeps std::tolower within its
  // defined range.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

// `err` is an errno value the caller has kept; errno itself is not read here. The temporary string
// from Cause lives until the whole expression ends, so its c_str() stays valid while Format runs.
std::string FileCannotBeOpened(const std::string& path, int err) {
  return Format("The file \"%s\" cannot be opened: %s.", path.c_str(), Cause(err).c_str());
}

std::string FileCannotBeRead(const std::string& path, int err) {
  return Format("The file \"%s\" cannot be read: %s.", path.c_str(), Cause(err).c_str());
}

// Takes no error number, because the sentence itself is the cause.
std::string NameIsAFolder(const std::string& path) {
  return Format("The name \"%s\" is a folder, not a file.", path.c_str());
}

std::string FileCannotBeWritten(const std::string& path, int err) {
  return Format("The file \"%s\" cannot be written: %s.", path.c_str(), Cause(err).c_str());
}

std::string FileIsWriteProtected(const std::string& path) {
  return Format("The file \"%s\" is write-protected, so Pelmora leaves it as it is.", path.c_str());
}

// A save puts a new file in the place of the old one, so with hard links the other names would
// keep the old contents. `names` counts this name too, and the plural fits from 2 up.
std::string FileHasOtherNames(const std::string& path, int names) {
  return Format("The file \"%s\" has %d names (hard links), so Pelmora leaves it as it is: a new file under one "
                "name would part it from the others.",
                path.c_str(), names);
}

std::string NotAPlainFile(const std::string& path) {
  return Format("The name \"%s\" is not a plain file, so Pelmora does not write it.", path.c_str());
}

// The words promise that the file was left as it is, so they suit a refusal given before anything
// is written.
std::string FileIsBusy(const std::string& path) {
  return Format("The file \"%s\" is being changed by another program, so it was left as it is. Try again when "
                "that program has finished.",
                path.c_str());
}

// The second paragraph fixes what the two answers mean; whoever changes what Yes or No does must
// change it here too.
std::string DatabaseChangedOnDisk(const std::string& path) {
  return Format("The database \"%s\" was changed by another program since it was opened. Replace It ?\n\n"
                "Yes writes the drawings shown here over it. No reads it again and adds your change to it.",
                path.c_str());
}

// Fits the No answer of DatabaseChangedOnDisk, when the database read again turns out to be of
// another game and the change cannot be added.
std::string DatabaseIsAnotherGame(const std::string& path) {
  return Format("The database \"%s\" now holds another game, so your change was not added to it.", path.c_str());
}

// Unlike the database question, this one offers no merging, just replacing or not.
std::string TicketFileChangedOnDisk(const std::string& path) {
  return Format("The ticket file \"%s\" was changed by another program since it was opened. Replace It ?",
                path.c_str());
}

std::string ProgramFolderInUse(const std::string& folder, long process) {
  return Format("Pelmora is already running on the folder \"%s\" (process %ld). One copy at a time can use a "
                "program folder.",
                folder.c_str(), process);
}

// `kind` comes first in the parameters but second in the sentence. It follows a fixed "a", so it
// must start with a consonant sound, as "ticket file" does. The full stop is added here: with
// HoldsNoTickets() as detail the sentence ends "or it is damaged: it holds no tickets."
std::string DamagedFile(const char* kind, const std::string& path, const std::string& detail) {
  return Format("The file \"%s\" is not a %s of Pelmora, or it is damaged: %s.", path.c_str(), kind,
                detail.c_str());
}

// `what` is a bare noun, since "the" stands before it in the sentence.
std::string NotWritten(const std::string& path, const char* what, const std::string& detail) {
  return Format("The file \"%s\" was not written: the %s is not whole: %s.", path.c_str(), what,
                detail.c_str());
}

std::string TextFileNotImported(const std::string& path, const std::string& detail) {
  return Format("The text file \"%s\" cannot be imported: %s.", path.c_str(), detail.c_str());
}

std::string WheelCannotBeUsed(const std::string& path, const std::string& detail) {
  return Format("The wheel \"%s\" cannot be used: %s.", path.c_str(), detail.c_str());
}

// Names the database, not its path, unlike the sentences about files around it.
std::string DatabaseIsFull(const std::string& name, int most) {
  return Format("The database \"%s\" is full: it holds %d drawings.", name.c_str(), most);
}

// `count` is a size_t and `most` an int, hence %zu and %d; a change of either type needs its
// specifier changed as well.
std::string DatabaseTooLargeToWrite(const std::string& path, size_t count, int most) {
  return Format("The file \"%s\" was not written: %zu drawings are more than the %d a database holds.",
                path.c_str(), count, most);
}

std::string SoundFileUnplayable(const std::string& path, const char* cause) {
  return Format("The file \"%s\" is not a sound file Pelmora can play: %s.", path.c_str(), cause);
}

// `why` is a whole sentence with its own capital and full stop, so it is joined after a stop and
// not after a colon, and nothing is added behind it.
std::string SoundStaysOff(const std::string& why) {
  if (why.empty()) return "Sound stays off: the sound cannot be played.";
  return "Sound stays off. " + why;
}

std::string TooShortForHeader(size_t bytes) {
  return Format("it is only %zu bytes long, too short even for its header", bytes);
}

// Nothing is compared here: the caller has found `bytes` below `needed`. Both are size_t, so
// swapping them compiles and turns the sentence round.
std::string ShorterThanItsHeader(size_t bytes, size_t needed, int tickets, int numbers) {
  return Format("it is %zu bytes long, but its header needs %zu bytes for %d tickets of %d numbers", bytes,
                needed, tickets, numbers);
}

// The longer ending tells the player that `needed` includes the bonus numbers.
std::string ShorterThanItsBonusNumbers(size_t bytes, size_t needed, int tickets, int numbers) {
  return Format(
      "it is %zu bytes long, but its header needs %zu bytes for %d tickets of %d numbers with their bonus "
      "numbers",
      bytes, needed, tickets, numbers);
}

// The sizes are written into the text, as in CheckGame's own refusal; another pick size means
// changing both.
std::string TicketSizeImpossible(int numbers) {
  return Format("it says its tickets have %d numbers, where 5, 6 or 7 are possible", numbers);
}

// The limit is part of the text, the largest int16_t. The count comes as an int, so 40000 is shown
// as it is and not wrapped to a negative number.
std::string TicketCountImpossible(int tickets) {
  return Format("it says it holds %d tickets, more than the 32767 Pelmora can hold", tickets);
}

std::string WheeledCountImpossible(int numbers, int most) {
  return Format("it says its tickets are made of %d numbers, where at most %d are possible", numbers, most);
}

std::string HoldsNoTickets() { return "it holds no tickets"; }

// The ticket number is printed as given, so the first ticket reads as "ticket 1" when the caller
// counts from one. The same holds for the other details that name a ticket.
std::string TicketBonusImpossible(size_t ticket, int bonus, int highest) {
  return Format("ticket %zu has the bonus number %d, where 1 to %d are possible", ticket, bonus, highest);
}

// `bonus` picks the ending, so the player sees which of the two layouts the expected length was
// worked out for.
std::string LongerThanItsHeader(size_t bytes, size_t expected, int tickets, int numbers, bool bonus) {
  return Format("it is %zu bytes long, but its header gives %zu bytes for %d tickets of %d numbers %s", bytes,
                expected, tickets, numbers, bonus ? "with their bonus numbers" : "and no bonus numbers");
}

// Says the same as WheelLongerThanItsHeader and adds the reason; which of the two applies is the
// caller's decision.
std::string TicketFileAsWheel(size_t bytes, size_t expected, int tickets, int numbers) {
  return Format("it is %zu bytes long, but its header gives %zu bytes for %d tickets of %d numbers: it is a "
                "ticket file (*.tkt), not a wheel",
                bytes, expected, tickets, numbers);
}

std::string WheelLongerThanItsHeader(size_t bytes, size_t expected, int tickets, int numbers) {
  return Format("it is %zu bytes long, but its header gives %zu bytes for %d tickets of %d numbers", bytes,
                expected, tickets, numbers);
}

std::string TicketNumberImpossible(size_t ticket, int number, int highest) {
  return Format("ticket %zu holds the number %d, where 1 to %d are possible", ticket, number, highest);
}

std::string TicketNumberTwice(size_t ticket, int number) {
  return Format("ticket %zu holds the number %d twice", ticket, number);
}

// A wheel's row holds positions in the list of wheeled numbers, not the numbers themselves, so the
// limit is how many are wheeled: with 10 of them, position 12 points at nothing. The player reads
// "ticket" for a row.
std::string RowPositionImpossible(size_t row, int position, int numbersToWheel) {
  return Format("ticket %zu holds the position %d, where 1 to %d are possible", row, position, numbersToWheel);
}

std::string RowPositionTwice(size_t row, int position) {
  return Format("ticket %zu holds the position %d twice", row, position);
}

// The rows found come first, then the header's count; both are size_t, so a swap would go
// unnoticed by the compiler.
std::string FewerRowsThanItsHeader(size_t rows, size_t promised) {
  return Format("it holds %zu tickets, fewer than the %zu its header counts", rows, promised);
}

std::string BonusCountWrong(size_t bonusNumbers, int tickets) {
  return Format("it has %zu bonus numbers for %d tickets", bonusNumbers, tickets);
}

// `numbers` is the size of one ticket: with 6, a list of 20 numbers leaves two over.
std::string NotWholeRows(int numbers) { return Format("the numbers do not make whole tickets of %d", numbers); }

std::string GuaranteeCannotBeChecked(const std::string& path, const std::string& detail) {
  return Format("The guarantee of the wheel \"%s\" cannot be checked: %s.", path.c_str(), detail.c_str());
}

// Overload for a wheel without a path. Leaving out the path in a call still compiles and picks
// this sentence.
std::string GuaranteeCannotBeChecked(const std::string& detail) {
  return Format("The guarantee of this wheel cannot be checked: %s.", detail.c_str());
}

std::string OnlyPick5To7Checked(int numbers) {
  return Format("only pick-5, pick-6 and pick-7 wheels are checked, and this one is pick %d", numbers);
}

// The arguments are printed in their own order: 7, 6, 6 gives "7 out of 6 if 6".
std::string GuaranteeImpossible(int match, int numbers, int guaranteeIf) {
  return Format("it promises %d out of %d if %d, which no ticket can hold", match, numbers, guaranteeIf);
}

// The limit applies to the first number, the universe; the wheeled count in brackets is there to
// explain it.
std::string GuaranteeTooWide(int universe, int wheeled, int most) {
  return Format("the check would draw from %d numbers (%d wheeled), more than the %d it can go through", universe,
                wheeled, most);
}

std::string TextHoldsNoRows() { return "it holds no rows of numbers"; }

std::string TextHasTooManyRows(size_t rows, size_t most) {
  return Format("it holds %zu rows, more than the %zu a wheel can hold", rows, most);
}

// No quotation marks are added here, so `shown` must arrive already quoted and shortened.
std::string TextNotANumber(int line, const std::string& shown) {
  return Format("on line %d, %s is not a whole number", line, shown.c_str());
}

std::string TextHasMoreNumbers(int line, size_t rows, int numbers) {
  return Format("on line %d, there are more numbers than its %zu rows of %d take (one row per line)", line,
                rows, numbers);
}

// The number is text, so one too long for an int can be shown just as the file has it.
std::string TextPositionImpossible(int line, const std::string& number, int numbersToWheel) {
  return Format("on line %d, the number %s is not a position from 1 to %d", line, number.c_str(),
                numbersToWheel);
}

std::string TextPositionTwice(int line, long position, size_t row) {
  return Format("on line %d, the position %ld appears twice in row %zu", line, position, row);
}

// `needed` is worked out by the caller and should equal rows times perRow: 5 rows of 6 need 30, so
// a file with 28 numbers is two short.
std::string TextEndsEarly(int line, size_t numbers, size_t rows, int perRow, size_t needed,
                          size_t lineLength) {
  return Format(
      "the file ends on line %d after %zu numbers, but its %zu rows of %d need %zu (one row per line, each "
      "of at most %zu characters)",
      line, numbers, rows, perRow, needed, lineLength);
}

std::string DatabaseHeaderUnreadable() {
  return "its first line does not hold the name, the pick size, the highest number, the count of drawings "
         "and the bonus flag";
}

// The header values are shown as long, so one that would not fit the int16_t of a game still
// appears as written.
std::string DatabasePickSizeImpossible(long kind) {
  return Format("its first line says the game draws %ld numbers, where 5, 6 or 7 are possible", kind);
}

// The limit is an argument because lotto_game.h has two of them, 60 for the plain one-drum games
// and 99 for the others.
std::string DatabaseHighestImpossible(long highest, long most) {
  return Format("its first line says the numbers go up to %ld, where at most %ld are possible", highest, most);
}

// A drawing of 6 different numbers cannot come from 1 to 4, so the highest number must at least
// equal the pick size.
std::string DatabaseHighestBelowPickSize(long highest, long kind) {
  return Format("its first line says the numbers go up to %ld, fewer than the %ld of a drawing", highest, kind);
}

std::string DatabaseMoreDrawingsThanCounted(size_t line, long count) {
  return Format("line %zu holds a drawing beyond the %ld its first line counts", line, count);
}

std::string DatabaseBonusFlagImpossible(long flag) {
  return Format("its first line has the bonus flag %ld, where 0 or 1 are possible", flag);
}

std::string DatabaseCountTooLarge(long count, int most) {
  return Format("its first line counts %ld drawings, more than the %d a database can hold", count, most);
}

std::string DatabaseEndsEarly(size_t line, size_t read, long count) {
  return Format("the file ends on line %zu, after %zu of the %ld drawings its first line counts", line, read,
                count);
}

// The characters a drawing may hold are spelled out here, so accepting another one means changing
// this text.
std::string DrawingHasOtherCharacter(size_t line) {
  return Format("line %zu holds a character that is not a digit, \"-\", \" \" or \"/\"", line);
}

std::string DrawingDigitCount(size_t line, size_t digits, size_t expected) {
  return Format("line %zu holds %zu digits, where a drawing has %zu", line, digits, expected);
}

std::string DrawingMonthImpossible(size_t line, int month) {
  return Format("line %zu gives the month %d, where 1 to 12 are possible", line, month);
}

// The range reads 1 to 31 whatever the month, which this function is not given.
std::string DrawingDayImpossible(size_t line, int day) {
  return Format("line %zu gives the day %d, where 1 to 31 are possible", line, day);
}

std::string DrawingNumberImpossible(size_t line, int number, int highest) {
  return Format("line %zu gives the number %d, where 1 to %d are possible", line, number, highest);
}

std::string DrawingNumberTwice(size_t line, int number) {
  return Format("line %zu gives the number %d twice", line, number);
}

// The words in brackets tell the player that 00 is allowed and stands for a bonus not known,
// although it lies outside the range named.
std::string DrawingBonusImpossible(size_t line, int bonus, int highest) {
  return Format("line %zu gives the bonus %d, where 1 to %d are possible (00 when it is not known)", line, bonus,
                highest);
}

}  // namespace pelmora
