#pragma once
// The week before a match: training and play-style effects, the opponent's
// style with the foul and card budgets, the other matches of the date and the
// two match powers.
#include <functional>

class TGlobal;

// What the weekly step hands over to outside the game state. Unset entries do
// nothing, so the step runs headless.
struct TMatchDayHooks {
  // The main frame's status refresh.
  std::function<void()> RefreshStatus;
};

// The set-up of a match day at the club's kick-off: wear and training (unless
// the cup record of a cup date is invalid), the ten league fixtures or every
// cup pairing simulated, then both match powers.
void PlayMatchDay(TGlobal& g, const TMatchDayHooks& hooks = {});
// Style effects and budgets, the assistant coach's plan when no units were
// given, team values from the effects (0..100), the players' skills, the
// team strength and the opponent's style.
void ApplyTrainingPlan(TGlobal& g, const TMatchDayHooks& hooks = {});
// Adds the deltas to the squad's skills (line-up players the whole delta,
// the others half of a gain and nothing of a loss), each kept within 0..the
// cap of the player's class, then recomputes the team values from the line-up.
void ApplyTrainingToPlayers(TGlobal& g, int dMotivation, int dTechnique, int dCondition);
// Reseeds, draws OpponentStyle 0..10 and sets the opponent's budgets and Run.OpponentBonus.
void DrawOpponentStyle(TGlobal& g);
// OwnPower from home ground, crowd, table position, style, bribe, TeamStrength
// and the formation bonus (which it recomputes).
void ComputeOwnPower(TGlobal& g);
// Run.OpponentBonus and OpponentPower from the opponent's strength, the match day
// and both table positions.
void ComputeOpponentPower(TGlobal& g);
