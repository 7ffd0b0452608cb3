/*
 * Shows the club's state twice: as a hint and caption on the main frame, and as rows in a small
 * status window. RefreshStatus rebuilds the frame's text and then refills the window if one is
 * open. Form_Status is the shared link between them, null whenever there is no window to refill.
 */
#include "frame/status.h"

#include "frame/haupt.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/global.h"

TForm_Status* Form_Status = nullptr;

// ---- the window ---------------------------------------------------------------------

TForm_Status::TForm_Status(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Status::FormCreate);
  Handler("FormClose", &TForm_Status::FormClose);
  Handler("sbClick", &TForm_Status::sbClick);
  Field(sb, "sb");
  Field(P, "P");
  Field(M1, "M1");
  Field(M2, "M2");
  Field(fs, "fs");
  LoadForm("TForm_Status");
}

void TForm_Status::FormCreate(TObject*) { Fill(); }

void TForm_Status::FormClose(TObject*, TCloseAction& action) {
  action = caFree;
  // Another instance may be registered, so only the window's own pointer is cleared; a stale one
  // would let RefreshStatus fill a freed form.
  if (Form_Status == this) Form_Status = nullptr;
}

void TForm_Status::sbClick(TObject*) {
  if (!Form_Haupt) return;
  Form_Haupt->SB_SchreibtischClick(Form_Haupt->SB_Schreibtisch);
  Form_Haupt->SB_Schreibtisch->SetDown(true);
}

void TForm_Status::Fill() {
  TGlobal& g = *Global;
  M1->Lines.Clear();
  try {
    M1->Lines.LoadFromFile(g.DatPath("STAT.DAT"));
  } catch (const std::exception&) {
    // A missing label file leaves the column empty.
  }
  // Without a main frame the window still fills, as if there were no mail.
  bool mail = Form_Haupt && Form_Haupt->MailFlag;
  sb->SetVisible(mail);
  SetHeight(mail ? 150 : 130);

  M2->Items.Clear();
  if (g.EntryKind == 9) {
    M2->Items.Add(plat::IntToStr(g.MatchDay));
  } else {
    // The index may lie past the last calendar line; an empty row then keeps the later values in
    // their places.
    int i = g.MatchDayIndex;
    M2->Items.Add(i < g.MatchDayList.Count() ? CommaField(g.MatchDayList[i], 4, ",") : std::string());
  }
  M2->Items.Add(plat::IntToStr(g.TeamRankByName(g.ClubName.str())));
  M2->Items.Add(plat::FormatNumber(g.Cash));
  std::string formation;
  g.RateFormation(formation);
  M2->Items.Add(formation);
  M2->Items.Add(plat::IntToStr(g.PlayerCount));
  M2->Items.Add(plat::IntToStr(g.UnitsRecovery) + "/" + plat::IntToStr(g.UnitsTechnique) + "/" +
                plat::IntToStr(g.UnitsCondition));
}

// ---- the frame's status line --------------------------------------------------------

std::string TForm_Haupt::StatusText() const {
  const TGlobal& g = *Global;
  return LoadText(20) + ": " + plat::IntToStr(g.MatchDay) + ", " + LoadText(21) + ": " +
         plat::IntToStr(g.TeamRankByName(g.ClubName.str())) + ", " + LoadText(22) + ": " +
         plat::FormatNumber(g.Cash) + " ";
}

void TForm_Haupt::RefreshStatus() {
  SB_Info->Hint = StatusText();
  std::string caption = LoadText(255) + "      " + SB_Info->Hint + "     ";
  if (MailFlag) caption += " " + LoadText(253);
  SetCaption(caption);
  if (Form_Status) Form_Status->Fill();
}

void TForm_Haupt::SB_InfoMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  // The right button toggles the window: one click opens it, the next frees it.
  if (button != mbRight) return;
  if (Form_Status) {
    TForm_Status* s = Form_Status;
    // Cleared before Free, so nothing that runs during destruction can reach the dying form
    // through the global.
    Form_Status = nullptr;
    s->Free();
    return;
  }
  Form_Status = new TForm_Status(nullptr);
  Form_Status->Show();
}
