// The assistant coach on the training screen: the state's plan and line-up,
// then the screen refreshed from the state.
#include "club/training.h"
#include "state/coach.h"
#include "state/global.h"

void CoachTrainingPlan(TGlobal& g, TForm_Training* form) {
  CoachTrainingPlan(g);
  if (!form) return;
  ApplySavedPlan(g, form);
  form->RefreshTeamGauges();
}

void AutoLineup(TGlobal& g, TForm_Training* form) {
  if (AutoLineup(g, form != nullptr) && form) ShowPracticeMatchPlayed(*form);
}
