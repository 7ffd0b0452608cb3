/*
 * Ends the season when the screen is created and shows the result; the OK button leads on into the
 * next one. FormCreate calls EndSeason and then fills the title, lists and table from the game
 * state it leaves behind. The grid's draw handler marks the player's club by comparing names.
 * seClick rolls the squad over and passes control to the frame's season button, in that order and
 * only once per screen.
 */
#include "frame/ende.h"

#include <exception>

#include "frame/haupt.h"
#include "frame/status.h"
#include "platform/core/text.h"
#include "state/global.h"
#include "state/season_end.h"

TForm_Ende* Form_Ende = nullptr;

TForm_Ende::TForm_Ende(TComponent* owner) : TForm(owner) {
  Form_Ende = this;
  Handler("FormCreate", &TForm_Ende::FormCreate);
  Handler("FormClose", &TForm_Ende::FormClose);
  Handler("SG_TabelleDrawCell", &TForm_Ende::SG_TabelleDrawCell);
  Handler("seClick", &TForm_Ende::seClick);
  Field(P, "P");
  Field(P_Ueb, "P_Ueb");
  Field(pt, "pt");
  Field(SG_Tabelle, "SG_Tabelle");
  Field(ab, "ab");
  Field(af, "af");
  Field(P_Absteiger, "P_Absteiger");
  Field(LB, "LB");
  Field(P_Aufsteiger, "P_Aufsteiger");
  Field(LA, "LA");
  Field(PL, "PL");
  Field(L_1, "L_1");
  Field(L_2, "L_2");
  Field(se, "se");
  Field(fs, "fs");
  OnDestroy = [this](TObject*) {
    if (Form_Ende == this) Form_Ende = nullptr;
  };
  // If loading throws, the form never comes into being, so the global pointer is cleared before
  // the exception travels on.
  try {
    LoadForm("TForm_Ende");
  } catch (...) {
    Form_Ende = nullptr;
    throw;
  }
}

void TForm_Ende::FormCreate(TObject*) {
  TGlobal& g = *Global;
  g.LoadPicture(P->Picture, "BOONG", 3);
  P->Invalidate();
  if (Form_Status) Form_Status->sb->Hide();
  ab->SetCaption(LoadText(74));
  af->SetCaption(LoadText(75));
  se->SetCaption(LoadText(251));

  // Everything below reads SeasonEnd and Teams as this call leaves them, so it must stay ahead of
  // the captions, lists and table.
  EndSeason(g);
  const TSeasonEnd& e = g.SeasonEnd;
  P_Ueb->SetCaption(SeasonEndTitle(e.Season));
  // A final position of 3 gives "3. " followed by text 78; a position below 1 leaves the label
  // empty.
  L_1->SetCaption(e.FinalPosition >= 1 ? plat::IntToStr(e.FinalPosition) + ". " + LoadText(78) : std::string());
  L_2->SetCaption(LoadText(44) + " " + plat::FormatNumber(e.Cash));
  LB->Items.Clear();
  for (const std::string& name : e.RelegatedClubs) LB->Items.Add(name);
  LA->Items.Clear();
  for (const std::string& name : e.PromotedClubs) LA->Items.Add(name);

  SG_Tabelle->SetColWidth(0, 28);
  SG_Tabelle->SetColWidth(1, SG_Tabelle->ClientWidth() - 28);
  SG_Tabelle->SetCell(0, 0, LoadText(47));
  SG_Tabelle->SetCell(1, 0, LoadText(9));
  // Row 0 holds the headings, so team i stands in row i and its index is also the place shown.
  for (int i = 1; i <= 20; ++i) {
    SG_Tabelle->SetCell(0, i, plat::IntToStr(i));
    SG_Tabelle->SetCell(1, i, g.Teams[i].Name.str());
  }
  SG_Tabelle->SetDefaultRowHeight(15);
}

void TForm_Ende::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TForm_Ende::SG_TabelleDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState state) {
  if (row < 1 || !Global) return;
  // The club is found by its name in column 1, whichever column is being drawn.
  const bool club = SG_Tabelle->Cell(1, row) == Global->ClubName.str();
  // Only the club's row stands out: a club that went down has none.
  if (!club && !(state & gdSelected)) return;
  if (club) SG_Tabelle->SetRow(row);
  TCanvas& c = SG_Tabelle->Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = club ? clMaroon : SG_Tabelle->Color();
  // The fill reaches one pixel below the cell, so the bar also covers the line under the row.
  c.FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Bottom + 1});
  c.Brush.Style = bsClear;
  c.Font = SG_Tabelle->Font();
  c.Font.Color = clWhite;
  c.TextOut(rect.Left + 2, rect.Top + 2, SG_Tabelle->Cell(col, row));
}

void TForm_Ende::seClick(TObject*) {
  // The form lives on until after this handler, so a second click could still arrive; the flag
  // stops the squad from being rolled over twice. Without a frame nothing is changed, as nobody
  // could take over.
  if (done_ || !Form_Haupt) return;
  done_ = true;
  RollOverSquad(*Global);
  // Closes this screen (freed after this handler) and starts the next season
  // or shows the dismissal.
  Form_Haupt->SB_NeustartClick(se);
}

namespace {
const bool registered = [] {
  RegisterScreen(scEnde, "TForm_Ende", [](TForm_Haupt&) -> TForm* { return new TForm_Ende(nullptr); });
  RegisterFormClass({"TForm_Ende", [](TComponent* o) -> TForm* { return new TForm_Ende(o); }, true});
  return true;
}();
}  // namespace
