// The cover's outcomes and the season button.
#include "frame/outcome.h"

#include <cctype>
#include <cstdint>
#include <exception>

#include "frame/haupt.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/season_end.h"
#include "state/turn.h"

namespace {

// The picture replaces the old one; a missing picture leaves the image
// empty rather than showing the last outcome again.
void ShowPicture(TForm_Haupt& f, const std::string& name) {
  f.I_Deckblatt->Picture.Clear();
  if (IsPictureStem(name)) Global->LoadPicture(f.I_Deckblatt->Picture, name, 1);
  f.I_Deckblatt->Invalidate();
}

void PlayCrowd(TForm_Haupt& f) {
  if (!Global->SoundOn) return;
  try {
    f.MP_SON->FileName = Global->SndDir + "GROELTR7.WAV";
    f.MP_SON->Open();
    f.MP_SON->Play();
  } catch (const std::exception&) {
    // No sound device or no file: the picture shows without it.
  }
}

void CoverOnly(TForm_Haupt& f, bool picture) {
  f.P_Buttons->Hide();
  f.ShowCover();
  f.I_Deckblatt->SetVisible(picture);
}

// The season's final position: shown once, when the calendar has reached
// its last line, with its bonus and next season's cup place.
void ShowSeasonEnd(TForm_Haupt& f) {
  TGlobal& g = *Global;
  // The way on starts with "End of Season", whatever the button said before
  // a game was loaded.
  SetSeasonButton(f, TSeasonButton::EndOfSeason);
  f.SB_Neustart->SetEnabled(true);
  const TSeasonPlace place = BookSeasonPlace(g, Bilanzen);
  if (place.Position == 0) return;
  f.Deckblatt->SetCaption(SeasonEndCoverText(g.Division, place.Position));
  if (place.Champion) {
    ShowPicture(f, "CHAMPION");
    CoverOnly(f, true);
    PlayCrowd(f);
  } else {
    CoverOnly(f, false);
  }
  f.RefreshStatus();
}

void NextSeason(TForm_Haupt& f) {
  TGlobal& g = *Global;
  // The season number stops at its type's end rather than turn negative.
  if (g.Season < INT16_MAX) g.Season = static_cast<int16_t>(g.Season + 1);
  f.ResetSeasonState();
  f.PrepareNewSeason();
  f.StartSeason(1);
}

void NewStart(TForm_Haupt& f) {
  f.Timer1->SetEnabled(false);
  try {
    f.MP_SON->Close();
  } catch (const std::exception&) {
  }
  f.I_Deckblatt->Picture.Clear();
  f.I_Deckblatt->Hide();
  f.Deckblatt->SetCaption("");
  Global->SeasonEnd = TSeasonEnd{};
  f.FormCreate(&f);
  f.FormActivate(&f);
}

}  // namespace

// ---- the season button's state --------------------------------------------------------

TSeasonButton SeasonButtonOf(const TForm_Haupt& f) { return f.SeasonButton; }

void SetSeasonButton(TForm_Haupt& f, TSeasonButton state) {
  int text = state == TSeasonButton::EndOfSeason ? 19 : state == TSeasonButton::NewSeason ? 23 : 24;
  f.SeasonButton = state;
  f.SB_Neustart->SetCaption(LoadText(text));
}

// ---- rules ----------------------------------------------------------------------------

bool PositionLosesJob(int division, int position) {
  if (position < 1 || position > 20) return false;
  return division == 2 ? position > 4 : position > 15;
}

std::string SeasonEndCoverText(int division, int position) {
  const std::string place = " " + std::to_string(position);
  const bool fired = PositionLosesJob(division, position);
  if (position >= 17 && position <= 20) return " - " + LoadText(26);
  // A place that costs the job says so on one line of the cover.
  if (fired) return LoadText(25) + place + " - " + LoadText(26);
  if (position >= 2 && position <= 5) return LoadText(260) + place;
  if (position >= 6 && position <= 16) return LoadText(25) + place;
  return "";
}

bool IsPictureStem(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// ---- the handlers ---------------------------------------------------------------------

void ShowOutcomePicture(TForm_Haupt& f) {
  TGlobal& g = *Global;
  f.Deckblatt->SetCaption("");
  switch (static_cast<int>(g.LastResult)) {
    case 1:
      if (BookCupFinal(g, Bilanzen)) {
        int i = g.MatchDayIndex;
        ShowPicture(f, i < g.MatchDayList.Count() ? CommaField(g.MatchDayList[i], 4, ",") : std::string());
        f.RefreshStatus();
      } else {
        ShowPicture(f, "SIEG");
      }
      g.LastMatchWon = 1;
      break;
    case -1:
      ShowPicture(f, "LOSER");
      g.LastMatchWon = 0;
      break;
    case 0:
      ShowPicture(f, "GLEICH");
      g.LastMatchWon = 0;
      break;
    default:
      f.I_Deckblatt->Picture.Clear();
      break;
  }
  CoverOnly(f, true);
  f.Timer1->SetInterval(5000);
  f.Timer1->SetEnabled(true);
}

void CoverClicked(TForm_Haupt& f) {
  TGlobal& g = *Global;
  try {
    f.MP_SON->Close();
  } catch (const std::exception&) {
  }
  f.MP_SON->SetNotify(false);
  f.Deckblatt->SetCaption("");
  f.Timer1->SetEnabled(false);
  bool shortOfPlayers = false;

  // A coach who is out sees his dismissal, not the season's bonuses.
  const bool out = g.CoachOut || g.FiredForDebt || SeasonButtonOf(f) == TSeasonButton::NewStart;
  if (CalendarAtEnd(g) && !g.Run.SeasonOutcomeShown && !out) {
    ShowSeasonEnd(f);
  } else if (g.FiredForDebt) {
    g.FiredForDebt = 0;
    ShowPicture(f, "GEIER");
    SetSeasonButton(f, TSeasonButton::NewStart);
    f.SB_Neustart->SetEnabled(true);
    CoverOnly(f, true);
  } else if (g.CoachOut) {
    if (g.PlayerCount < 9 && CoverMessage.empty() && SeasonButtonOf(f) != TSeasonButton::NewStart) {
      CoverMessage = LoadText(179);
      SetSeasonButton(f, TSeasonButton::NewStart);
      shortOfPlayers = true;
    } else {
      g.CoachOut = 0;
      ShowPicture(f, "GEFEUERT");
      SetSeasonButton(f, TSeasonButton::NewStart);
      f.SB_Neustart->SetEnabled(true);
      CoverOnly(f, true);
    }
  } else {
    f.I_Deckblatt->Hide();
    f.HideCover();
    f.P_Buttons->Show();
  }

  if (shortOfPlayers) {
    CoverOnly(f, false);
    f.SB_Neustart->SetEnabled(true);
    f.Deckblatt->SetCaption(CoverMessage);
  }
}

void SeasonButtonClicked(TForm_Haupt& f, TObject*) {
  TGlobal& g = *Global;
  const TSeasonButton state = SeasonButtonOf(f);
  if (state == TSeasonButton::EndOfSeason) {
    // Only a season played to its calendar's end can end.
    if (!CalendarAtEnd(g)) return;
    SetSeasonButton(f, TSeasonButton::NewSeason);
    EndOfSeasonStep(f);
    return;
  }
  f.SwitchChild(0);
  CurrentScreen = 0;
  if (state == TSeasonButton::NewStart) return NewStart(f);

  // The lower division's end has no screen: its table work and the squad's
  // roll-over run here. The top division's ran on the end-of-season screen.
  if (g.Division == 2) {
    EndSeason(g);
    RollOverSquad(g);
  }
  TSeasonOutcome outcome = JudgeSeason(g);
  if (outcome == TSeasonOutcome::KeptJob || outcome == TSeasonOutcome::Promoted) NextSeason(f);
  else f.I_DeckblattClick(f.SB_Neustart);
}

void EndOfSeasonStep(TForm_Haupt& f) {
  TGlobal& g = *Global;
  if (CurrentScreen == scEnde) return;
  if (g.Division == 2) {
    f.SwitchChild(scEnde);
    const int p = g.TeamRankByName(g.ClubName.str());
    // Promoted, or the place that cost the job.
    f.Deckblatt->SetCaption(p >= 1 && p <= 4 ? LoadText(263)
                                             : LoadText(25) + " " + std::to_string(p) + " - " + LoadText(26));
    CoverOnly(f, false);
    CurrentScreen = scEnde;
    return;
  }
  f.P_Buttons->Hide();
  try {
    f.OpenScreen(scEnde);
  } catch (...) {
    // The step can be tried again.
    SetSeasonButton(f, TSeasonButton::EndOfSeason);
    f.P_Buttons->Show();
    throw;
  }
  if (!f.ScreenForm(scEnde)) {
    SetSeasonButton(f, TSeasonButton::EndOfSeason);
    f.P_Buttons->Show();
  }
}
