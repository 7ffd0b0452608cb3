// Event scripts, their effects and the season memo.
#include "state/events.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/players.h"

namespace {

// The booking tail of a type: its line, its tag, whether it is an income and
// the total it goes to.
struct TTail {
  // The script's type number; at most one entry per type, since tailOf stops at the first match.
  int type;
  // Zero-based index of the tag line; the amount stands on the next line and the label on the one
  // after.
  size_t line;
  const char* tag;
  bool income;
  int category;
};

// Fan stock has its tag at index 4 because its two numbers fill 2 and 3; the other types here have
// no parameters, so it stands at 2. A type not listed here cannot book anything.
constexpr TTail kTails[] = {
    {EvInjury, 2, "im", true, CatTransferIncome},
    {EvPlayerLeaves, 2, "im", true, CatTransferIncome},
    {EvFanStock, 4, "dm", false, CatBitsAndPieces},
    {EvBooking, 2, "dm", false, CatBitsAndPieces},
    {EvNewPlayer, 2, "dm", false, CatPlayerPurchase},
    {EvIncome, 2, "im", true, CatAdvertising},
};

const TTail* tailOf(int type) {
  for (const TTail& t : kTails)
    if (t.type == type) return &t;
  return nullptr;
}

struct TRange {
  int32_t low, high;
};

class TParser {
 public:
  TParser(const std::vector<std::string>& lines, std::string* why) : lines_(lines), why_(why) {}

  bool number(size_t line, int32_t& out, TRange range = {INT32_MIN, INT32_MAX}) {
    if (line >= lines_.size()) return fail("line " + std::to_string(line + 1) + " is missing");
    if (!plat::TryStrToInt(lines_[line], out))
      return fail("line " + std::to_string(line + 1) + " is not a whole number: \"" + lines_[line] + "\"");
    if (out < range.low || out > range.high)
      return fail("line " + std::to_string(line + 1) + ": " + std::to_string(out) + " is outside " +
                  std::to_string(range.low) + ".." + std::to_string(range.high));
    return true;
  }
  bool text(size_t line, std::string& out) {
    if (line >= lines_.size()) return fail("line " + std::to_string(line + 1) + " is missing");
    out = lines_[line];
    return true;
  }
  bool has(size_t line) const { return line < lines_.size(); }
  const std::string& at(size_t line) const { return lines_[line]; }
  bool fail(const std::string& what) {
    if (why_) *why_ = what;
    return false;
  }

 private:
  const std::vector<std::string>& lines_;
  std::string* why_;
};

// The upper bound is the int16_t maximum, so the casts in setStock lose nothing.
constexpr TRange kStock{0, 32767};

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  try {
    lines = plat::ReadLines(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// An event's script or message: fixed data, read again only when it changes.
bool readDataLines(TGlobal& g, const std::string& path, std::vector<std::string>& lines) {
  try {
    lines = g.DataFileLines(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TArticle* articleById(Arr<TArticle, 1, 10>& articles, int id) {
  for (TArticle& a : articles)
    if (a.Id == id) return &a;
  return nullptr;
}

void setStock(TArticle& a, int32_t b) {
  a.Stock = static_cast<int16_t>(b);
  a.Sold = static_cast<int16_t>(b);
}

// The first X of the message becomes the name; the text is cut to 255 as the
// memo's lines were always cut.
std::vector<std::string> withName(const std::vector<std::string>& message, const std::string& name) {
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    if (i) text += "\r\n";
    text += message[i];
  }
  // Each \r\n counts as two of the 255 characters, and an X beyond them is gone before the search.
  // The name can lengthen the text, so it is cut again: 250 characters with a 12-letter name make
  // 261, and the last 6 are dropped.
  text = text.substr(0, 255);
  size_t x = text.find('X');
  if (x != std::string::npos) text.replace(x, 1, name);
  return plat::SplitLines(text.substr(0, 255));
}

// Leaves the line-up; PlayerCount counts line-up players only.
void leaveLineup(TGlobal& g, int i) {
  // Only a player with InLineup at 1 lowers the count, so a second call for the same player
  // changes nothing.
  if (g.Players[i].InLineup == 1 && g.PlayerCount > 0) --g.PlayerCount;
  g.Players[i].InLineup = 0;
}

}  // namespace

// Resets s first, so after a failure it holds whatever was parsed before the bad line. A type
// number without a case below needs no parameters, and an unknown one passes too.
bool ParseEventScript(const std::vector<std::string>& lines, TEventScript& s, std::string* why) {
  TParser p(lines, why);
  s = TEventScript{};
  int32_t v;
  if (!p.number(0, v, {0, INT32_MAX})) return false;
  s.Message = v;
  if (!p.number(1, v)) return false;
  s.Type = v;
  switch (s.Type) {
    case EvFoodStock:
    case EvFanStock: {
      int32_t a, b;
      // -1 stands for all fan articles in RunEvent, so it is the one negative id allowed there. A
      // food id may be any number; one that matches no item changes no stock.
      TRange items = s.Type == EvFanStock ? TRange{-1, INT32_MAX} : TRange{INT32_MIN, INT32_MAX};
      if (!p.number(2, a, items) || !p.number(3, b, kStock)) return false;
      s.Numbers = {a, b};
      break;
    }
    case EvAssistantCoach: {
      int32_t a, b;
      if (!p.number(2, a, {0, 4}) || !p.number(3, b, {-32768, 32767})) return false;
      s.Numbers = {a, b};
      break;
    }
    case EvDismissalPoints:
      if (!p.number(2, v)) return false;
      s.Numbers = {v};
      break;
    case EvMotivation:
      if (!p.text(2, s.Letter)) return false;
      // Only "mo" is followed by a number. With another tag Numbers stays empty, so RunEvent must
      // test Letter before it reads Numbers[0].
      if (s.Letter == "mo") {
        if (!p.number(3, v)) return false;
        s.Numbers = {v};
      }
      break;
    case EvKnock:
      if (!p.text(2, s.Letter)) return false;
      break;
    default:
      break;
  }
  // The tail is optional: without the expected tag the script is still valid and nothing is
  // booked. Once the tag stands there, amount and label are required. An EvIncome script with
  // "im", "5000" and "Posters" at indexes 2 to 4 gives Amount 5000.
  if (const TTail* t = tailOf(s.Type); t && p.has(t->line) && p.at(t->line) == t->tag) {
    if (!p.number(t->line + 1, v) || !p.text(t->line + 2, s.Label)) return false;
    if (s.Label.find(',') != std::string::npos) return p.fail("the booking label holds a comma");
    s.Tail = true;
    s.Amount = v;
  }
  return true;
}

std::string EventScriptPath(const TGlobal& g, int n) {
  return g.DatPath("EVERUN" + std::to_string(n) + ".DAT");
}

std::string EventMessagePath(const TGlobal& g, int k) {
  return g.DatPath("EVENT" + std::to_string(k) + ".DAT");
}

std::string EventMemoPath(const TGlobal& g) { return g.YearPath("EVENTS.DAT"); }

// LastMemoEntry finds entries by the leading and trailing dashes, so both must stay in the format.
std::string EventHeader(int matchDay) {
  return "--" + std::to_string(matchDay) + ". " + LoadText(20) + "--";
}

std::vector<std::string> LastMemoEntry(const std::vector<std::string>& memo) {
  for (size_t i = memo.size(); i-- > 0;) {
    const std::string& line = memo[i];
    // Four characters are the least in which the opening and closing dashes do not overlap; a line
    // of "---" is no header.
    if (line.size() >= 4 && line.starts_with("--") && line.ends_with("--"))
      return {memo.begin() + static_cast<std::ptrdiff_t>(i), memo.end()};
  }
  return {};
}

int SquadSize(const TGlobal& g) {
  int n = 0;
  for (int i = 1; i <= 106; ++i)
    if (g.Players[i].InSquad) ++n;
  return n;
}

int PickRandomSquadPlayer(TGlobal& g) {
  int k = plat::Random(g.PlayerCount) + 1;
  // Moving 1 to 2 gives the second player a double share: with PlayerCount 11 he is drawn at 2 in
  // 11, each one after him up to the 11th at 1 in 11.
  if (k == 1) k = 2;
  int seen = 0;
  for (int i = 1; i <= 106; ++i)
    if (g.Players[i].InSquad && ++seen == k) return i;
  return 0;
}

int PickRandomFreePlayer(TGlobal& g) {
  // The test below reads PositionCount, so the counts are renewed before the first draw.
  g.CountPositions();
  auto free = [&](int i) {
    const TPlayerInfo& p = g.Players[i];
    int pos = PositionIndex(p.Position);
    if (p.InSquad || pos < 0) return false;
    // pos counts from 0 and PositionCount from 1. The third goalkeeper, or the fifth player of
    // another position, fills it.
    return g.PositionCount[pos + 1] < (pos == 0 ? 3 : 5);
  };
  // A few uniform draws, then a scan from a drawn start: the pick stays random
  // and the search always ends.
  for (int tries = 0; tries < 106; ++tries) {
    int i = plat::Random(106) + 1;
    if (free(i)) return i;
  }
  int start = plat::Random(106);
  for (int k = 0; k < 106; ++k) {
    // Wraps so that each index 1..106 is tried once: start 105 gives 106, then 1, 2 and on to 105.
    int i = (start + k) % 106 + 1;
    if (free(i)) return i;
  }
  return 0;
}

// The order matters: first the effect, then the booking, then the memo. An effect that cannot
// happen returns before money moves, but a memo that cannot be written returns false with effect
// and booking already in place, so false does not mean that the state is unchanged.
bool RunEvent(TGlobal& g, TBilanzen& book, int n, const TFrameHooks& hooks) {
  if (n == 0) {
    if (g.MatchDay < 3 || g.MaxEvents == 0) return false;
    if (plat::Random(100) > 20) return false;
    n = plat::Random(g.MaxEvents) + 1;
  }
  std::vector<std::string> lines, message;
  TEventScript s;
  if (!readDataLines(g, EventScriptPath(g, n), lines) || !ParseEventScript(lines, s)) return false;
  // Without its message file the event still happens and files its header.
  if (!readDataLines(g, EventMessagePath(g, s.Message), message)) message.clear();

  std::string name;
  switch (s.Type) {
    case EvInjury:
    case EvPlayerLeaves: {
      int i = PickRandomSquadPlayer(g);
      if (i == 0) return false;
      if (s.Type == EvInjury) {
        g.PlayerStats[i].InjuryWeeks =
            plat::Wrap8(plat::Random(kMostInjuryDays - kLeastInjuryDays + 1) + kLeastInjuryDays);
      } else {
        g.Players[i].InSquad = 0;
        g.CountPositions();
      }
      leaveLineup(g, i);
      name = g.Players[i].Name.str();
      break;
    }
    case EvFoodStock:
      if (TArticle* a = articleById(g.FoodItems, s.Numbers[0])) setStock(*a, s.Numbers[1]);
      break;
    case EvFanStock:
      if (s.Numbers[0] == -1) {
        for (TArticle& a : g.FanArticles) setStock(a, s.Numbers[1]);
      } else if (TArticle* a = articleById(g.FanArticles, s.Numbers[0])) {
        setStock(*a, s.Numbers[1]);
      }
      break;
    case EvAssistantCoach: {
      if (g.AssistantCoach.Choice == 0) return false;
      int a = s.Numbers[0];
      g.AssistantCoach.Choice = static_cast<int16_t>(a);
      g.AssistantCoach.Hired = a == 0 ? 0 : 1;
      g.AssistantCoach.Wage = a == 0 ? 0 : s.Numbers[1];
      break;
    }
    case EvPointsLost:
      for (int i = 1; i <= 20; ++i) {
        if (!(g.Teams[i].Name == g.ClubName.str())) continue;
        uint8_t& points = g.Teams[i].Points;
        // Compared before subtracting because Points is unsigned: 4 - 6 would wrap to 254, while
        // here 4 gives 0 and 20 gives 14.
        points = points < 6 ? 0 : static_cast<uint8_t>(points - 6);
        break;
      }
      break;
    case EvDismissalPoints:
      g.DismissalPoints = static_cast<int16_t>(std::clamp<int32_t>(s.Numbers[0], 0, 32767));
      break;
    case EvMotivation:
      if (s.Letter != "mo") break;
      for (int i = 1; i <= 106; ++i) {
        if (!g.Players[i].InSquad) continue;
        int cap = TGlobal::SkillForClass(g.Players[i].QualityClass);
        // Summed in 64 bits because the script's number may be any int32_t. With a cap of 80, 70 +
        // 20 ends at 80 and 10 - 30 at 0; a class without a cap uses kMostSkill.
        int64_t m = static_cast<int64_t>(g.PlayerStats[i].Motivation) + s.Numbers[0];
        g.PlayerStats[i].Motivation = plat::Low8(std::clamp<int64_t>(m, 0, cap < 0 ? kMostSkill : cap));
      }
      break;
    case EvKnock:
      for (int i = 1; i <= 106; ++i) {
        const TPlayerInfo& p = g.Players[i];
        if (!p.InSquad || p.InLineup != 1 || s.Letter.size() != 1 || p.Position != s.Letter[0]) continue;
        if (g.PlayerStats[i].Knock < INT16_MAX) g.PlayerStats[i].Knock += 1;
        g.PlayerStats[i].KnockCounter = kKnockDays;
        name = p.Name.str();
        break;
      }
      break;
    case EvBuildStopped:
      for (int k = 1; k <= 4; ++k) {
        if (g.StadiumWeeksLeft[k] == 0) continue;
        g.StadiumWeeksLeft[k] = 0;
        // The order falls back to the level already reached; the loop then ends, so one event
        // calls off one build.
        g.StadiumOrdered[k] = g.StadiumLevel[k];
        break;
      }
      break;
    case EvBuildCut:
      for (int k = 1; k <= 4; ++k) {
        if (g.StadiumOrdered[k] <= 1) continue;
        g.StadiumWeeksLeft[k] = 0;
        --g.StadiumOrdered[k];
        break;
      }
      break;
    case EvNewPlayer: {
      if (SquadSize(g) >= kMaxSquad) return false;
      int i = PickRandomFreePlayer(g);
      if (i == 0) return false;
      g.Players[i].InSquad = 1;
      g.PlayerStats[i].Value = g.PlayerValue(g.Players[i].Name.str(), false);
      // Days run as 38 x Season + MatchDay, so the contract ends on day 38 of the current season:
      // Season 2 gives 114.
      g.PlayerStats[i].ContractEnd = plat::Wrap16(38 * static_cast<int>(g.Season) + 38);
      g.CountPositions();
      break;
    }
    case EvFullHouse:
      g.AttendanceFlag = 1;
      break;
    default:
      break;
  }

  if (s.Tail) {
    // Tail is set only for a type that tailOf knows, so the pointer is not null here.
    const TTail& t = *tailOf(s.Type);
    Book(g, &book, t.category, s.Label, s.Amount, t.income ? Flow::Income : Flow::Cost);
  }

  std::vector<std::string> memo;
  if (!readLines(EventMemoPath(g), memo)) memo.clear();
  if (!name.empty()) message = withName(message, name);
  memo.push_back(EventHeader(g.MatchDay));
  memo.insert(memo.end(), message.begin(), message.end());
  memo.push_back("");
  try {
    plat::WriteLines(EventMemoPath(g), memo);
  } catch (const std::exception& e) {
    if (hooks.ReportError) hooks.ReportError(std::string("The event memo could not be saved: ") + e.what());
    return false;
  }
  if (hooks.SetMailFlag) hooks.SetMailFlag(true);
  if (hooks.RefreshStatus) hooks.RefreshStatus();
  return true;
}
