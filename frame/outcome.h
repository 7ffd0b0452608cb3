#pragma once
// The outcome pictures on the cover, the season button's steps through the
// end of a season, and the season-end bonuses. The frame's handlers
// (ShowMatchOutcome, I_DeckblattClick, SB_NeustartClick) run these.
#include <string>

class TForm_Haupt;
class TObject;
class TGlobal;

// What the season button does next (TSeasonButton, frame/haupt.h): the frame
// keeps it, the caption shows it (texts 19, 23, 24).
enum class TSeasonButton;
TSeasonButton SeasonButtonOf(const TForm_Haupt& frame);
void SetSeasonButton(TForm_Haupt& frame, TSeasonButton state);

// The match just finished: SIEG, GLEICH or LOSER (a won cup final: its
// calendar title, the cup bonus) on the cover for five seconds.
void ShowOutcomePicture(TForm_Haupt& frame);
// A click on the cover or the timer's tick: the season's final position
// once the calendar has reached its end, the dismissal steps, or the cover
// goes.
void CoverClicked(TForm_Haupt& frame);
// The season button.
void SeasonButtonClicked(TForm_Haupt& frame, TObject* sender);
// "End of Season": the end-of-season screen in the top division, the
// promotion or failure on the cover in the lower division.
void EndOfSeasonStep(TForm_Haupt& frame);

// Whether the coach loses the job at that final position (the squad is
// judged at "New Season").
bool PositionLosesJob(int division, int position);
// The cover text of the season's final position ("" for the champion).
std::string SeasonEndCoverText(int division, int position);
// A picture name taken from a data file is a plain stem: letters, digits
// and '_' only.
bool IsPictureStem(const std::string& name);

