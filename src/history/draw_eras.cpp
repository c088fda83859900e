// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_eras.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "common/text_format.h"
#include "history/draw_import.h"

namespace pelmora {

namespace {

// Finds where a game changed within the drawings of a file and cuts a reading down to one era.
// FindDrawEras works on indexes in date order and looks first for an older pick size, then for a
// growing main range, then for a growing second drum, then for a bonus brought in; the first kind
// of change found settles the eras. SelectEra keeps the drawings of one era or span of dates, and
// SplitEras does this once for each era. They pass on one DrawFileReading, changed in place, so
// its summary is worked out again whenever drawings are taken out.
constexpr double kOneInAMillion = 1e-6;
// An era shorter than this is not taken as a game of its own, however
// unlikely its numbers: a few hand-made lines ("1,2,3,4,5,6") are not a
// game that changed.
constexpr size_t kShortestEra = 8;

// Works on the half-open range [lo, hi) of the oldest-first order and calls itself on the part
// before and the part after a change, so a game that changed twice gives three spans. The left
// part is handled first, which keeps the spans in date order. A place lies at least kShortestEra
// after lo and before hi, so both parts are shorter than the range and not empty, and the
// recursion ends.
void Split(const std::vector<int>& highest, int drawn, size_t lo, size_t hi, std::vector<EraSpan>& out) {
  int top = 0;
  for (size_t i = lo; i < hi; ++i) top = std::max(top, highest[i]);
  // The places for a change: each drawing that first goes above all before
  // it; the evidence of a place is how unlikely the part before is under
  // the newer game's range (the log of the likelihood ratio).
  const double significant = std::log(kOneInAMillion);
  std::vector<std::pair<size_t, double>> places;
  double best = significant;
  int before = 0;
  for (size_t j = lo; j < hi; ++j) {
    // Three things make a place: enough drawings before it, a new high at it, and a high before it
    // that is still below the top of the range. The last one fails once the top has been drawn, so
    // no change is sought after that point.
    if (j - lo >= kShortestEra && highest[j] > before && before < top) {
      const double chance = ChanceAtOrBelow(before, top, drawn);
      // The drawings are independent, so their chances multiply and the logs add up. With 6
      // numbers, a high of 49 under a range of 59 has a chance of about 0.310, log -1.17. Eleven
      // such drawings give -12.87, which is not below log(1e-6) = -13.82; twelve give -14.04 and
      // count. A chance of 0 has no finite log, so it is set to minus infinity by hand.
      const double evidence =
          chance <= 0 ? -std::numeric_limits<double>::infinity() : static_cast<double>(j - lo) * std::log(chance);
      if (evidence < significant) places.emplace_back(j, evidence);
      best = std::min(best, evidence);
    }
    before = std::max(before, highest[j]);
  }
  // No place is unlikely enough, so the whole range is one era. This is the end of the recursion.
  if (places.empty()) {
    out.push_back({lo, hi - lo, top});
    return;
  }
  // The places nearly as likely as the best one bound the drawings that
  // either game could have drawn.
  size_t first = hi;
  size_t last = lo;
  for (const auto& [j, evidence] : places) {
    // Subtracting the negative threshold widens the bound: with a best of -40, places down to
    // about -26.2 still count. The best place itself passes by equality, so first and last are set
    // whenever there is a place.
    const bool nearTheBest = evidence == best || (std::isfinite(best) && evidence <= best - significant);
    if (!nearTheBest) continue;
    first = std::min(first, j);
    last = std::max(last, j);
  }
  // The drawings from first up to, but not including, last go to neither call and so end up in no
  // span. With a single near-best place first equals last, and nothing is left between the eras.
  Split(highest, drawn, lo, first, out);
  Split(highest, drawn, last, hi, out);
}

}  // namespace

// Drawing without putting back: the first number is at or below the limit in below of highest
// cases, the next in below - 1 of highest - 1, and so on. For 2 numbers, a limit of 2 and a
// highest of 3 this gives 2/3 * 1/2 = 1/3. Since below is less than highest in the loop, the
// divisor stays above zero.
double ChanceAtOrBelow(int below, int highest, int drawn) {
  if (below >= highest) return 1;
  if (below <= 0) return 0;
  // A bonus may repeat a drawn number, so fewer distinct numbers than drawn
  // can hold a drawing.
  drawn = std::min(drawn, below);
  double chance = 1;
  for (int i = 0; i < drawn; ++i) chance *= static_cast<double>(below - i) / static_cast<double>(highest - i);
  return chance;
}

std::vector<EraSpan> FindEraSpans(const std::vector<int>& highest, int drawn) {
  std::vector<EraSpan> spans;
  if (highest.empty()) return spans;
  // At least one number is assumed drawn, as with none each chance would be 1 and no change could
  // show.
  Split(highest, std::max(drawn, 1), 0, highest.size(), spans);
  return spans;
}


namespace {

// The least run of oldest drawings taken as an era of its own when they lack the last number or
// the bonus. Those two changes are told by this count and by the order of the drawings, not by a
// chance.
constexpr size_t kShortestBonusEraDrawings = 8;

// The date as one number with the century in it, so that 12/31/1999 (19991231) sorts before
// 01/01/2000 (20000101).
int64_t FullKey(const ImportedDraw& d) {
  return static_cast<int64_t>(d.fullYear) * 10000 + d.record.date.month * 100 + d.record.date.day;
}

// The drawings' indexes in date order, oldest first.
std::vector<size_t> OldestFirst(const std::vector<ImportedDraw>& draws) {
  std::vector<size_t> order(draws.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort, so drawings of the same day keep the order they have in the vector.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return FullKey(draws[a]) < FullKey(draws[b]); });
  return order;
}

}  // namespace

// Expects the columns and draws of the reading to be filled in. It may move drawings to the unread
// lines, so a caller has to check afterwards that some are left. The draws themselves stay in file
// order; what is sorted is the list of indexes.
void FindDrawEras(DrawFileReading& out) {
  out.eras.clear();
  out.rangeEras = false;
  const std::vector<size_t> order = OldestFirst(out.draws);
  std::vector<int> highest;
  for (const size_t i : order) {
    const DrawRecord& r = out.draws[i].record;
    int top = r.bonus;
    for (size_t k = 0; k < out.numberColumns.size(); ++k) top = std::max<int>(top, r.numbers[k]);
    // This vector runs parallel to order, not to out.draws: position 0 is the oldest drawing.
    highest.push_back(top);
  }
  out.betweenEras.clear();
  // Drawings of one number fewer: the older era of a game that came to draw
  // one more, when they are the oldest drawings, enough of them, and every
  // later one is whole. Otherwise each is a line not read.
  size_t fewer = 0;
  while (fewer < order.size() && out.draws[order[fewer]].oneFewer) ++fewer;
  const size_t anyFewer = static_cast<size_t>(
      std::count_if(out.draws.begin(), out.draws.end(), [](const ImportedDraw& d) { return d.oneFewer; }));
  // The run at the start must hold every such drawing. Ten at the start and none later make an
  // era; ten at the start and one later (10 against 11) make eleven lines not read.
  const bool pickEra = fewer == anyFewer && fewer >= kShortestBonusEraDrawings && fewer < order.size();
  if (anyFewer > 0 && !pickEra) {
    const std::string& name = out.columnNames[static_cast<size_t>(out.numberColumns.back())];
    std::vector<ImportedDraw> whole;
    for (const ImportedDraw& d : out.draws) {
      if (!d.oneFewer) {
        whole.push_back(d);
        continue;
      }
      out.unread.push_back({d.line, Format("Line %zu: the number in column \"%s\" is missing.", d.line, name.c_str())});
    }
    std::sort(out.unread.begin(), out.unread.end(),
              [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    // The drawings are fewer now, so the summary and the eras start afresh. The second call finds
    // no drawing with a number missing and cannot come back here. If no whole drawing was left, it
    // ends with no eras at all.
    out.draws = std::move(whole);
    SummariseReading(out);
    FindDrawEras(out);
    return;
  }
  // Both eras are cut from the same columns, and the newer starts as a copy so that they share the
  // bonus setting. Growing ranges are not sought in such a file, so rangeEras stays false.
  if (pickEra) {
    DrawEra older;
    older.from = out.draws[order[0]].record.date;
    older.to = out.draws[order[fewer - 1]].record.date;
    older.count = fewer;
    older.pickSize = out.pickSize() - 1;
    older.hasBonus = out.hasBonus();
    DrawEra newer = older;
    newer.from = out.draws[order[fewer]].record.date;
    newer.to = out.draws[order.back()].record.date;
    newer.count = order.size() - fewer;
    newer.pickSize = out.pickSize();
    older.highestNumber = *std::max_element(highest.begin(), highest.begin() + static_cast<long>(fewer));
    newer.highestNumber = *std::max_element(highest.begin() + static_cast<long>(fewer), highest.end());
    out.eras = {older, newer};
    return;
  }
  // The second drum's range growing from a date on (EuroMillions' Lucky
  // Stars from 9 to 11 to 12), where the main drum's stayed.
  std::vector<int> extraHighest;
  for (const size_t i : order) {
    int top = 0;
    for (const int16_t e : out.draws[i].record.extra) top = std::max<int>(top, e);
    extraHighest.push_back(top);
  }
  std::vector<EraSpan> spans = FindEraSpans(highest, out.pickSize() + (out.hasBonus() ? 1 : 0));
  out.extraEras = false;
  // The second drum is looked at only where the main drum shows one era, so spans come from one
  // drum or the other and never from a mix of both.
  if (spans.size() == 1 && out.hasExtra()) {
    std::vector<EraSpan> extraSpans = FindEraSpans(extraHighest, out.extraCount());
    if (extraSpans.size() > 1) {
      spans = std::move(extraSpans);
      out.extraEras = true;
    }
  }
  size_t next = 0;
  for (const EraSpan& span : spans) {
    // Whatever lies between the end of the last span and the start of this one is noted by its
    // line in the file. The first span starts at 0 and the last one ends with the order, so
    // nothing is left over after the loop.
    for (; next < span.first; ++next) out.betweenEras.push_back(out.draws[order[next]].line);
    next = span.first + span.count;
    DrawEra era;
    era.from = out.draws[order[span.first]].record.date;
    era.to = out.draws[order[span.first + span.count - 1]].record.date;
    era.count = span.count;
    era.highestNumber = *std::max_element(highest.begin() + static_cast<long>(span.first),
                                          highest.begin() + static_cast<long>(span.first + span.count));
    era.extraHighest = *std::max_element(extraHighest.begin() + static_cast<long>(span.first),
                                         extraHighest.begin() + static_cast<long>(span.first + span.count));
    era.hasBonus = out.hasBonus();
    era.pickSize = out.pickSize();
    out.eras.push_back(era);
  }
  out.rangeEras = out.eras.size() > 1;
  // A bonus brought in from a date on: the oldest drawings all without one,
  // every later one with it. Operators leave a bonus out where it was not
  // recorded, so a few such lines are no change of the game.
  if (out.eras.size() == 1 && out.hasBonus() && !out.withoutBonus.empty()) {
    size_t without = 0;
    while (without < order.size() && out.draws[order[without]].record.bonus == 0) ++without;
    // The oldest run must account for each line noted as without a bonus. If 20 lines lack it but
    // only the 18 oldest are in a row, the other two show that gaps happen in this file, and it
    // stays one era.
    if (without == out.withoutBonus.size() && without >= kShortestBonusEraDrawings && without < order.size()) {
      DrawEra older = out.eras.front();
      // Copied before the older era is changed, so the newer one keeps the bonus and the last date
      // of the whole file.
      DrawEra newer = older;
      older.to = out.draws[order[without - 1]].record.date;
      older.count = without;
      older.hasBonus = false;
      newer.from = out.draws[order[without]].record.date;
      newer.count = order.size() - without;
      older.highestNumber = *std::max_element(highest.begin(), highest.begin() + static_cast<long>(without));
      newer.highestNumber = *std::max_element(highest.begin() + static_cast<long>(without), highest.end());
      out.eras = {older, newer};
    }
  }
}


// Compares each era with the one before it, so a file of one era gives no such line. The tests run
// from the change of pick size down to the range of the main drum, and each pair gets one
// sentence.
std::vector<std::string> DescribeEras(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  for (size_t i = 1; i < reading.eras.size(); ++i) {
    const DrawEra& era = reading.eras[i];
    const DrawEra& before = reading.eras[i - 1];
    if (era.pickSize != before.pickSize) {
      lines.push_back(Format("From %s the drawings have %d numbers; before, %d.", FormatDrawDate(era.from).c_str(),
                             era.pickSize, before.pickSize));
    } else if (reading.extraEras) {
      lines.push_back(Format("From %s the second drum's numbers go up to %d; before, up to %d.",
                             FormatDrawDate(era.from).c_str(), era.extraHighest, before.extraHighest));
    } else if (era.hasBonus != before.hasBonus) {
      lines.push_back(Format("From %s the drawings have a bonus number; before, none.", FormatDrawDate(era.from).c_str()));
    } else {
      lines.push_back(Format("From %s the drawings use numbers up to %d; before, up to %d.",
                             FormatDrawDate(era.from).c_str(), era.highestNumber, before.highestNumber));
    }
  }
  if (!reading.betweenEras.empty()) {
    std::string list;
    for (size_t i = 0; i < reading.betweenEras.size(); ++i) {
      if (i > 0) list += ", ";
      list += std::to_string(reading.betweenEras[i]);
    }
    lines.push_back(Format("Left out, as either game could have drawn %s: %s %s.",
                           reading.betweenEras.size() == 1 ? "it" : "them",
                           reading.betweenEras.size() == 1 ? "line" : "lines", list.c_str()));
  }
  return lines;
}

Status ParseEraChoice(const std::string& text, EraChoice& choice) {
  // The choice is reset first, so "newest" stands for the default kind and a text that fails
  // leaves no dates behind.
  choice = EraChoice{};
  if (text == "newest") return Status::Ok();
  if (text == "oldest") {
    choice.kind = EraChoice::Kind::Oldest;
    return Status::Ok();
  }
  if (text == "all") {
    choice.kind = EraChoice::Kind::All;
    return Status::Ok();
  }
  // The first dash divides the text, so the dates themselves must be written without dashes, as in
  // 01/01/15-10/03/15. Two dates in the wrong order pass here and fail in SelectEra, where no
  // drawing lies between them.
  const size_t dash = text.find('-');
  const auto from = dash == std::string::npos ? std::nullopt : ParseDrawDate(text.substr(0, dash));
  const auto to = dash == std::string::npos ? std::nullopt : ParseDrawDate(text.substr(dash + 1));
  if (!from || !to) {
    return Status::Fail("An era is \"newest\", \"oldest\", \"all\" or two dates MM/DD/YY joined by \"-\".");
  }
  choice.kind = EraChoice::Kind::Dates;
  choice.from = *from;
  choice.to = *to;
  return Status::Ok();
}

// Keeps the drawings dated from the first to the last day of the choice, both included. The
// reading is not touched until the choice has passed its checks and holds a drawing, so a failure
// leaves it as it was. The list of eras stays whole, so DescribeEras can still tell of the
// changes.
Status SelectEra(DrawFileReading& reading, const EraChoice& choice, int numbersInLotto, int extraHighest) {
  // With one era there is nothing to choose. Dates still have to be applied, as they may cut
  // through that era.
  if (reading.eras.size() <= 1 && choice.kind != EraChoice::Kind::Dates) return Status::Ok();
  DrawDate from;
  DrawDate to;
  auto takeEra = [&](const DrawEra& era) {
    from = era.from;
    to = era.to;
  };
  switch (choice.kind) {
    case EraChoice::Kind::Newest: takeEra(reading.eras.back()); break;
    case EraChoice::Kind::Oldest: takeEra(reading.eras.front()); break;
    case EraChoice::Kind::Fitting: {
      // Starts from the newest era and goes through them oldest first, so the last one that fits
      // wins. With eras up to 49 and up to 59, a database of 49 takes the older; a database of 59
      // could hold both and takes the newer. If none fits, the newest stays.
      const DrawEra* fitting = &reading.eras.back();
      for (const DrawEra& era : reading.eras)
        if (era.highestNumber <= numbersInLotto && (extraHighest == 0 || era.extraHighest <= extraHighest)) {
          fitting = &era;
        }
      takeEra(*fitting);
      break;
    }
    case EraChoice::Kind::All:
    case EraChoice::Kind::Dates: {
      from = choice.kind == EraChoice::Kind::All ? reading.eras.front().from : choice.from;
      to = choice.kind == EraChoice::Kind::All ? reading.eras.back().to : choice.to;
      std::set<int> ranges;
      for (const DrawEra& era : reading.eras) {
        if (IsLater(era.from, to) || IsEarlier(era.to, from)) continue;
        // Packs what tells two games apart into one number. Six numbers up to 49 give (49 * 100 +
        // 0) * 10 + 6 = 49006, and up to 59 give 59006: two keys, so the span is refused. The
        // highest numbers count only where the ranges made the eras, so eras that differ by the
        // bonus alone share a key and may be taken together.
        ranges.insert(((reading.rangeEras ? era.highestNumber : 0) * 100 + (reading.extraEras ? era.extraHighest : 0)) *
                          10 +
                      era.pickSize);
      }
      if (ranges.size() > 1) {
        return Status::Fail(Format("The drawings from %s to %s belong to different games (%s); take one "
                                   "era, or make one database of each.",
                                   FormatDrawDate(from).c_str(), FormatDrawDate(to).c_str(),
                                   [&] {
                                     std::string list;
                                     for (const DrawEra& era : reading.eras) {
                                       if (!list.empty()) list += ", ";
                                       list += reading.extraEras
                                                   ? Format("second-drum numbers up to %d from %s", era.extraHighest,
                                                            FormatDrawDate(era.from).c_str())
                                                   : Format("%d numbers up to %d from %s", era.pickSize,
                                                            era.highestNumber, FormatDrawDate(era.from).c_str());
                                     }
                                     return list;
                                   }()
                                       .c_str()));
      }
      break;
    }
  }
  std::vector<ImportedDraw> kept;
  size_t left = 0;
  DrawDate leftFrom;
  DrawDate leftTo;
  for (const ImportedDraw& d : reading.draws) {
    const bool between =
        std::find(reading.betweenEras.begin(), reading.betweenEras.end(), d.line) != reading.betweenEras.end();
    // Tested before the dates, as such a drawing can share a day with the end of an era. It is not
    // counted as another era's either.
    if (between) continue;  // said apart
    if (!IsEarlier(d.record.date, from) && !IsLater(d.record.date, to)) {
      kept.push_back(d);
      continue;
    }
    if (left == 0 || IsEarlier(d.record.date, leftFrom)) leftFrom = d.record.date;
    if (left == 0 || IsLater(d.record.date, leftTo)) leftTo = d.record.date;
    ++left;
  }
  if (kept.empty()) {
    return Status::Fail(Format("No drawing of the file lies from %s to %s.", FormatDrawDate(from).c_str(),
                               FormatDrawDate(to).c_str()));
  }
  reading.draws = std::move(kept);
  reading.otherEras = left;
  // The drawings of an era of one number fewer: the last number column is
  // not theirs.
  bool whole = false;
  bool fewer = false;
  for (const ImportedDraw& d : reading.draws) (d.oneFewer ? fewer : whole) = true;
  if (fewer && !whole) {
    const int last = reading.numberColumns.back();
    reading.numberColumns.pop_back();
    reading.leftOut.push_back({last, "the drawings of this era have one number fewer"});
    std::sort(reading.leftOut.begin(), reading.leftOut.end(),
              [](const ColumnLeftOut& a, const ColumnLeftOut& b) { return a.column < b.column; });
    reading.ignoredColumns.push_back(last);
    std::sort(reading.ignoredColumns.begin(), reading.ignoredColumns.end());
    // Within the columns that are left these drawings are whole. With the mark still set,
    // FindDrawEras would take them for incomplete again.
    for (ImportedDraw& d : reading.draws) d.oneFewer = false;
  }
  // The drawings of an era before the bonus: a game without one.
  bool anyBonus = false;
  for (const DrawEra& era : reading.eras)
    if (!IsLater(era.from, to) && !IsEarlier(era.to, from)) anyBonus = anyBonus || era.hasBonus;
  // The column is given up only when no era touching the span has a bonus. The list of lines
  // without one is then emptied, as a bonus is no longer expected of them.
  if (!anyBonus && reading.bonusColumn >= 0) {
    reading.leftOut.push_back({reading.bonusColumn, "the drawings of this era have no bonus"});
    std::sort(reading.leftOut.begin(), reading.leftOut.end(),
              [](const ColumnLeftOut& a, const ColumnLeftOut& b) { return a.column < b.column; });
    reading.ignoredColumns.push_back(reading.bonusColumn);
    std::sort(reading.ignoredColumns.begin(), reading.ignoredColumns.end());
    reading.bonusColumn = -1;
    reading.withoutBonus.clear();
  }
  reading.otherErasText =
      left == 0 ? std::string()
                : Format("Left out as drawings of another era: %zu, from %s to %s.", left,
                         FormatDrawDate(leftFrom).c_str(), FormatDrawDate(leftTo).c_str());
  SummariseReading(reading);
  return Status::Ok();
}

std::vector<DrawFileReading> SplitEras(const DrawFileReading& reading) {
  std::vector<DrawFileReading> parts;
  for (const DrawEra& era : reading.eras) {
    DrawFileReading part = reading;
    EraChoice choice;
    // Dates and not Newest, because SelectEra returns at once for a single era of another kind and
    // would leave the drawings of the whole file in the part.
    choice.kind = EraChoice::Kind::Dates;
    choice.from = era.from;
    choice.to = era.to;
    // While selecting, the part knows this era alone. Two eras can meet on one day, and the
    // neighbour would then count as touched and have the span refused. The full list is put back
    // afterwards for the description.
    part.eras = {era};
    if (SelectEra(part, choice)) {
      part.eras = reading.eras;
      parts.push_back(std::move(part));
    }
  }
  return parts;
}

}  // namespace pelmora
