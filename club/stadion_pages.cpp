// The stadium's display pages: magazine, tickets, cheerleaders, VIP lounge,
// radio and TV.
#include <exception>

#include "club/quote.h"
#include "club/stadion.h"
#include "platform/core/text.h"
#include "state/global.h"

// ---- page 1: the magazine ------------------------------------------------------------------

bool TForm_Stadion::EnterMagazine() {
  TGlobal& g = *Global;
  // Only before a league match of the season.
  if (g.EntryKind != 9 || g.MatchDay >= 38) return false;
  // The empty picture doubles as the first-visit flag: the artwork is loaded and the quote updated
  // once per form. Later visits skip this block and refill the texts below.
  if (I_Zeitung->Picture.IsEmpty()) {
    Load(I_Zeitung, "ZEI_00");
    Load(I_curl, "CURL");
    UpdateBetQuote(g);
    // The file name is built from figure and state: CoachFigure 1 with Tendency 2 gives MANAK3_2,
    // any other CoachFigure with the same Tendency gives MANAK1_2.
    Load(I_Max, "MANAK" + std::string(g.CoachFigure == 1 ? "3" : "1") + "_" +
                    plat::IntToStr(g.Tendency));
    Load(I_President, "MANAK" + std::string(g.CoachFigure == 2 ? "4" : "2") + "_" +
                          plat::IntToStr(g.CoachMood));
    Load(I_Experte, "EXPERTE");
    Load(I_Hecke, "HECKE");
    Load(I_Wette, "WETTE");
    Load(I_Socke, "SOCKCASH", 2);
  }
  TFixture pairing{};
  // With no fixture both names are blanked, so the memo still gets its two lines.
  if (!g.FindFixture(pairing)) {
    pairing.Home = "";
    pairing.Away = "";
  }
  Memo_Begegnung->Lines.Clear();
  Memo_Begegnung->Lines.Add(pairing.Home.str());
  Memo_Begegnung->Lines.Add(pairing.Away.str());
  Pm->SetCaption(g.PredictedResult.str());
  Pr->SetCaption(plat::IntToStr(g.QuoteHome) + " : " + plat::IntToStr(g.QuoteAway));

  Memo_President->Lines.Clear();
  try {
    Memo_President->Lines.LoadFromFile(
        g.DatPath("PRESI" + plat::IntToStr(PresidentFileNumber(g.MatchDay)) + ".DAT"));
  } catch (const std::exception&) {
    // No comment today: the rest of the page stands.
    return true;
  }
  // The first X in the text is a placeholder for the coach's name; later ones stay as they are. An
  // X at the very end works too, because substr at the string's length yields an empty rest.
  std::string t = Memo_President->Text();
  const size_t x = t.find('X');
  if (x != std::string::npos) {
    t = t.substr(0, x) + g.CoachName.str() + t.substr(x + 1);
    Memo_President->SetText(t);
  }
  return true;
}

// ---- page 2: tickets ----------------------------------------------------------------------

void TForm_Stadion::EnterTickets() {
  const TGlobal& g = *Global;
  // The picture is loaded last, so a return on missing price lists leaves it empty and the next
  // entry tries again.
  if (!I_Tickethaeuschen->Picture.IsEmpty()) return;
  const int staff = StaffNumber(g.TicketStaff);
  try {
    Me1->Items.LoadFromFile(g.DatPath("TICKET1.DAT"));
    Me2->Items.LoadFromFile(g.DatPath("TICKET2.DAT"));
  } catch (const std::exception&) {
    // The price lists are missing: the page stays as it is.
    return;
  }
  M2->Items.Clear();
  M2->Items.Add(LoadText(199));
  static const int classPrice[4] = {5, 10, 18, 25};
  // Revenue divided by the class price gives the tickets sold: 180 taken in class 3 at 18 each
  // shows 10. The revenue array counts from 1, the price table from 0.
  for (int c = 1; c <= 4; ++c) M2->Items.Add(plat::IntToStr(g.TicketRevenue[c] / classPrice[c - 1]));
  for (int s = 1; s <= 3; ++s) M2->Items.Add(plat::IntToStr(g.SeasonTickets[s]));
  M2->Items.Add(plat::IntToStr(g.VipGuests));
  Load(I_Tickethaeuschen, "TICKET" + plat::IntToStr(staff));
}

// ---- page 3: cheerleaders -----------------------------------------------------------------

void TForm_Stadion::ShowCheerleaders() {
  const TGlobal& g = *Global;
  const std::string group = plat::IntToStr(g.Cheerleaders.Choice);
  if (!g.AviOn) {
    Load(I_Cheer, "CHEER" + group);
    return;
  }
  try {
    // The film may still be looping from an earlier call, so it is stopped and closed before the
    // player gets another file name.
    if (MP_Cheer->Mode() == plat::TMPModes::Playing) {
      MP_Cheer->Stop();
      MP_Cheer->Close();
    }
    MP_Cheer->SetDisplay(Pw);
    MP_Cheer->FileName = g.AviDir + "CHEER" + group + ".AVI";
    MP_Cheer->Open();
    MP_Cheer->Play();
  } catch (const std::exception&) {
    // No film: the page stays empty.
    MP_Cheer->Close();
  }
}

void TForm_Stadion::MP_CheerNotify(TObject*) { PlayAgain(MP_Cheer); }

// ---- page 6: the VIP lounge ---------------------------------------------------------------

void TForm_Stadion::EnterVip() {
  // Checked at each entry, outside the picture test, so the button is also disabled when the
  // lounge was drawn earlier.
  if (Global->VipLevel == 3) BB_NVIP->SetEnabled(false);
  if (I_Vip->Picture.IsEmpty()) ShowVipLounge();
}

void TForm_Stadion::ShowVipLounge() {
  const TGlobal& g = *Global;
  Load(I_Vip, "VIP" + plat::IntToStr(g.VipLevel));
  // Level 2 gives (2 + 1) * 10000 = 30000. The product is formed in 64 bits and then wrapped to
  // 32.
  const int32_t expenses = plat::Wrap32((int64_t{g.VipLevel} + 1) * 10000);
  LV->SetCaption(LoadText(197) + ": " + plat::FormatNumber(expenses));
}

// ---- page 7: radio and TV -----------------------------------------------------------------

void TForm_Stadion::EnterMedien() {
  const TGlobal& g = *Global;
  if (!Im->Picture.IsEmpty()) return;
  // Once the studio stands, the build button goes and the earnings appear; before that just the
  // other picture is loaded.
  if (g.StudioBuilt) {
    Load(Im, "MEDIEN");
    SBS->Hide();
    ls->SetCaption(LoadText(200) + ": " + plat::FormatNumber(g.MediaEarnings));
  } else {
    Load(Im, "MEDIENM");
  }
}
