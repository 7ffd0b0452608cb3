/*
 * Runs the stadium screen: it starts builds on the four stadium parts, extends the VIP lounge,
 * buys the studio and opens the magazine, ticket, cheerleader and shop pages. The kParts table
 * supplies prices, build times, names and picture stems to the code that draws a part, words its
 * button hint and starts its build. Clicks change the shared game state in Global first, book the
 * cost and then bring the pictures, gauges and hints into line with it. Changing a page closes the
 * cheerleader film before the new page is filled. The constructor must have bound the named
 * handlers and controls before the form is loaded.
 */
#include "club/stadion.h"

#include <exception>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/bookings.h"
#include "state/global.h"

namespace {

// What one stadium part costs, how long a build takes and which pictures show it. Prices and hints
// are arrays of two, because a build can start only from ordered level 1 or 2.
struct TPartInfo {
  int nameText;
  int32_t price[2];     // from ordered level 1, from 2
  // Display text kept apart from the numbers in price. BuildClick books price while the player
  // reads hint, so a changed price has to be changed in both.
  const char* hint[2];  // the same, as the hints show them
  int weeks;
  // The second stem is null for parts with one image. PartImages must report 2 only for a part
  // that has both stems, as the loading loops take a stem for each image it reports.
  const char* stems[2];  // the light has two images
};

// The empty first entry lets the part numbers 1 to 4 be used as index directly.
const TPartInfo kParts[5] = {
    {},
    {192, {300000, 800000}, {"300.000", "800.000"}, 2, {"STLI", "STRE"}},
    {191, {200000, 500000}, {"200.000", "500.000"}, 3, {"ANZEIG", nullptr}},
    {193, {2000000, 5000000}, {"2.000.000", "5.000.000"}, 5, {"TRIB", nullptr}},
    {194, {400000, 1000000}, {"400.000", "1.000.000"}, 4, {"FELD", nullptr}},
};

// The main form may not exist, in which case there is no status display to bring up to date.
void Refresh() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

}  // namespace

void TForm_Stadion::Load(TImage* image, const std::string& name, int kind) {
  Global->LoadPicture(image->Picture, name, kind);
}

// Restarts a player only after it ran through to its end; a notification with another result does
// not start it again. If the replay fails the player is closed and the screen goes on in silence.
void TForm_Stadion::PlayAgain(plat::TMediaPlayer* player) {
  if (player->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  try {
    player->Play();
  } catch (const std::exception&) {
    player->Close();
  }
}

// A part outside 1..4 gives 0 weeks instead of reading past the table.
int BuildWeeks(int part) { return part >= 1 && part <= 4 ? kParts[part].weeks : 0; }

// The level is the one ordered before the build, not the one it leads to: part 3 at ordered level
// 2 costs 5000000. Level 3 has no further build and gives 0, as do parts outside 1..4.
int32_t BuildPrice(int part, int orderedLevel) {
  if (part < 1 || part > 4 || orderedLevel < 1 || orderedLevel > 2) return 0;
  return kParts[part].price[orderedLevel - 1];
}

// Packs the three hired flags into one number from 0 to 7, each combination having its own: slots
// 1 and 3 give 1 + 4 = 5, nobody gives 0.
int StaffNumber(const Arr<TStaffSlot, 1, 3>& slots) {
  return (slots[1].Hired ? 1 : 0) + (slots[2].Hired ? 2 : 0) + (slots[3].Hired ? 4 : 0);
}

// Folds the match day into 1..18, so the files repeat every 18 days. Day 18 stays 18, day 19
// becomes 1, and day 38 goes through both subtractions, 38 to 20 to 2.
int PresidentFileNumber(int matchDay) {
  int n = matchDay;
  if (n > 18) n -= 18;
  if (n > 18) n -= 18;
  return n;
}

// Each handler and control is registered under a text name, and LoadForm comes last so that all
// names are known by then. A new control or event needs its line here, above that call.
TForm_Stadion::TForm_Stadion(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Stadion::FormCreate);
  Handler("FormClose", &TForm_Stadion::FormClose);
  Handler("TN_StadionChange", &TForm_Stadion::TN_StadionChange);
  Handler("TN_StadionClick", &TForm_Stadion::TN_StadionClick);
  Handler("MP_StartNotify", &TForm_Stadion::MP_StartNotify);
  Handler("MP_CheerNotify", &TForm_Stadion::MP_CheerNotify);
  Handler("BB_LampeNClick", &TForm_Stadion::BB_LampeNClick);
  Handler("BB_AnzNClick", &TForm_Stadion::BB_AnzNClick);
  Handler("BB_TribNClick", &TForm_Stadion::BB_TribNClick);
  Handler("BB_FeldNClick", &TForm_Stadion::BB_FeldNClick);
  Handler("BB_NVIPClick", &TForm_Stadion::BB_NVIPClick);
  Handler("SBSClick", &TForm_Stadion::SBSClick);
  Handler("SB_PProduzClick", &TForm_Stadion::SB_PProduzClick);
  Handler("SB_ProduzClick", &TForm_Stadion::SB_ProduzClick);
  Handler("EPKeyDown", &TForm_Stadion::EPKeyDown);
  Handler("EFKeyDown", &TForm_Stadion::EFKeyDown);
  Field(TN_Stadion, "TN_Stadion");
  Field(L_Stadion, "L_Stadion");
  Field(po, "po");
  Field(I_LL, "I_LL");
  Field(I_A, "I_A");
  Field(I_LR, "I_LR");
  Field(I_T, "I_T");
  Field(I_Werbung1, "I_Werbung1");
  Field(I_Werbung2, "I_Werbung2");
  Field(I_Werbung3, "I_Werbung3");
  Field(I_Werbung4, "I_Werbung4");
  Field(I_F, "I_F");
  Field(L_Lampe, "L_Lampe");
  Field(L_Anz, "L_Anz");
  Field(L_Trib, "L_Trib");
  Field(L_Feld, "L_Feld");
  Field(BB_LampeN, "BB_LampeN");
  Field(BB_AnzN, "BB_AnzN");
  Field(BB_TribN, "BB_TribN");
  Field(BB_FeldN, "BB_FeldN");
  Field(PLA, "PLA");
  Field(PAA, "PAA");
  Field(PTA, "PTA");
  Field(PFA, "PFA");
  Field(GLA, "GLA");
  Field(GAA, "GAA");
  Field(GTA, "GTA");
  Field(GFA, "GFA");
  Field(Shape1, "Shape1");
  Field(P3, "P3");
  Field(I_Zeitung, "I_Zeitung");
  Field(L8, "L8");
  Field(Memo_Begegnung, "Memo_Begegnung");
  Field(I_Max, "I_Max");
  Field(I_President, "I_President");
  Field(I_Wette, "I_Wette");
  Field(Pq, "Pq");
  Field(Pr, "Pr");
  Field(Pm, "Pm");
  Field(I_Socke, "I_Socke");
  Field(I_Experte, "I_Experte");
  Field(I_Hecke, "I_Hecke");
  Field(Memo_President, "Memo_President");
  Field(I_curl, "I_curl");
  Field(L_Tickets, "L_Tickets");
  Field(I_Tickethaeuschen, "I_Tickethaeuschen");
  Field(Pt, "Pt");
  Field(Pz, "Pz");
  Field(Me1, "Me1");
  Field(Me2, "Me2");
  Field(pdv, "pdv");
  Field(pp, "pp");
  Field(M2, "M2");
  Field(PN, "PN");
  Field(Pw, "Pw");
  Field(I_Cheer, "I_Cheer");
  Field(MP_Cheer, "MP_Cheer");
  Field(L_Pommes, "L_Pommes");
  Field(P5, "P5");
  Field(P6, "P6");
  Field(P7, "P7");
  Field(P8, "P8");
  Field(P9, "P9");
  Field(EP, "EP");
  Field(SB_PProduz, "SB_PProduz");
  Field(L_PErloes, "L_PErloes");
  Field(I_Pommes, "I_Pommes");
  Field(LB_Essen, "LB_Essen");
  Field(LB_PBestand, "LB_PBestand");
  Field(LB_PPreis, "LB_PPreis");
  Field(LB_PStueck, "LB_PStueck");
  Field(LB_PVerkauf, "LB_PVerkauf");
  Field(L_Fanshop, "L_Fanshop");
  Field(Pf, "Pf");
  Field(Pg, "Pg");
  Field(Ph, "Ph");
  Field(Pd, "Pd");
  Field(Pe, "Pe");
  Field(EF, "EF");
  Field(SB_Produz, "SB_Produz");
  Field(L_Erloes, "L_Erloes");
  Field(I_Fanartikel, "I_Fanartikel");
  Field(LB_Fanartikel, "LB_Fanartikel");
  Field(LB_Bestand, "LB_Bestand");
  Field(LB_Preis, "LB_Preis");
  Field(LB_Stueck, "LB_Stueck");
  Field(LB_Verkauf, "LB_Verkauf");
  Field(L_Vip, "L_Vip");
  Field(I_Vip, "I_Vip");
  Field(LV, "LV");
  Field(BB_NVIP, "BB_NVIP");
  Field(L_Medien, "L_Medien");
  Field(Im, "Im");
  Field(ls, "ls");
  Field(SBS, "SBS");
  Field(MP_Start, "MP_Start");
  Field(fs, "fs");
  LoadForm("TForm_Stadion");
}

TForm_Stadion::~TForm_Stadion() {
  // The film and the tune end with the screen, however it goes.
  if (MP_Cheer) MP_Cheer->Close();
  // Checked for null because the destructor, unlike FormClose, cannot take for granted that the
  // controls were ever bound. After a normal close the players are closed a second time here.
  if (MP_Start) MP_Start->Close();
}

// ---- creation, closing, pages, music ------------------------------------------------

void TForm_Stadion::FormCreate(TObject*) {
  // Fills the first page directly, then may move on to the magazine. The tune starts last and only
  // with the sound switched on.
  SetStadionCaptions();
  TN_Stadion->SetPageIndex(pgStadion);
  ShowStadiumParts();
  ShowAdBoards();
  UpdateBuildHints();
  // -1 is the desk's marker that asks for a quote, so a player sent from there lands on the
  // magazine page straight away.
  if (Global->QuoteHome == -1) TN_Stadion->SetPageIndex(pgZeitung);
  if (Global->SoundOn) StartMusic();
}

void TForm_Stadion::StartMusic() {
  try {
    // A tune still playing is stopped and the player closed before the file name changes, so a
    // repeated call starts afresh.
    if (MP_Start->Mode() == plat::TMPModes::Playing) MP_Start->Stop();
    MP_Start->Close();
    MP_Start->SetNotify(false);
    MP_Start->FileName = Global->SndDir + "KAVOC.MID";
    MP_Start->Open();
    MP_Start->Play();
  } catch (const std::exception&) {
    // No tune: the screen works without it.
    MP_Start->Close();
  }
}

// Makes the tune loop: each successful end starts it again.
void TForm_Stadion::MP_StartNotify(TObject*) { PlayAgain(MP_Start); }

// Both players are closed before the form goes. With caFree the form object is destroyed after
// closing, so pointers to it must not be used afterwards.
void TForm_Stadion::FormClose(TObject*, TCloseAction& action) {
  MP_Cheer->Close();
  MP_Start->Close();
  action = caFree;
}

void TForm_Stadion::TN_StadionChange(TObject*, int newTab, bool& allowChange) {
  // The film belongs to the cheerleader page, so it is closed on every change, even when the
  // magazine then refuses to open.
  MP_Cheer->Close();
  switch (newTab) {
    case pgStadion:
      ShowStadiumParts();
      ShowAdBoards();
      break;
    case pgZeitung:
      // The magazine is the one page here that can refuse; the others leave allowChange as it came
      // in.
      allowChange = EnterMagazine();
      break;
    case pgTickets: EnterTickets(); break;
    case pgCheer: ShowCheerleaders(); break;
    // Both shops share one entry routine: true stands for the fish-and-chips stand, false for the
    // fan shop.
    case pgPommes: EnterShop(true); break;
    case pgFanshop: EnterShop(false); break;
    case pgVip: EnterVip(); break;
    case pgMedien: EnterMedien(); break;
    default: break;
  }
}

void TForm_Stadion::TN_StadionClick(TObject*) {
  // The input box gets the focus here and not in TN_StadionChange, because that one runs while the
  // change can still be refused and the old page is showing.
  if (TN_Stadion->PageIndex() == pgPommes) EP->SetFocus();
  else if (TN_Stadion->PageIndex() == pgFanshop) EF->SetFocus();
}

void TForm_Stadion::SetStadionCaptions() {
  // Text numbers in page order. The fourth is 116, out of sequence, because the cheerleader page
  // borrows the text of the desk's cost label.
  static const int tabs[8] = {163, 164, 165, 116, 166, 167, 168, 169};
  for (int i = 0; i < 8; ++i) TN_Stadion->SetPageCaption(i, LoadText(tabs[i]));
  L8->SetCaption(LoadText(171));
  Pq->SetCaption(LoadText(172));
  Pt->SetCaption(LoadText(174));
  pdv->SetCaption(LoadText(175));
  const std::string buy = LoadText(183) + " >>";
  P5->SetCaption(LoadText(177));
  P6->SetCaption(LoadText(178));
  P7->SetCaption(LoadText(181));
  P8->SetCaption(LoadText(175));
  P9->SetCaption(LoadText(182));
  SB_PProduz->SetCaption(buy);
  Pf->SetCaption(LoadText(177));
  Pg->SetCaption(LoadText(178));
  Ph->SetCaption(LoadText(181));
  Pd->SetCaption(LoadText(175));
  Pe->SetCaption(LoadText(182));
  SB_Produz->SetCaption(buy);
  // The price is plain text here and must match the 500000 that SBSClick books.
  SBS->SetCaption(LoadText(186) + " : 500.000");
  // Page headings and the parts' names beside their buttons.
  L_Stadion->SetCaption(LoadText(170));
  L_Tickets->SetCaption(LoadText(173));
  L_Pommes->SetCaption(LoadText(176));
  L_Fanshop->SetCaption(LoadText(184));
  L_Vip->SetCaption(LoadText(196));
  L_Medien->SetCaption(LoadText(185));
  L_Lampe->SetCaption(LoadText(kParts[spLight].nameText));
  L_Anz->SetCaption(LoadText(kParts[spScoreBoard].nameText));
  L_Trib->SetCaption(LoadText(kParts[spStands].nameText));
  L_Feld->SetCaption(LoadText(kParts[spGround].nameText));
}

// ---- page 0: the four parts ------------------------------------------------------------

TGauge* TForm_Stadion::PartGauge(int part) const {
  // Every part not named here ends at the ground's gauge, so a further part would need a case of
  // its own.
  switch (part) {
    case spLight: return GLA;
    case spScoreBoard: return GAA;
    case spStands: return GTA;
    default: return GFA;
  }
}

// Fills the array and returns how many entries are valid. For a part with one image the second
// entry is left unset, so callers must loop up to the returned count only.
int TForm_Stadion::PartImages(int part, TImage* images[2]) const {
  switch (part) {
    case spLight:
      images[0] = I_LL;
      images[1] = I_LR;
      return 2;
    case spScoreBoard: images[0] = I_A; return 1;
    case spStands: images[0] = I_T; return 1;
    default: images[0] = I_F; return 1;
  }
}

void TForm_Stadion::ShowStadiumParts() {
  const TGlobal& g = *Global;
  for (int part : {spLight, spScoreBoard, spStands, spGround}) {
    const int w = kParts[part].weeks;
    // Weeks still to go; 0 means no build is running, and then neither gauge nor hint is touched.
    const int k = g.StadiumWeeksLeft[part];
    TImage* images[2];
    const int count = PartImages(part, images);
    std::string suffix;
    if (k > 0) {
      suffix = "m";
      TGauge* gauge = PartGauge(part);
      gauge->SetMaxValue(w);
      // Progress is the time already spent: a build of 5 weeks with 3 left shows 2 of 5.
      gauge->SetProgress(w - k);
      for (int i = 0; i < count; ++i) {
        images[i]->Hint = plat::IntToStr(k) + " " + LoadText(241);
        images[i]->SetShowHint(true);
      }
    }
    // Pictures are loaded only where none is shown yet, so returning to the page keeps them;
    // BuildClick replaces them itself. The file name uses the ordered level, which during a build
    // is already the coming one.
    for (int i = 0; i < count; ++i)
      if (images[i]->Picture.IsEmpty())
        Load(images[i], kParts[part].stems[i] + plat::IntToStr(g.StadiumOrdered[part]) + suffix);
  }
}

// Random(11) gives 0 to 10, hence pictures 1 to 11. Each board draws for itself, so two can show
// the same one, and every visit to the page draws anew.
void TForm_Stadion::ShowAdBoards() {
  for (TImage* board : {I_Werbung1, I_Werbung2, I_Werbung3, I_Werbung4})
    Load(board, "BANDEK" + plat::IntToStr(plat::Random(11) + 1));
}

// Must run after each change to an ordered level, the VIP level or the rating, as it sets the
// hints and also switches off the buttons of parts that cannot be built further.
void TForm_Stadion::UpdateBuildHints() {
  const TGlobal& g = *Global;
  const std::string prefix = LoadText(190) + " ";
  const std::pair<int, TBitBtn*> buttons[] = {
      {spScoreBoard, BB_AnzN}, {spLight, BB_LampeN}, {spStands, BB_TribN}, {spGround, BB_FeldN}};
  for (const auto& [part, button] : buttons) {
    const int ordered = g.StadiumOrdered[part];
    std::string price;
    // The same index as in BuildClick: ordered level 1 shows the first price, level 2 the second.
    // For other levels the price stays empty and the hint ends after the part's name.
    if (ordered == 1 || ordered == 2) price = kParts[part].hint[ordered - 1];
    else button->SetEnabled(false);  // level 3 ordered, or a level without a build
    button->Hint = prefix + LoadText(kParts[part].nameText) + " " + price;
  }
  const int rating = StadiumRating(g);
  // Text 195 stands in for the price as long as the next lounge cannot be bought. The limits are
  // exclusive, so a rating of exactly 15 is not enough at level 1, and they must stay equal to
  // those in BB_NVIPClick.
  std::string price = LoadText(195);
  if (g.VipLevel == 1 && rating > 15) price = "200.000";
  else if (g.VipLevel == 2 && rating > 20) price = "500.000";
  BB_NVIP->Hint = prefix + LoadText(196) + " " + price;
}

// Starts a build on one part: checks, moves the levels on, books the price, then sets weeks, gauge
// and pictures. The two checks come before any change, so a refused click costs nothing.
void TForm_Stadion::BuildClick(int part, TBitBtn* button) {
  TGlobal& g = *Global;
  const int ordered = g.StadiumOrdered[part];
  if (ordered >= 3 || ordered < 1) {
    button->SetEnabled(false);
    UpdateBuildHints();
    return;
  }
  if (g.StadiumWeeksLeft[part] != 0) return;  // one build at a time per part
  // Read from the level before it is raised below.
  const int32_t cost = kParts[part].price[ordered - 1];
  // The level takes over what was ordered so far, and the order moves one ahead. From ordered
  // level 2, part 3 costs 5000000 and ends with level 2, ordered 3 and 5 weeks left.
  g.StadiumLevel[part] = static_cast<uint8_t>(ordered);
  g.StadiumOrdered[part] = static_cast<uint8_t>(ordered + 1);
  BookPayment(0, cost);
  const int w = kParts[part].weeks;
  g.StadiumWeeksLeft[part] = static_cast<uint8_t>(w);
  TGauge* gauge = PartGauge(part);
  gauge->SetMaxValue(w);
  gauge->SetProgress(0);
  TImage* images[2];
  const int count = PartImages(part, images);
  for (int i = 0; i < count; ++i) {
    images[i]->Hint = plat::IntToStr(w) + " " + LoadText(241);
    images[i]->SetShowHint(true);
    // Loaded without asking whether a picture is there, since the old one shows the part before
    // the build.
    Load(images[i], kParts[part].stems[i] + plat::IntToStr(ordered + 1) + "M");
  }
  // Needed for the next price in the hint, and it disables the button once level 3 is ordered.
  UpdateBuildHints();
}

void TForm_Stadion::BB_LampeNClick(TObject*) { BuildClick(spLight, BB_LampeN); }
void TForm_Stadion::BB_AnzNClick(TObject*) { BuildClick(spScoreBoard, BB_AnzN); }
void TForm_Stadion::BB_TribNClick(TObject*) { BuildClick(spStands, BB_TribN); }
void TForm_Stadion::BB_FeldNClick(TObject*) { BuildClick(spGround, BB_FeldN); }

// Kind 0 books under the stadium, kind 1 under bits and pieces with the text that bets use too.
// Any other kind books nothing and only refreshes the status display.
void TForm_Stadion::BookPayment(uint8_t kind, int32_t amount) {
  TGlobal& g = *Global;
  int category = 0, text = 0;
  if (kind == 0) {
    category = CatStadium;
    text = 201;
  } else if (kind == 1) {
    category = CatBitsAndPieces;
    text = 67;
  }
  if (category) Book(g, Bilanzen, category, LoadText(text), amount, Flow::Cost);
  Refresh();
}

// ---- the VIP lounge and the studio ---------------------------------------------------------

void TForm_Stadion::BB_NVIPClick(TObject*) {
  TGlobal& g = *Global;
  // The rating is taken afresh at the click, so the conditions hold for the present stadium and
  // not for the moment the hint was written.
  const int rating = StadiumRating(g);
  if (g.VipLevel == 1 && rating > 15) {
    g.VipLevel = 2;
    BookPayment(1, 200000);
  } else if (g.VipLevel == 2 && rating > 20) {
    // Level 3 is the last one, so the button goes out of use together with the purchase.
    g.VipLevel = 3;
    BB_NVIP->SetEnabled(false);
    BookPayment(1, 500000);
  } else {
    // Neither condition met: nothing is booked and the lounge need not be redrawn.
    return;
  }
  ShowVipLounge();
  UpdateBuildHints();
}

void TForm_Stadion::SBSClick(TObject*) {
  TGlobal& g = *Global;
  // Books directly because BookPayment has no kind with text 204, and so has to call Refresh
  // itself.
  Book(g, Bilanzen, CatBitsAndPieces, LoadText(204), 500000, Flow::Cost);
  Refresh();
  g.StudioBuilt = 1;
  Load(Im, "MEDIEN");
  // The button disappears with the purchase, so a second click cannot book the studio again.
  SBS->Hide();
}

// The initialiser of this constant does the registering, so no other function has to call it; the
// value itself carries no information.
static const bool registered = [] {
  RegisterScreen(scStadion, "TForm_Stadion",
                 [](TForm_Haupt&) -> TForm* { return new TForm_Stadion(nullptr); });
  // Registers the class a second way, by name and with an owner given by the caller, whereas the
  // screen entry above creates the form without an owner.
  RegisterFormClass({"TForm_Stadion", [](TComponent* o) { return new TForm_Stadion(o); },
                     /*needsGame=*/true});
  return true;
}();
