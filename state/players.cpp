// The 106 players: a new game's squad, team values, weekly counters, value.
#include "state/players.h"

#include <cmath>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

// Sets up the player pool for a new game and keeps it up to date from week to week. LoadPlayers
// reads and checks both files, fills the pool, lets BuildStartingSquad draw a squad by quota,
// gives it skills and finally puts the club's own names on it. Players[i] and PlayerStats[i]
// describe the same player, and the quality class 0..9 selects band, skill cap and base value. A
// Form of 0 means not yet set: PlayerValue and AdvancePlayerWeek both fill it by chance.
constexpr char kPositions[4] = {'T', 'V', 'M', 'S'};

// Indexed by quality class. Only bands 1..3 have quotas: classes 6 and 7 are band 1, 4 and 5 band
// 2, 1 to 3 band 3. Classes 0, 8 and 9 map to other bands, so the starting draw never picks them.
constexpr int kBands[10] = {0, 3, 3, 3, 2, 2, 1, 1, 5, 4};
constexpr int kCaps[10] = {50, 80, 80, 80, 90, 90, 100, 100, 100, 100};
constexpr int32_t kBaseValues[10] = {10000, 15000, 20000, 30000, 40000,
                                     45000, 50000, 60000, 80000, kMostPlayerValue};
static_assert(kCaps[9] == kMostSkill && kMostForm == 100);

// Squad totals per position (T, V, M, S) by difficulty.
constexpr int kSquadTotals[3][4] = {{2, 4, 4, 4}, {2, 5, 4, 3}, {1, 5, 4, 4}};
// Players drawn per difficulty, band (1..3) and position (T, V, M, S).
constexpr int kQuota[3][3][4] = {
    {{2, 2, 2, 2}, {0, 1, 1, 2}, {0, 1, 1, 0}},
    {{1, 2, 2, 1}, {1, 1, 1, 1}, {0, 2, 1, 1}},
    {{0, 2, 1, 1}, {1, 1, 1, 1}, {0, 2, 2, 2}},
};

[[noreturn]] void blockError(std::string_view path, size_t line, const std::string& what) {
  // Callers pass a zero-based index; the message counts lines from 1.
  throw plat::ConvertError(std::string(path) + " line " + std::to_string(line + 1) + ": " + what);
}

int wholeNumber(std::string_view path, const std::vector<std::string>& lines, size_t line,
                const char* field) {
  int32_t v;
  // blockError does not return, so v is read only after a successful conversion.
  if (!plat::TryStrToInt(lines[line], v))
    blockError(path, line, std::string(field) + " must be a whole number, not \"" + lines[line] + "\"");
  return v;
}

}  // namespace

int PositionIndex(char position) {
  // The result is also the column of the squad and quota tables and the index of the club's slot
  // ranges; PositionCount is one-based and needs it plus 1.
  for (int i = 0; i < 4; ++i)
    if (kPositions[i] == position) return i;
  return -1;
}

std::vector<TPlayerBlock> ReadPlayerBlocks(std::string_view path, int count, bool readPosition) {
  std::vector<std::string> lines = plat::ReadLines(path);
  size_t need = static_cast<size_t>(count) * 5;
  // Checked once up front so that the loop can index lines without further tests. Lines beyond the
  // needed number are ignored.
  if (lines.size() < need)
    throw plat::FileError(std::string(path) + " line " + std::to_string(lines.size() + 1) +
                          ": missing; " + std::to_string(count) + " players need " +
                          std::to_string(need) + " lines, the file has " +
                          std::to_string(lines.size()));
  std::vector<TPlayerBlock> blocks(static_cast<size_t>(count));
  for (size_t i = 0; i < blocks.size(); ++i) {
    // A block is name, position, quality class, picture variant and age; the fourth block starts
    // at index 15. Without readPosition the second line is skipped but must still be there.
    size_t at = 5 * i;
    TPlayerBlock& b = blocks[i];
    if (lines[at].empty()) blockError(path, at, "the player's name is empty");
    b.Name = lines[at].substr(0, kNameLength);
    if (readPosition) {
      const std::string& p = lines[at + 1];
      if (p.empty() || PositionIndex(p[0]) < 0)
        blockError(path, at + 1, "position must be T, V, M or S, not \"" + p + "\"");
      b.Position = p[0];
    }
    b.QualityClass = wholeNumber(path, lines, at + 2, "quality class");
    // The class later indexes the ten-entry tables, so a bad value is stopped here with its line
    // number.
    if (b.QualityClass < 0 || b.QualityClass > 9)
      blockError(path, at + 2, "quality class must be 0..9, not " + lines[at + 2]);
    b.PictureVariant = plat::Low8(wholeNumber(path, lines, at + 3, "picture variant"));
    b.Age = plat::Low8(wholeNumber(path, lines, at + 4, "age"));
  }
  return blocks;
}

namespace {

// The club's TEAMEI file, read and checked.
std::vector<TPlayerBlock> readOwnTeam(const TGlobal& g) {
  uint8_t crest = g.CrestNumberByName(g.ClubName.str());
  if (crest == 0) throw plat::FileError("no team is named \"" + g.ClubName.str() + "\"");
  return ReadPlayerBlocks(g.DatPath("TEAMEI" + std::to_string(crest) + ".DAT"), kClubPlayers, false);
}

// Squad players into the club's slots, by index, first free slot of the position.
void dressOwnTeam(TGlobal& g, const std::vector<TPlayerBlock>& slots) {
  bool used[kClubPlayers] = {};
  for (int i = 1; i <= kPoolPlayers; ++i) {
    TPlayerInfo& p = g.Players[i];
    int pos = PositionIndex(p.Position);
    // Whoever is outside the squad or has an unknown position letter takes no slot.
    if (p.InSquad != 1 || pos < 0) continue;
    // If the slots of a position are all used, the remaining squad players keep their pool name,
    // class, picture and age.
    for (int s = kSlotFirst[pos]; s < kSlotFirst[pos] + kSlotCount[pos]; ++s) {
      if (used[s]) continue;
      used[s] = true;
      const TPlayerBlock& b = slots[static_cast<size_t>(s)];
      p.Name = b.Name;
      p.QualityClass = static_cast<int16_t>(b.QualityClass);
      p.PictureVariant = b.PictureVariant;
      g.PlayerStats[i].Age = b.Age;
      break;
    }
  }
}

bool matches(const TGlobal& g, int i, char position, int band) {
  return g.Players[i].Position == position && g.QualityBand(i) == band;
}

}  // namespace

void TGlobal::LoadPlayers() {
  // Both files are read before anything is changed, so a missing or malformed file throws with the
  // current players still intact.
  std::vector<TPlayerBlock> pool = ReadPlayerBlocks(DatPath("SPIELER.DAT"), kPoolPlayers, true);
  std::vector<TPlayerBlock> own = readOwnTeam(*this);
  for (int i = 1; i <= kPoolPlayers; ++i) {
    const TPlayerBlock& b = pool[static_cast<size_t>(i - 1)];
    TPlayerInfo& p = Players[i];
    // A new game starts every player afresh, whatever an earlier game left.
    std::memset(static_cast<void*>(&PlayerStats[i]), 0, sizeof(TPlayerStatus));
    p.Name = b.Name;
    p.Position = b.Position;
    p.QualityClass = static_cast<int16_t>(b.QualityClass);
    p.PictureVariant = b.PictureVariant;
    PlayerStats[i].Age = b.Age;
    p.InLineup = 0;
    p.InSquad = 0;
  }
  // The order matters: skills need the squad, and dressing comes last because it replaces the
  // quality class. Quotas and starting skills therefore follow the pool's class, not the one in
  // the club's file.
  BuildStartingSquad();
  InitPlayerSkills();
  dressOwnTeam(*this, own);
}

void TGlobal::BuildStartingSquad() {
  int d = Difficulty;
  // The totals are the column sums of kQuota, for example 2 + 1 + 2 = 5 defenders at difficulty 2,
  // so both tables must change together. Another difficulty gives zero totals and an empty squad.
  for (int k = 0; k < 4; ++k)
    PositionCount[k + 1] = static_cast<int16_t>(d >= 1 && d <= 3 ? kSquadTotals[d - 1][k] : 0);
  for (char pos : kPositions) FillPositionQuota(pos);
  bool keeper = false;
  int field = 0;
  // Goes by index, not by quality: the first keeper and the first ten others start. Of the 14
  // players in each full quota, three stay out of the lineup.
  for (int i = 1; i <= kPoolPlayers; ++i) {
    TPlayerInfo& p = Players[i];
    if (p.InSquad != 1) continue;
    if (p.Position == 'T') {
      if (!keeper) p.InLineup = 1;
      keeper = true;
    } else if (field < 10) {
      p.InLineup = 1;
      ++field;
    }
  }
}

void TGlobal::FillPositionQuota(char position) {
  for (int band = 1; band <= 3; ++band)
    for (int n = BandQuota(position, band); n > 0; --n) PickSquadPlayer(position, band);
}

void TGlobal::PickSquadPlayer(char position, int band) {
  plat::Randomize();
  int count = 0;
  for (int i = 1; i <= kPoolPlayers; ++i)
    if (matches(*this, i, position, band)) ++count;
  // Counts from 1 to match seen. With no candidate, seen never reaches it, so nobody is added and
  // the loop just refreshes all values.
  int target = plat::Random(count) + 1;
  int seen = 0;
  for (int i = 1; i <= kPoolPlayers; ++i) {
    bool stop = false;
    if (matches(*this, i, position, band) && ++seen == target) {
      stop = true;
      int take = i;
      // A player drawn twice is replaced by the first free one of the same position and band. If
      // none is free, the pick is dropped and the squad stays one short.
      if (Players[i].InSquad == 1) {
        take = 0;
        for (int j = 1; j <= kPoolPlayers && !take; ++j)
          if (matches(*this, j, position, band) && Players[j].InSquad != 1) take = j;
      }
      if (take) {
        Players[take].InSquad = 1;
        PlayerStats[take].ContractEnd = 38;
        // The replacement may lie beyond i, where the loop stops, so its value is set here.
        if (take != i) PlayerStats[take].Value = PlayerValue(Players[take].Name.str(), true);
      }
    }
    // Before the break, so the drawn player is valued too. The first valuation of a player with
    // Form 0 also draws that form; later passes keep it.
    PlayerStats[i].Value = PlayerValue(Players[i].Name.str(), true);
    if (stop) break;
  }
}

int TGlobal::BandQuota(char position, int band) const {
  int pos = PositionIndex(position);
  // An unknown position gives -1, which the countdown in FillPositionQuota treats like 0.
  if (pos < 0) return -1;
  int d = Difficulty;
  if (d < 1 || d > 3 || band < 1 || band > 3) return 0;
  return kQuota[d - 1][band - 1][pos];
}

int TGlobal::QualityBand(int player) const {
  int c = Players[player].QualityClass;
  return c >= 0 && c <= 9 ? kBands[c] : 0;
}

int TGlobal::SkillForClass(int qualityClass) {
  return qualityClass >= 0 && qualityClass <= 9 ? kCaps[qualityClass] : -1;
}

int32_t TGlobal::BaseValue(int qualityClass) {
  return qualityClass >= 0 && qualityClass <= 9 ? kBaseValues[qualityClass] : 0;
}

void TGlobal::InitPlayerSkills() {
  for (int i = 1; i <= kPoolPlayers; ++i) {
    if (Players[i].InSquad != 1) continue;
    int c = Players[i].QualityClass;
    int cap = SkillForClass(c);
    // Class 9 ignores the difficulty and starts at its full cap of 100.
    float factor = c == 9 ? 1.0f : static_cast<float>(DifficultyFactor);
    // Rounded in the current (nearest, halves to even) mode.
    long double skill = std::nearbyint(static_cast<long double>(cap) * static_cast<long double>(factor));
    // An exact half goes to the even number: cap 90 at factor 0.75 is 67.5 and becomes 68, cap 50
    // at 0.25 is 12.5 and becomes 12. The cap of -1 for an unknown class ends as 0.
    uint8_t v = skill < 0 ? 0 : plat::Low8(static_cast<long long>(skill));
    PlayerStats[i].Motivation = PlayerStats[i].Technique = PlayerStats[i].Condition = v;
  }
}

// Gives the present squad the club's names, classes, pictures and ages again; membership and
// skills stay as they are.
void TGlobal::LoadOwnTeam() { dressOwnTeam(*this, readOwnTeam(*this)); }

void TGlobal::RecalcTeamAverages() {
  int m = 0, t = 0, c = 0;
  for (int i = 1; i <= kPoolPlayers; ++i) {
    if (Players[i].InLineup != 1 || Players[i].InSquad != 1) continue;
    m += PlayerStats[i].Motivation;
    t += PlayerStats[i].Technique;
    c += PlayerStats[i].Condition;
  }
  // The divisor stays 11 even with fewer starters, so each gap counts as zero: ten players at 80
  // give 800 / 11 = 72.
  Motivation = static_cast<int16_t>(m / 11);
  Technique = static_cast<int16_t>(t / 11);
  Condition = static_cast<int16_t>(c / 11);
}

void TGlobal::ClampTeamValues() {
  for (Int16* v : {&Motivation, &Technique, &Condition})
    if (*v < 0) *v = 0;
}

void TGlobal::RateFormation(std::string& destination) {
  int n[4] = {};
  for (int i = 1; i <= kPoolPlayers; ++i) {
    int pos = PositionIndex(Players[i].Position);
    if (Players[i].InLineup == 1 && pos >= 0) ++n[pos];
  }
  int k = n[0], d = n[1], m = n[2], a = n[3];
  int bonus = 0;
  if (k == 0) bonus = -4;
  // The defenders' value replaces the keeper penalty (six or more keep it).
  if (d <= 2) bonus = -2;
  else if (d == 3) bonus = -1;
  else if (d <= 5) bonus = 0;
  if (m <= 1) bonus -= 3;
  else if (m == 2) bonus -= 2;
  else if (m <= 4) bonus -= 1;
  if (a == 0) bonus -= 3;
  else if (a == 1) bonus -= 2;
  else if (a >= 3 && a <= 5) bonus += 2;
  // With one keeper, 4-3-3 scores 0 for defence, -1 for midfield and +2 for attack, so the bonus
  // is 5. SimulateMatch adds it to the tries, making 11 at home instead of 6.
  FormationBonus = static_cast<int16_t>(bonus * 5);
  destination = std::to_string(d) + "-" + std::to_string(m) + "-" + std::to_string(a);
}

void TGlobal::AdvancePlayerWeek() {
  for (int i = 1; i <= kPoolPlayers; ++i) {
    TPlayerStatus& s = PlayerStats[i];
    s.MatchYellow = 0;
    // A player without form gets 51..100.
    if (s.Form == 0) s.Form = plat::Low8(100 - plat::Random(50));
    if (s.InjuryWeeks > 0) --s.InjuryWeeks;
    if (s.Knock != 0) {
      // The knock clears in the same week its counter reaches zero, and at once if the counter was
      // zero already.
      if (s.KnockCounter > 0) --s.KnockCounter;
      if (s.KnockCounter == 0) s.Knock = 0;
    }
    if (s.RedBan > 0) {
      --s.RedBan;
      // The yellow card of the sending-off no longer counts.
      if (s.RedBan == 0 && s.Yellows > 0) --s.Yellows;
    }
    // Runs after the red-card step, so a yellow removed there already counts. Serving the last
    // suspended week wipes all yellows, and counting towards five starts again.
    if (s.Yellows >= 5 && s.Suspension > 0) {
      --s.Suspension;
      if (s.Suspension == 0) s.Yellows = 0;
    }
  }
}

int TGlobal::PlayerFitness(int index, int& cap) const {
  const TPlayerStatus& s = PlayerStats[index];
  cap = SkillForClass(Players[index].QualityClass);
  return (s.Motivation + s.Technique + s.Condition) / 3;
}

int32_t TGlobal::PlayerValue(std::string_view name, bool keepForm) {
  int i = PlayerIndexByName(name);
  if (i < 1) return 0;
  TPlayerStatus& s = PlayerStats[i];
  int c = Players[i].QualityClass;
  // Div 4 here, unlike PlayerFitness's div 3: a valuation's form tops out at 75.
  if (!keepForm) s.Form = plat::Low8((s.Motivation + s.Technique + s.Condition) / 4);
  if (s.Form == 0) {
    // Class 4 with its cap of 90 gets 41..90. Class 0 has no branch and keeps form 0, so its value
    // is 0.
    if (c >= 1 && c <= 7) s.Form = plat::Low8(SkillForClass(c) - plat::Random(50));
    else if (c == 8) s.Form = 90;
    else if (c == 9) s.Form = 100;
    // Valuing a player without form also overwrites the three skills, which is why
    // InitPlayerSkills runs after the squad is picked.
    s.Motivation = s.Technique = s.Condition = s.Form;
  }
  // Multiplied in 64 bits before dividing: class 4 at form 75 is 40000 * 75 / 100 = 30000.
  return plat::Wrap32(static_cast<int64_t>(BaseValue(c)) * s.Form / 100);
}

void TGlobal::CountPositions() {
  for (int k = 1; k <= 4; ++k) PositionCount[k] = 0;
  for (int i = 1; i <= kPoolPlayers; ++i) {
    int pos = PositionIndex(Players[i].Position);
    if (Players[i].InSquad == 1 && pos >= 0) ++PositionCount[pos + 1];
  }
}

void TGlobal::ResetPlayerSeasonState() {
  for (int i = 1; i <= kPoolPlayers; ++i) {
    TPlayerStatus& s = PlayerStats[i];
    s.Knock = 0;
    s.KnockCounter = 0;
    s.MatchYellow = 0;
    s.Yellows = 0;
    s.Suspension = 0;
    s.InjuryWeeks = 0;
    // Zero marks the form as unset, so the next weekly step or valuation draws a new one.
    s.Form = 0;
    s.Goals = 0;
  }
}

int TGlobal::TeamRankByName(std::string_view name) const {
  // The index is the table position only while the records are sorted, so the answer is as current
  // as the last OrderLeagueTable.
  for (int i = 1; i <= 20; ++i)
    if (Teams[i].Name == name) return i;
  return -1;
}
