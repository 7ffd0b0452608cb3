#pragma once
// The week's line-up and training rules on the game state: who may play, the
// units and their effects, the practice match, and the assistant coach, who
// plans the week and picks the line-up when the player gave no units. The
// training screen shows these and refreshes from the state after them.
#include <array>
#include <cstdint>

class TGlobal;
class TBilanzen;

// ---- line-up --------------------------------------------------------------------

// In the squad's running: not injured, not banned, under 5 yellow cards, no knock.
bool PlayerAvailable(const TGlobal& g, int player);
// Keeps the first 11 squad players that are lined up and available, clears
// InLineup of every other player; returns their number.
int ValidateLineup(TGlobal& g);

// ---- training units -------------------------------------------------------------

// Weekly change from the units of a kind (0..10; another number: none, false).
bool RecoveryEffect(int units, int& effect);
bool SkillEffect(int units, int& effect);  // technique and condition
// Units by kind: 0 recovery, 1 technique, 2 condition.
int UnitsOf(const TGlobal& g, int kind);
// One kind's effect (0 recovery, 1 technique, 2 condition) from the stored
// plan's units of that kind.
void SetUnitEffect(TGlobal& g, int kind);
// Each kind's effect from the stored plan's units.
void SetUnitEffects(TGlobal& g);
// The units := the stored plan, FreeUnits the rest of 10, the three effects.
void ApplySavedPlan(TGlobal& g);

// ---- practice match ---------------------------------------------------------------

// 38 x Season + MatchDay: the day an offer holds for.
int TrainingDay(const TGlobal& g);
// Offered on even league days while allowed.
bool PracticeMatchOffered(const TGlobal& g);
// The income of a practice match today (draws from the generator).
int32_t DrawPracticeMatchIncome(TGlobal& g);
// The same, kept as the day's offer (g.Run) that the training screen shows.
int32_t OfferPracticeMatch(TGlobal& g);
// Books the practice match of the day, once: the income (the day's offer
// when offerShown and one was drawn today, else a new draw) and the
// training's effect. False (nothing changed) when it is not allowed today.
bool BookPracticeMatch(TGlobal& g, TBilanzen& book, bool offerShown);

// ---- assistant coach ------------------------------------------------------------

// Whether the coach plans the week: no units given and a coach type hired.
bool CoachPlansWeek(const TGlobal& g);
// The coach type's training plan, applied.
void CoachTrainingPlan(TGlobal& g);
// The coach type's line-up. Type 4 also books the practice match on even
// league days while one is allowed (into the running balance book, when
// there is one); true when it did.
bool AutoLineup(TGlobal& g, bool offerShown);

// One entry of the coach's candidate list.
struct TCandidate {
  int16_t Player = 0;  // 0: empty
  int16_t Strength = 0;
  bool Used = false;
  char Position = ' ';
};
using TCandidateList = std::array<TCandidate, 16>;  // entries 1..15
// Strongest first, the order of equals as the quicksort gives it.
void SortCandidates(TCandidateList& list, int first, int last);
// The player of the first unused entry of that position, marked used; -1 none.
int TakeBestOfPosition(TCandidateList& list, char position);
