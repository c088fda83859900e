// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/verify_guarantee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "common/sound_clips.h"
#include "wheels/guarantee_wheels.h"
#include "wheels/plain_verify.h"

namespace pelmora {
namespace {

using testing::AllCombinations;
using testing::PlainVerify;

// Everything the check does to the outside world, in the order it happens.
struct Outcome {
  // Compared field by field in ExpectSameOutcome, so a new result field needs its own line there.
  VerifyResult result;
  // The table as the check left it, with accepted rows appended; Check works on a copy, so a test
  // can hold this against its own input.
  WheelTable wheel;
  // One log shared by the box, the clips and the notice. Separate logs could not show that the
  // notice closes before the summary box, or that the clip comes before the question.
  std::vector<std::string> events;
  std::vector<ShownMessage> shown;
  std::vector<std::string> clips;
};

// Writes to the shared log first, then lets the fake answer. The log is held by reference, so it
// must outlive this object; the same goes for the two loggers below.
class LoggedBox final : public MessageBox {
 public:
  explicit LoggedBox(std::vector<std::string>& events) : events_(events) {}
  int Show(WindowHandle owner, const std::string& text, const std::string& caption,
           int style) override {
    // The expected strings in the tests, such as kValidBox, spell out this format: style number,
    // caption in brackets, then the text. A change here breaks them all.
    events_.push_back(Format("box %d [%s] %s", style, caption.c_str(), text.c_str()));
    return fake.Show(owner, text, caption, style);
  }
  FakeMessageBox fake;

 private:
  std::vector<std::string>& events_;
};

class LoggedClips final : public ClipPlayer {
 public:
  explicit LoggedClips(std::vector<std::string>& events) : events_(events) {}
  void PlayClip(SoundClip clip) override {
    events_.push_back("clip " + std::string(ClipName(clip)));
    fake.PlayClip(clip);
  }
  // Forwarded without a log entry, so a check that asks about the sound setting leaves no trace in
  // the event order.
  bool SoundOn() const override { return fake.SoundOn(); }
  FakeClipPlayer fake;

 private:
  std::vector<std::string>& events_;
};

class LoggedNotice final : public ProcessingDialog {
 public:
  explicit LoggedNotice(std::vector<std::string>& events) : events_(events) {}
  void Open(const std::string& message) override {
    events_.push_back("notice open " + message);
    fake.Open(message);
  }
  void Close() override {
    events_.push_back("notice close");
    fake.Close();
  }
  FakeProcessingDialog fake;

 private:
  std::vector<std::string>& events_;
};

using Verifier = VerifyResult (*)(WheelTable&, MessageBox&, ClipPlayer&, ProcessingDialog&);

// Runs a check with scripted answers; questions past the script get `thenAnswer`.
Outcome Check(Verifier verify, WheelTable wheel, std::vector<int> answers = {},
            int thenAnswer = kAnswerYes) {
  // Declared before the three loggers because they keep references to its event list.
  Outcome out;
  LoggedBox box(out.events);
  LoggedClips clips(out.events);
  LoggedNotice notice(out.events);
  // The script is used up first, one answer a question; the default set next serves whatever is
  // asked after it.
  box.fake.ScriptAnswers(std::move(answers));
  box.fake.defaultYesNo = thenAnswer;
  // The verifier may grow the table it is given. It gets this function's own copy, so callers can
  // run the same wheel through several checks.
  out.result = verify(wheel, box, clips, notice);
  out.wheel = std::move(wheel);
  out.shown = box.fake.shown();
  out.clips = clips.fake.PlayedNames();
  return out;
}

// The fast check must also report an ok status; that of the plain check is not looked at. Shown
// messages and clips need no lines of their own, since the events already hold their texts, styles
// and names in order.
void ExpectSameOutcome(const Outcome& fast, const Outcome& plain, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_TRUE(fast.result.status.ok()) << fast.result.status.reason();
  EXPECT_EQ(fast.result.valid, plain.result.valid);
  EXPECT_EQ(fast.result.added, plain.result.added);
  EXPECT_EQ(fast.result.firstFailure, plain.result.firstFailure);
  EXPECT_EQ(fast.result.addedRows, plain.result.addedRows);
  EXPECT_EQ(fast.result.summary, plain.result.summary);
  EXPECT_EQ(fast.events, plain.events);
  EXPECT_EQ(fast.wheel.rows, plain.wheel.rows);
  EXPECT_EQ(fast.wheel.header, plain.wheel.header);
}

// Builds a table for "k out of p if n" on 1..wheeled. The values are not checked, so
// RefusesWheelsItCannotCheck can build bad tables with it.
WheelTable Wheel(int wheeled, int k, int p, int n, std::vector<int16_t> rows = {}) {
  WheelTable wheel;
  wheel.header.description = "Test wheel";
  wheel.header.numbersToWheel = static_cast<int16_t>(wheeled);
  wheel.header.guaranteeMatch = static_cast<int16_t>(k);
  wheel.header.numbersPerTicket = static_cast<int16_t>(p);
  wheel.header.guaranteeIf = static_cast<int16_t>(n);
  wheel.rows = std::move(rows);
  // Taken last, once the rows and the pick are in place: 168 positions at 6 a ticket give 28. A
  // test that wants a wrong count has to overwrite it afterwards.
  wheel.header.ticketCount = static_cast<int16_t>(wheel.rowCount());
  return wheel;
}

// Rows of p different positions of 1..wheeled, in the order they are drawn.
std::vector<int16_t> RandomRows(int wheeled, int p, int count, std::mt19937& rng) {
  // The pool holds each position once, so a row cut from its front cannot repeat one. It needs p
  // no larger than wheeled. Two rows may still be equal.
  std::vector<int16_t> all(wheeled);
  for (int i = 0; i < wheeled; ++i) all[i] = static_cast<int16_t>(i + 1);
  std::vector<int16_t> rows;
  for (int r = 0; r < count; ++r) {
    // How std::shuffle uses the generator is left to the standard library, so the rows can differ
    // between platforms even with a fixed seed. Tests on random rows therefore compare two runs
    // and do not state fixed rows.
    std::shuffle(all.begin(), all.end(), rng);
    rows.insert(rows.end(), all.begin(), all.begin() + p);
  }
  return rows;
}

// A valid k-if-p cover of 1..wheeled: every failure accepted from an empty table.
std::vector<int16_t> RepairedCover(int wheeled, int k, int p) {
  // With n equal to p each failure is put as a question, and Check answers Yes by default, so the
  // table grows until nothing fails. The cover is made by the check under test; it serves as
  // input, and the comparison with PlainVerify is the actual proof.
  WheelTable wheel = Wheel(wheeled, k, p, p);
  Outcome out = Check(VerifyGuarantee, wheel);
  return out.wheel.rows;
}

// Each row kept with the given chance, and its positions shuffled.
std::vector<int16_t> Thinned(const std::vector<int16_t>& rows, int p, double keep,
                             std::mt19937& rng) {
  std::bernoulli_distribution kept(keep);
  std::vector<int16_t> out;
  // Steps a whole ticket at a time through the flat list; the bound keeps the copy below from
  // running past the end.
  for (size_t r = 0; r + p <= rows.size(); r += p) {
    if (!kept(rng)) continue;
    std::vector<int16_t> row(rows.begin() + r, rows.begin() + r + p);
    // Shuffled so that a check relying on ascending positions within a ticket would disagree with
    // the plain one.
    std::shuffle(row.begin(), row.end(), rng);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Gives a braced list the vector type that EXPECT_EQ needs; its parentheses also keep the commas
// from splitting the macro's arguments.
std::vector<std::string> Events(std::initializer_list<std::string> events) { return events; }

const std::string kValidBox =
    "box 48 [Confirm Guarantee.] The prize guarantee for this wheeling system is valid !";
const std::string kInvalidBox =
    "box 48 [Confirm Guarantee.] The prize guarantee for this wheeling system is invalid !";

// Six numbers out of eight can be chosen in 28 ways and the table holds them all, so no drawing
// can fail. The event list also shows that the notice is gone before the clip and the summary.
TEST(VerifyGuarantee, FullEightNumberWheelIsValid) {
  const WheelTable wheel = Wheel(8, 6, 6, 6, AllCombinations(8, 6));
  ASSERT_EQ(wheel.rowCount(), 28);
  const Outcome out = Check(VerifyGuarantee, wheel);
  EXPECT_TRUE(out.result.valid);
  EXPECT_EQ(out.result.added, 0);
  EXPECT_TRUE(out.result.firstFailure.empty());
  EXPECT_EQ(out.events, Events({"notice open Confirming Wheel.", "notice close",
                                "clip ClipGuaranteeValid", kValidBox}));
  EXPECT_EQ(out.wheel.rows, wheel.rows);
}

TEST(VerifyGuarantee, MissingFirstRowIsOfferedAndRepaired) {
  std::vector<int16_t> rows = AllCombinations(8, 6);
  // The list is flat, so dropping six values removes one ticket, 1-2-3-4-5-6, and leaves 27.
  rows.erase(rows.begin(), rows.begin() + 6);
  const WheelTable wheel = Wheel(8, 6, 6, 6, rows);
  const std::string question =
      "box 53 [Invalid Guarantee.] Wheel guarantee is invalid, starting with :\n1-2-3-4-5-6 "
      "\nWould you like to add this combination ?";

  // Past the one scripted Yes the default is No, so a second question would not be accepted
  // unnoticed.
  const Outcome yes = Check(VerifyGuarantee, wheel, {kAnswerYes}, kAnswerNo);
  // The notice stays open while the question is asked and closes before the summary. A repaired
  // wheel gets no closing clip, unlike a valid one.
  EXPECT_EQ(yes.events,
            Events({"notice open Confirming Wheel.", "clip ClipAttention", question,
                    "notice close",
                    "box 48 [Confirm Guarantee.] Added 1 tickets\nThis wheel now has a total "
                    "of 28 tickets."}));
  // The result speaks of the wheel as it was handed in: it stays false although the added ticket
  // completes the table.
  EXPECT_FALSE(yes.result.valid);
  EXPECT_EQ(yes.result.added, 1);
  EXPECT_EQ(yes.result.firstFailure, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(yes.result.addedRows, (std::vector<std::vector<int16_t>>{{1, 2, 3, 4, 5, 6}}));
  EXPECT_EQ(yes.wheel.header.ticketCount, 28);
  ASSERT_EQ(yes.wheel.rowCount(), 28);
  // An accepted row goes at the end, not into its sorted place, so the 27 earlier tickets keep
  // their positions.
  EXPECT_EQ(std::vector<int16_t>(yes.wheel.rows.end() - 6, yes.wheel.rows.end()),
            (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(std::equal(rows.begin(), rows.end(), yes.wheel.rows.begin()));

  const Outcome no = Check(VerifyGuarantee, wheel, {kAnswerNo});
  EXPECT_EQ(no.events, Events({"notice open Confirming Wheel.", "clip ClipAttention", question,
                               "notice close", kInvalidBox}));
  EXPECT_EQ(no.result.added, 0);
  EXPECT_EQ(no.wheel.rows, wheel.rows);
  EXPECT_EQ(no.wheel.header.ticketCount, 27);
}

TEST(VerifyGuarantee, PickFiveQuestionAndSummaryAfterALaterNo) {
  // No rows: every combination of 1..6 is offered in turn.
  const Outcome out = Check(VerifyGuarantee, Wheel(6, 5, 5, 5), {kAnswerYes, kAnswerYes, kAnswerNo});
  // Three questions and the summary.
  ASSERT_EQ(out.shown.size(), 4u);
  EXPECT_EQ(out.shown[0].text,
            "Wheel guarantee is invalid, starting with :\n1-2-3-4-5 \nWould you like to add this "
            "combination ?");
  // The accepted 1-2-3-4-5 already covers itself, so the search goes on to the next combination in
  // ascending order.
  EXPECT_EQ(out.shown[1].text,
            "Wheel guarantee is invalid, starting with :\n1-2-3-4-6 \nWould you like to add this "
            "combination ?");
  EXPECT_NE(out.shown[2].text.find("\n1-2-3-5-6 \n"), std::string::npos);
  // After a No the summary depends on what was added before it: two accepted rows give this count,
  // while a No to the first question gives the invalid message.
  EXPECT_EQ(out.shown[3].text, "Added 2 tickets\nThis wheel now has a total of 2 tickets.");
  EXPECT_EQ(out.result.addedRows,
            (std::vector<std::vector<int16_t>>{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}}));
  EXPECT_EQ(out.clips, (std::vector<std::string>{"ClipAttention", "ClipAttention", "ClipAttention"}));
}

TEST(VerifyGuarantee, WarningListsOnlyWheeledValues) {
  // Every drawing starting 1 2 3 with a fourth value up to 9 holds 1, 2 and
  // one of 4..9 of a row, but 1 2 3 10 11 12 meets each row in two values.
  const WheelTable wheel = Wheel(10, 3, 6, 4, {1, 2, 4, 5, 6, 7, 9, 8, 6, 5, 2, 1});
  // Drawings come from 10 + 6 - 4 = 12 values, those above 10 standing for numbers outside the
  // wheel. With n below p the failure is a plain warning, so the default Yes adds nothing, and the
  // text leaves out 11 and 12.
  const Outcome out = Check(VerifyGuarantee, wheel);
  EXPECT_EQ(out.events,
            Events({"notice open Confirming Wheel.", "clip ClipAttention",
                    "box 48 [Invalid Guarantee.] Wheel guarantee is invalid, starting with : \n1-2-3-10",
                    "notice close", kInvalidBox}));
  EXPECT_EQ(out.result.firstFailure, (std::vector<int16_t>{1, 2, 3, 10, 11, 12}));
  EXPECT_EQ(out.wheel.rows, wheel.rows);
  ExpectSameOutcome(out, Check(PlainVerify, wheel), "plain check");
}

TEST(VerifyGuarantee, NoWheeledValuesLeavesTheListEmpty) {
  // n = 0: the one drawing of values all above N qualifies too.
  const WheelTable wheel = Wheel(5, 1, 5, 0, {3, 1, 5, 2, 4});
  const Outcome out = Check(VerifyGuarantee, wheel);
  // Values run to 5 + 5 - 0 = 10. The one row holds all of 1..5, so with k = 1 a drawing with any
  // wheeled value is covered and just 6..10 fails.
  EXPECT_EQ(out.result.firstFailure, (std::vector<int16_t>{6, 7, 8, 9, 10}));
  ASSERT_EQ(out.shown.size(), 2u);
  EXPECT_EQ(out.shown[0].text, "Wheel guarantee is invalid, starting with : \n");
  ExpectSameOutcome(out, Check(PlainVerify, wheel), "plain check");
}

TEST(VerifyGuarantee, ZeroMatchesNeedOnlyOneRow) {
  // The three values of n draw from 9, 12 and 15 values, which covers the asking case (n = p) and
  // the two warning cases.
  for (const int n : {6, 3, 0}) {
    SCOPED_TRACE(n);
    const WheelTable one = Wheel(9, 0, 6, n, {9, 8, 7, 6, 5, 4});
    const Outcome valid = Check(VerifyGuarantee, one);
    EXPECT_TRUE(valid.result.valid);
    EXPECT_EQ(valid.clips, std::vector<std::string>{"ClipGuaranteeValid"});
    ExpectSameOutcome(valid, Check(PlainVerify, one), "one row");

    // Without rows nothing is covered; an accepted first row covers the rest.
    const WheelTable none = Wheel(9, 0, 6, n);
    const Outcome repaired = Check(VerifyGuarantee, none);
    EXPECT_FALSE(repaired.result.valid);
    EXPECT_EQ(repaired.result.firstFailure, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    // With n = 6 the failure is offered and the default Yes adds it; for 3 and 0 it is a warning,
    // which cannot add a row.
    EXPECT_EQ(repaired.result.added, n == 6 ? 1 : 0);
    ExpectSameOutcome(repaired, Check(PlainVerify, none), "no rows");
  }
}

// Here 2 + 6 - 5 = 3 values cannot fill a drawing of six. The wheel counts as valid though it has
// no rows, and the summary is the one box shown.
TEST(VerifyGuarantee, NothingToDrawIsValid) {
  // N + p - n below p leaves no drawing at all.
  const WheelTable wheel = Wheel(2, 3, 6, 5);
  const Outcome out = Check(VerifyGuarantee, wheel);
  EXPECT_TRUE(out.result.valid);
  EXPECT_EQ(out.shown.size(), 1u);
  ExpectSameOutcome(out, Check(PlainVerify, wheel), "plain check");
}

TEST(VerifyGuarantee, RefusesWheelsItCannotCheck) {
  struct Case {
    const char* name;
    WheelTable wheel;
    const char* reasonPart;
  };
  // One ticket in the rows against two in the header; the helper would have set the count right,
  // so it is changed by hand.
  WheelTable countOff = Wheel(10, 3, 6, 6, {1, 2, 3, 4, 5, 6});
  countOff.header.ticketCount = 2;
  // Each case breaks one rule of its own. "65 values" is one past the limit, 60 + 6 - 1 = 65, and
  // the ticket numbers in the reasons count from one.
  const std::vector<Case> cases = {
      {"pick 8", Wheel(10, 3, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}), "pick 8"},
      {"pick 4", Wheel(10, 3, 4, 4, {1, 2, 3, 4}), "pick 4"},
      {"k above p", Wheel(10, 7, 6, 6), "7 out of 6 if 6"},
      {"n above p", Wheel(10, 3, 6, 7), "3 out of 6 if 7"},
      {"negative k", Wheel(10, -1, 6, 6), "-1 out of 6 if 6"},
      {"65 values", Wheel(60, 3, 6, 1), "from 65 numbers"},
      {"ticketCount off", countOff, "the 2 its header counts"},
      {"repeated position", Wheel(10, 3, 6, 6, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 5}), "ticket 2 holds the position 5 twice"},
      {"position 0", Wheel(10, 3, 6, 6, {0, 2, 3, 4, 5, 6}), "ticket 1 holds the position 0"},
      {"position above N", Wheel(10, 3, 5, 5, {1, 2, 3, 4, 11}), "ticket 1 holds the position 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = Check(VerifyGuarantee, c.wheel);
    ASSERT_FALSE(out.result.status.ok());
    EXPECT_NE(out.result.status.reason().find(c.reasonPart), std::string::npos)
        << out.result.status.reason();
    // CheckVerifiable must give the same reason, so a caller can ask beforehand and report what
    // the check itself would say.
    EXPECT_EQ(CheckVerifiable(c.wheel).reason(), out.result.status.reason());
    // A refusal comes before the notice opens, with no clip or box; the caller has to show the
    // reason.
    EXPECT_TRUE(out.events.empty());
    EXPECT_EQ(out.wheel.rows, c.wheel.rows);
    EXPECT_EQ(out.wheel.header, c.wheel.header);
  }
}

TEST(VerifyGuarantee, SixtyFourValuesAreTheLimit) {
  // U = 60 + 6 - 2 = 64. With k = 1 a drawing is covered when it holds any
  // position of a row; the rows hold 1..58, so only 59..64 is left, and it
  // holds the two wheeled numbers 59 and 60.
  std::vector<int16_t> rows;
  for (int v = 1; v <= 58; ++v) rows.push_back(static_cast<int16_t>(v));
  // Pads the 58 values to 60, ten full tickets. The last one becomes 55-56-57-58-1-2, with no
  // position twice, as a repeat would be refused.
  rows.insert(rows.end(), {1, 2});
  const Outcome out = Check(VerifyGuarantee, Wheel(60, 1, 6, 2, rows));
  ASSERT_TRUE(out.result.status.ok()) << out.result.status.reason();
  EXPECT_EQ(out.result.firstFailure, (std::vector<int16_t>{59, 60, 61, 62, 63, 64}));
  ASSERT_FALSE(out.shown.empty());
  EXPECT_EQ(out.shown[0].text, "Wheel guarantee is invalid, starting with : \n59-60");

  // A row holding 59 and 60 as well leaves only 61..64: no drawing is left.
  rows.insert(rows.end(), {59, 60, 1, 2, 3, 4});
  const Outcome none = Check(VerifyGuarantee, Wheel(60, 1, 6, 2, rows));
  EXPECT_TRUE(none.result.valid);
  EXPECT_EQ(none.clips, std::vector<std::string>{"ClipGuaranteeValid"});
}

TEST(VerifyGuarantee, StopsGrowingAtTheLargestTicketCount) {
  // A full table of the first combination: the next two are offered, the
  // first fills the last free row, the second cannot be added.
  std::vector<int16_t> rows;
  // Copies of one ticket fill the table without covering anything beyond 1-2-3-4-5-6, so
  // 1-2-3-4-5-7 is the first failure.
  for (int r = 0; r < kMaxVerifiedRows - 1; ++r) rows.insert(rows.end(), {1, 2, 3, 4, 5, 6});
  const Outcome out = Check(VerifyGuarantee, Wheel(8, 6, 6, 6, rows));
  EXPECT_EQ(out.result.added, 1);
  EXPECT_EQ(out.wheel.header.ticketCount, kMaxVerifiedRows);
  EXPECT_EQ(out.wheel.rowCount(), kMaxVerifiedRows);
  // Two questions and the summary. Every answer is Yes, so it is the row limit that ends the
  // search at the second question.
  ASSERT_EQ(out.shown.size(), 3u);
  EXPECT_NE(out.shown[1].text.find("1-2-3-4-5-8"), std::string::npos);
  EXPECT_EQ(out.shown[2].text, Format("Added 1 tickets\nThis wheel now has a total of %d tickets.",
                                      kMaxVerifiedRows));
}

// The fast check against the plain one on many wheels, each with several
// answer scripts.
TEST(VerifyGuarantee, AgreesWithThePlainCheck) {
  struct Shape {
    int wheeled, k, p, n;
  };
  // Same order as the parameters of Wheel. Some shapes have k above n, such as 4 out of 5 if 1 on
  // 8: a drawing with one wheeled number cannot match four, so such a wheel fails whatever its
  // rows.
  const std::vector<Shape> shapes = {
      {10, 3, 6, 6}, {12, 4, 6, 6}, {9, 5, 6, 6},  {8, 6, 6, 6}, {11, 1, 6, 6}, {12, 2, 6, 6},
      {11, 3, 5, 5}, {10, 5, 5, 5}, {12, 4, 5, 5}, {14, 3, 6, 4}, {11, 3, 5, 4}, {13, 2, 5, 3},
      {9, 4, 6, 5},  {10, 2, 6, 0}, {8, 4, 5, 1},  {12, 6, 6, 4}, {10, 3, 5, 2},
      {11, 3, 7, 7}, {10, 4, 7, 7}, {10, 5, 7, 7}, {9, 6, 7, 7},  {9, 7, 7, 7},  {12, 2, 7, 7},
      {13, 3, 7, 5}, {11, 4, 7, 6}, {10, 1, 7, 3}, {9, 2, 7, 0},  {11, 7, 7, 5},
  };
  struct Script {
    std::vector<int> answers;
    int then;
  };
  // A full repair, a stop at the first question, and stops after two and after five accepted rows.
  const std::vector<Script> scripts = {
      {{}, kAnswerYes}, {{kAnswerNo}, kAnswerNo}, {{kAnswerYes, kAnswerYes, kAnswerNo}, kAnswerNo},
      {{kAnswerYes, kAnswerYes, kAnswerYes, kAnswerYes, kAnswerYes, kAnswerNo}, kAnswerNo}};
  // One generator runs through all shapes, so adding or moving a shape changes the tables of those
  // after it.
  std::mt19937 rng(20240611);
  for (const Shape& s : shapes) {
    // Covers stated as p if p; with n < p they may hold or fail anywhere.
    const std::vector<int16_t> cover = RepairedCover(s.wheeled, s.k, s.p);
    const std::vector<int16_t> full = AllCombinations(s.wheeled, s.p);
    // The entries of a braced list are evaluated in order, which fixes the sequence of draws from
    // the generator; reordering them gives other tables.
    const std::vector<std::pair<std::string, std::vector<int16_t>>> tables = {
        {"cover", cover},
        {"thinned cover", Thinned(cover, s.p, 0.8, rng)},
        {"thinned cover, fewer", Thinned(cover, s.p, 0.4, rng)},
        {"thinned full", Thinned(full, s.p, 0.9, rng)},
        {"random", RandomRows(s.wheeled, s.p, 6, rng)},
        {"random, more", RandomRows(s.wheeled, s.p, 25, rng)},
    };
    for (const auto& [kind, rows] : tables) {
      const WheelTable wheel = Wheel(s.wheeled, s.k, s.p, s.n, rows);
      for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string label = Format("%d/%d if %d on %d, %s, script %zu", s.k, s.p, s.n,
                                         s.wheeled, kind.c_str(), i);
        ExpectSameOutcome(Check(VerifyGuarantee, wheel, scripts[i].answers, scripts[i].then),
                          Check(PlainVerify, wheel, scripts[i].answers, scripts[i].then), label);
        // With n below p a failure is a warning without a choice, so the other scripts would
        // repeat the same run.
        if (s.n < s.p) break;  // no questions to answer
      }
    }
  }
}

TEST(VerifyGuarantee, AgreesOnCoversMadeOfParts) {
  // Any six of 1..20 hold three of one half, any seven of 1..24 three of one
  // third, and each part's rows hold every triple of it: valid. Thinning
  // opens failures across the parts.
  struct Parts {
    int wheeled, p;
    std::vector<int16_t> rows;
  };
  // 20 is two halves of 10 and 24 is three thirds of 8; the numbers to wheel and the part size
  // must change together.
  for (const Parts& parts : {Parts{20, 6, testing::TwoHalfTripleCover(10)},
                             Parts{24, 7, testing::ThreeThirdTripleCover(8)}}) {
    SCOPED_TRACE(parts.p);
    const WheelTable whole = Wheel(parts.wheeled, 3, parts.p, parts.p, parts.rows);
    const Outcome valid = Check(VerifyGuarantee, whole);
    EXPECT_TRUE(valid.result.valid);
    ExpectSameOutcome(valid, Check(PlainVerify, whole), "whole");

    std::mt19937 rng(7);
    const WheelTable thinned = Wheel(parts.wheeled, 3, parts.p, parts.p, Thinned(parts.rows, parts.p, 0.85, rng));
    ExpectSameOutcome(Check(VerifyGuarantee, thinned), Check(PlainVerify, thinned), "thinned, all Yes");
    // Four wheeled numbers can split two and two over the halves, or two, one and one over the
    // thirds, so the argument above no longer promises three in one part. The test asks for
    // agreement, not for a given verdict.
    const WheelTable fourIf = Wheel(parts.wheeled, 3, parts.p, 4, parts.rows);
    ExpectSameOutcome(Check(VerifyGuarantee, fourIf), Check(PlainVerify, fourIf), "3 if 4");
  }
}

TEST(VerifyGuarantee, AgreesOnLargeUniverses) {
  // Large numbers to wheel with failures early enough for the plain check:
  // rows 1 .. p-1 and x for some x, so the first questions skip around them.
  std::mt19937 rng(99);
  // Order: numbers to wheel, k, p, n. Some entries sit right at the limit, as 60 + 7 - 3 = 64, so
  // a larger first number there would make the check refuse the wheel.
  for (const auto& [wheeled, k, p, n] : std::vector<std::tuple<int, int, int, int>>{
           {52, 6, 6, 6}, {60, 6, 6, 6}, {60, 5, 6, 6}, {54, 4, 6, 6}, {56, 5, 6, 4}, {58, 6, 6, 2},
           {50, 7, 7, 7}, {60, 6, 7, 3}, {57, 5, 7, 7}, {58, 7, 7, 1}, {60, 4, 7, 3}}) {
    std::vector<int16_t> rows = RandomRows(wheeled, p, 30, rng);
    // On 52 numbers pick 6, x takes 6, 9 and so on to 51, which gives 16 tickets 1-2-3-4-5-x.
    // Starting at p keeps x clear of the other positions.
    for (int x = p; x <= wheeled; x += 3) {
      // Written in falling order, with the largest position last, so these rows are unsorted as
      // well.
      for (int v = p - 1; v >= 1; --v) rows.push_back(static_cast<int16_t>(v));
      rows.push_back(static_cast<int16_t>(x));
    }
    const WheelTable wheel = Wheel(wheeled, k, p, n, rows);
    // The No after 25 accepted rows ends the run. Without it the default Yes would carry the plain
    // check through the whole universe, about 50 million drawings for six of 60.
    std::vector<int> answers(25, kAnswerYes);
    answers.push_back(kAnswerNo);
    ExpectSameOutcome(Check(VerifyGuarantee, wheel, answers), Check(PlainVerify, wheel, answers),
                      Format("%d/%d if %d on %d", k, p, n, wheeled));
  }
}

TEST(VerifyGuarantee, FullRepairLeavesAValidWheel) {
  // Answering Yes throughout, the grown wheel checks valid afterwards.
  std::mt19937 rng(3);
  WheelTable wheel = Wheel(13, 4, 6, 6, RandomRows(13, 6, 10, rng));
  const Outcome repaired = Check(VerifyGuarantee, wheel);
  EXPECT_GT(repaired.result.added, 0);
  ExpectSameOutcome(repaired, Check(PlainVerify, wheel), "repair");
  // One pass is enough because adding a ticket can only cover more: drawings already passed stay
  // covered, and each failure is covered by the row added for it.
  const Outcome again = Check(VerifyGuarantee, repaired.wheel);
  EXPECT_TRUE(again.result.valid);
  EXPECT_EQ(again.clips, std::vector<std::string>{"ClipGuaranteeValid"});
}

}  // namespace
TEST(VerifyGuarantee, YesToAllAsksOnceAndAddsWhatYesThroughoutWould) {
  std::mt19937 rng(3);
  // Same seed and shape as the full repair test above, so there is a long run of failures to
  // answer.
  const WheelTable wheel = Wheel(13, 4, 6, 6, RandomRows(13, 6, 10, rng));
  const Outcome each = Check(VerifyGuarantee, wheel);
  // Two rows are accounted for by the two answers below; a third is needed to show that rows are
  // added without a question.
  ASSERT_GT(each.result.added, 2);
  const Outcome all = Check(VerifyGuarantee, wheel, {kAnswerYes, kAnswerYesToAll});
  EXPECT_EQ(all.result.addedRows, each.result.addedRows);
  EXPECT_EQ(all.wheel.rows, each.wheel.rows);
  EXPECT_EQ(all.result.summary, each.result.summary);
  // The count is the real proof here: after the script Check answers Yes anyway, so further
  // questions would leave the rows the same and show up just as extra boxes.
  ASSERT_EQ(all.shown.size(), 3u) << "two questions and the summary";
  EXPECT_EQ(all.shown[0].style, kStyleYesNoToAllExclamation);
  // The clip belongs to the question, so rows added after Yes to All make no sound.
  EXPECT_EQ(std::count(all.clips.begin(), all.clips.end(), "ClipAttention"), 2);

  // No to All stops as No does.
  const Outcome none = Check(VerifyGuarantee, wheel, {kAnswerYes, kAnswerNoToAll});
  // The row accepted by the first Yes is kept; No to All ends the search without undoing it.
  EXPECT_EQ(none.result.added, 1);
  EXPECT_EQ(none.shown.size(), 3u);
}

}  // namespace pelmora
