/*
 * Runs the notebook screen for shirt sponsors, advertising boards and player transfers, while the
 * rules and bookings sit in functions that work on the global game state. Covers carry the
 * screen's state: a click on one opens an offer or a list, and the yes, no, buy and sell buttons
 * do nothing while their cover is up. The sponsor on offer passes between handlers through
 * EreignisModule. Transfer rows lead back to players through buyRows_ and sellRows_, which have to
 * be filled and emptied together with their grids.
 */
#include "club/ereignis.h"

#include <algorithm>

#include "club/ereignis_transfer.h"
#include "club/playermarks.h"
#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/players.h"
#include "state/sponsors.h"

// Lives outside the form because FormClose frees the form; the next opening builds a new one and
// finds these values again.
TEreignisModule EreignisModule;

namespace {

TEreignisModule& M() { return EreignisModule; }

// Does nothing while there is no main form, so the handlers can call it without a check of their
// own.
void RefreshStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

std::string Numbered(const char* stem, int n) { return stem + plat::IntToStr(n); }

// The label centred on its cover.
void CentreOn(TLabel3D& label, const TControl& cover) {
  // The bounds are fitted to the caption first, since the next line needs the final width: a label
  // 60 wide on a cover 200 wide goes to 100 - 30 = 70.
  label.AdjustBounds();
  label.SetLeft(cover.Width() / 2 - label.Width() / 2);
}

// A click on a sponsor's cover: the offer of a sponsor drawn afresh, the
// cover out of its way; or the refusal on the cover.
template <class Pick>
bool OpenOffer(TPanel3D& cover, bool refused, Pick pick) {
  // 0 stands for no sponsor, whether the offer was refused beforehand or pick found nobody; both
  // end with text 103 on a cover that stays up.
  int k = 0;
  if (!refused) {
    plat::Randomize();
    k = pick();
  }
  if (k == 0) {
    cover.SetCaption(LoadText(103));
    return false;
  }
  // Set before the cover goes, because the caller shows the offer from this field. Hiding the
  // cover is also what lets the yes and no buttons act.
  M().OfferedSponsor = k;
  cover.Hide();
  return true;
}

// Starts below the fixed rows, so the column titles survive.
void ClearRows(TStringGrid& grid) {
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, r, "");
}

}  // namespace

TForm_Ereignis::TForm_Ereignis(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Ereignis::FormCreate);
  Handler("FormClose", &TForm_Ereignis::FormClose);
  Handler("TN_EreignisChange", &TForm_Ereignis::TN_EreignisChange);
  Handler("P_TrikotClick", &TForm_Ereignis::P_TrikotClick);
  Handler("BB_TyesClick", &TForm_Ereignis::BB_TyesClick);
  Handler("BB_TnoClick", &TForm_Ereignis::BB_TnoClick);
  Handler("P_BandenDeckblattClick", &TForm_Ereignis::P_BandenDeckblattClick);
  Handler("BB_ByesClick", &TForm_Ereignis::BB_ByesClick);
  Handler("BB_BnoClick", &TForm_Ereignis::BB_BnoClick);
  Handler("I_BandeClick", &TForm_Ereignis::I_BandeClick);
  Handler("P_KaufClick", &TForm_Ereignis::P_KaufClick);
  Handler("P_VerkaufClick", &TForm_Ereignis::P_VerkaufClick);
  Handler("SG_KaufSpielerClick", &TForm_Ereignis::SG_KaufSpielerClick);
  Handler("SG_VerkaufSpielerClick", &TForm_Ereignis::SG_VerkaufSpielerClick);
  Handler("SE_JahrChange", &TForm_Ereignis::SE_JahrChange);
  Handler("BB_KaufClick", &TForm_Ereignis::BB_KaufClick);
  Handler("BB_VerkaufenClick", &TForm_Ereignis::BB_VerkaufenClick);
  Field(Panel1, "Panel1");
  Field(TN_Ereignis, "TN_Ereignis");
  Field(fs, "fs");
  Field(P_Trikotwerbung, "P_Trikotwerbung");
  Field(I_Trikotwerbung, "I_Trikotwerbung");
  Field(P_Spielergebnis, "P_Spielergebnis");
  Field(P_Trikot, "P_Trikot");
  Field(BB_Tyes, "BB_Tyes");
  Field(BB_Tno, "BB_Tno");
  Field(Memo_TrikotWerbung, "Memo_TrikotWerbung");
  Field(I_Bandenwerbung, "I_Bandenwerbung");
  // Index 0 stays null so that the indices match the names I_Bande1 to I_Bande8; loops over the
  // array start at 1.
  Field(I_Bande[1], "I_Bande1");
  Field(I_Bande[2], "I_Bande2");
  Field(I_Bande[3], "I_Bande3");
  Field(I_Bande[4], "I_Bande4");
  Field(I_Bande[5], "I_Bande5");
  Field(I_Bande[6], "I_Bande6");
  Field(I_Bande[7], "I_Bande7");
  Field(I_Bande[8], "I_Bande8");
  Field(P_BandenDeckblatt, "P_BandenDeckblatt");
  Field(BB_Byes, "BB_Byes");
  Field(BB_Bno, "BB_Bno");
  Field(Memo_BandenWerbung, "Memo_BandenWerbung");
  Field(PU, "PU");
  Field(SG_KaufSpieler, "SG_KaufSpieler");
  Field(BB_Kauf, "BB_Kauf");
  Field(P_Kauf, "P_Kauf");
  Field(I_verpflichten, "I_verpflichten");
  Field(L1, "L1");
  Field(L2, "L2");
  Field(SG_VerkaufSpieler, "SG_VerkaufSpieler");
  Field(BB_Verkaufen, "BB_Verkaufen");
  Field(P_Verkauf, "P_Verkauf");
  Field(I_abgeben, "I_abgeben");
  Field(L3, "L3");
  Field(L4, "L4");
  Field(I_Subjekt, "I_Subjekt");
  Field(L_Status, "L_Status");
  Field(L3D_1, "L3D_1");
  Field(L3D_2, "L3D_2");
  Field(SE_Jahr, "SE_Jahr");
  Field(L3D_Jahr, "L3D_Jahr");
  Field(P_Transfer, "P_Transfer");
  // Comes after every Handler and Field entry, so the names are known when the form is loaded. A
  // new control or event needs its entry above this line.
  LoadForm("TForm_Ereignis");
}

// ---- the screen ---------------------------------------------------------------------

void TForm_Ereignis::FormCreate(TObject*) {
  SetEventCaptions();
  SetUpTransferPage();
  bool allow = true;
  // The page handler is called by hand to set up page 0; allow is there only because the handler
  // takes a reference.
  TN_EreignisChange(TN_Ereignis, 0, allow);
  TN_Ereignis->SetPageIndex(0);
  Update_Panels();
  Global->LoadPicture(I_Bandenwerbung->Picture, "BANDEN0", 1);
  // Repeated after Update_Panels so that the shirt shown reflects the sponsor state after the
  // renewal.
  ShowShirtCover();
}

void TForm_Ereignis::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TForm_Ereignis::SetEventCaptions() {
  TN_Ereignis->SetPageCaption(0, LoadText(79));
  TN_Ereignis->SetPageCaption(1, LoadText(80));
  TN_Ereignis->SetPageCaption(2, LoadText(81));
  P_Trikot->SetCaption(LoadText(82));
  BB_Tyes->SetCaption(LoadText(83));
  BB_Tno->SetCaption(LoadText(84));
  P_BandenDeckblatt->SetCaption(LoadText(85));
  BB_Byes->SetCaption(LoadText(83));
  BB_Bno->SetCaption(LoadText(84));
  PU->SetCaption(LoadText(93));
  BB_Kauf->SetCaption(LoadText(244));
  BB_Verkaufen->SetCaption(LoadText(245));
  L1->SetCaption(LoadText(86));
  L2->SetCaption(LoadText(87));
  L3->SetCaption(LoadText(86));
  L4->SetCaption(LoadText(88));
  L3D_1->SetCaption(LoadText(89));
  L3D_2->SetCaption(LoadText(90));
  // Text 91 is for a value of exactly 1, text 92 for 0 and 2 alike. SE_JahrChange makes the same
  // choice and has to stay in step.
  L3D_Jahr->SetCaption(LoadText(SE_Jahr->Value() == 1 ? 91 : 92));
  // The labels are centred only after their captions are set, as the width depends on the text.
  CentreOn(*L1, *P_Kauf);
  CentreOn(*L2, *P_Kauf);
  CentreOn(*L3, *P_Verkauf);
  CentreOn(*L4, *P_Verkauf);
}

void TForm_Ereignis::Update_Panels() { RenewSponsorOffers(*Global); }

// Entering a sponsor page puts its cover back. This matters because shirt and board offers share
// OfferedSponsor: a shirt offer left open while a board offer is drawn could otherwise be accepted
// with the board sponsor's number.
void TForm_Ereignis::TN_EreignisChange(TObject*, int newTab, bool&) {
  switch (newTab) {
    case 0:
      ShowShirtCover();
      P_Trikot->Show();
      break;
    case 1:
      ShowBoardCover();
      P_BandenDeckblatt->Show();
      break;
    case 2:
      EnterTransferPage();
      break;
    default:
      break;
  }
}

void TForm_Ereignis::OfferText(TMemo& memo, const char* stem, int32_t amount, int days) {
  memo.Lines.Clear();
  // The file name is stem plus sponsor number, so TRIKOT and 3 give TRIKOT3.TXT. The letter is
  // loaded raw, then read back and replaced by its filled-in form.
  memo.Lines.LoadFromFile(Global->AdvPath(Numbered(stem, M().OfferedSponsor) + ".TXT"));
  memo.SetText(FillOfferLetter(memo.Text(), amount, days));
}

// ---- shirt sponsor ------------------------------------------------------------------

void TForm_Ereignis::P_TrikotClick(TObject*) {
  TGlobal& g = *Global;
  if (OpenOffer(*P_Trikot, ShirtOfferRefused(g), [&g] { return PickShirtSponsor(g); })) ShowShirtOffer();
}

void TForm_Ereignis::ShowShirtOffer() {
  TGlobal& g = *Global;
  // A reference, so the amount is written into the game state and not just into the letter. It is
  // worked out anew each time the offer is shown.
  TSponsorOffer& s = g.ShirtSponsors[M().OfferedSponsor];
  s.Amount = ShirtSponsorAmount(g, M().RankFactor);
  OfferText(*Memo_TrikotWerbung, "TRIKOT", s.Amount, ShirtOfferDays(g));
}

void TForm_Ereignis::BB_TyesClick(TObject*) {
  if (P_Trikot->Visible()) return;  // no offer on show
  int k = M().OfferedSponsor;
  // The status is refreshed only if the contract came about, but the cover returns either way and
  // closes the offer.
  if (AcceptShirtSponsor(*Global, *Bilanzen, k)) RefreshStatus();
  ShowShirtCover();
}

void TForm_Ereignis::BB_TnoClick(TObject*) {
  TGlobal& g = *Global;
  if (P_Trikot->Visible()) return;
  DeclineShirtSponsor(g, M().OfferedSponsor);
  // The offers left are read after the refusal has been recorded. While some remain, the next
  // sponsor's letter replaces this one without the cover coming back in between; 0 means nobody is
  // left to ask.
  int next = g.ShirtOffersLeft > 0 ? PickShirtSponsor(g) : 0;
  if (next == 0) return ShowShirtCover();
  M().OfferedSponsor = next;
  ShowShirtOffer();
}

void TForm_Ereignis::ShowShirtCover() {
  P_Trikot->Show();
  P_Trikot->BringToFront();
  // Read from the game state each time, so a contract just signed shows at once; ShowShirt then
  // loads SUPERM plus this number, SUPERM0 for none.
  M().ShirtOnShow = SignedShirtSponsor(*Global);
  ShowShirt();
}

void TForm_Ereignis::ShowShirt() {
  Global->LoadPicture(I_Trikotwerbung->Picture, Numbered("SUPERM", M().ShirtOnShow), 1);
}

// ---- advertising boards -------------------------------------------------------------

void TForm_Ereignis::P_BandenDeckblattClick(TObject*) {
  TGlobal& g = *Global;
  if (OpenOffer(*P_BandenDeckblatt, BoardOfferRefused(g), [&g] { return PickBoardSponsor(g); }))
    ShowBoardOffer();
}

void TForm_Ereignis::ShowBoardOffer() {
  TGlobal& g = *Global;
  int k = M().OfferedSponsor;
  TSponsorOffer& s = g.BoardSponsors[k];
  // Unlike the shirt amount, this one also depends on the sponsor's own EndMatchDay.
  s.Amount = BoardSponsorAmount(g, s.EndMatchDay, M().RankFactor);
  OfferText(*Memo_BandenWerbung, "BANDEN", s.Amount, BoardOfferDays(g, k));
  g.LoadPicture(I_Bandenwerbung->Picture, Numbered("BANDEN", k), 1);
}

void TForm_Ereignis::BB_ByesClick(TObject*) {
  TGlobal& g = *Global;
  if (P_BandenDeckblatt->Visible()) return;
  if (AcceptBoardSponsor(g, *Bilanzen, M().OfferedSponsor)) {
    // Count, pictures and hints all depend on the set of accepted sponsors, so they are renewed
    // together after a new contract.
    M().RunningBoards = RunningBoards(g);
    RefreshStatus();
    ShowBoards();
    SetBoardHints();
  }
  // Runs even if the contract was not accepted. Another sponsor is drawn only while offers are
  // left and a board is free; with all positions taken the page goes back to its cover.
  int next = g.BoardOffersLeft > 0 && RunningBoards(g) < kBoardPositions ? PickBoardSponsor(g) : 0;
  if (next == 0) return ShowBoardCover();
  M().OfferedSponsor = next;
  ShowBoardOffer();
}

void TForm_Ereignis::BB_BnoClick(TObject*) {
  TGlobal& g = *Global;
  if (P_BandenDeckblatt->Visible()) return;
  DeclineBoardSponsor(g, M().OfferedSponsor);
  // No check for a free board is needed here, as a refusal takes up no position.
  int next = g.BoardOffersLeft > 0 ? PickBoardSponsor(g) : 0;
  if (next == 0) return ShowBoardCover();
  M().OfferedSponsor = next;
  ShowBoardOffer();
}

void TForm_Ereignis::I_BandeClick(TObject* sender) {
  auto* board = dynamic_cast<TImage*>(sender);
  if (!board) return;
  // Tag holds sponsor * 16 + position, so 50 gives sponsor 3 and loads BANDEN3. An empty board has
  // only its position there, which divides to 0 and loads BANDEN0, the picture FormCreate starts
  // with.
  Global->LoadPicture(I_Bandenwerbung->Picture, Numbered("BANDEN", board->Tag / 16), 1);
}

void TForm_Ereignis::ShowBoardCover() {
  M().RunningBoards = RunningBoards(*Global);
  P_BandenDeckblatt->Show();
  P_BandenDeckblatt->BringToFront();
  ShowBoards();
  SetBoardHints();
}

TImage* TForm_Ereignis::BoardAt(int position) const {
  // Goes by the position in the Tag, not by the array index, so the images may be bound in another
  // order. The mask of 15 holds only as long as positions stay below 16.
  for (int i = 1; i <= kBoardPositions; ++i)
    if (I_Bande[i] && (I_Bande[i]->Tag & 15) == position) return I_Bande[i];
  return nullptr;
}

void TForm_Ereignis::ShowBoards() {
  const TGlobal& g = *Global;
  int p = 0;
  for (int s = 1; s <= kBoardSponsors && p < kBoardPositions; ++s) {
    if (!g.BoardSponsors[s].Accepted) continue;
    // The position advances for each accepted sponsor, even if no image is found for it.
    // SetBoardHints counts the same way; if the two loops differed, hints would land on other
    // sponsors' boards.
    TImage* board = BoardAt(++p);
    if (!board) continue;
    g.LoadPicture(board->Picture, Numbered("BANDEG", s), 1);
    // Sponsor 3 on position 2 becomes 3 * 16 + 2 = 50. The low bits keep the position, so BoardAt
    // still finds the board afterwards.
    board->Tag = s * 16 + p;
  }
  // Boards without a contract stand empty.
  while (++p <= kBoardPositions) {
    // p carries on from the loop above: after three contracts this starts at 4, after a full set
    // it does not run. Setting Tag to p alone drops the old sponsor but keeps the position.
    TImage* board = BoardAt(p);
    if (!board) continue;
    board->Picture = TPicture();
    board->Tag = p;
    board->Hint.clear();
  }
}

void TForm_Ereignis::SetBoardHints() {
  const TGlobal& g = *Global;
  int p = 0;
  for (int s = 1; s <= kBoardSponsors && p < kBoardPositions; ++s) {
    if (!g.BoardSponsors[s].Accepted) continue;
    // The hint is built from the match days left: a contract ending on day 30 has 8 left on day
    // 22. Hints of empty boards are cleared in ShowBoards, not here.
    if (TImage* board = BoardAt(++p)) board->Hint = BoardHint(g.BoardSponsors[s].EndMatchDay - g.MatchDay);
  }
}

// ---- player transfers ---------------------------------------------------------------

void TForm_Ereignis::SetUpTransferPage() {
  // Name, position, price: wide enough for a whole name of 12 characters.
  const int widths[3] = {72, 44, 88};
  for (TStringGrid* grid : {SG_KaufSpieler, SG_VerkaufSpieler}) {
    for (int c = 0; c < 3; ++c) grid->SetColWidth(c, widths[c]);
    grid->SetCell(0, 0, LoadText(94));
    grid->SetCell(1, 0, LoadText(95));
    grid->SetCell(2, 0, LoadText(96));
  }
  // Every player of the pool fits the buy list below its header.
  SG_KaufSpieler->SetRowCount(kPoolPlayers + 1);
  // The buy list leaves out positions that PositionCount shows as full, so the counts are brought
  // up to date before a list can be opened.
  Global->CountPositions();
}

void TForm_Ereignis::EnterTransferPage() {
  ShowTransferSubject(0);
  // Loaded on the first visit to the page only; later visits find the picture in place.
  if (I_verpflichten->Picture.IsEmpty()) Global->LoadPicture(I_verpflichten->Picture, "KAUF", 1);
  if (I_abgeben->Picture.IsEmpty()) Global->LoadPicture(I_abgeben->Picture, "VERKAUF", 1);
}

void TForm_Ereignis::ShowContractChoice(bool visible) {
  L3D_1->SetVisible(visible);
  L3D_2->SetVisible(visible);
  L3D_Jahr->SetVisible(visible);
  SE_Jahr->SetVisible(visible);
}

int TForm_Ereignis::ExtraSeasons() const { return std::clamp(SE_Jahr->Value(), 0, 2); }

int TForm_Ereignis::RowPlayer(const TStringGrid& grid, int row) const {
  // The vectors mirror the grid rows below the header, so with one fixed row, row 1 is element 0.
  // Header rows, the blank rows that pad a short list and any other grid give 0.
  const std::vector<int>& rows = &grid == SG_KaufSpieler ? buyRows_ : sellRows_;
  if (&grid != SG_KaufSpieler && &grid != SG_VerkaufSpieler) return 0;
  const int k = row - grid.FixedRows();
  return k >= 0 && row < grid.RowCount() && static_cast<size_t>(k) < rows.size() ? rows[static_cast<size_t>(k)] : 0;
}

void TForm_Ereignis::FillTransferLists() {
  TGlobal& g = *Global;
  auto fill = [&g](TStringGrid& grid, const std::vector<int>& players, int minRows) {
    // Emptied before the resize, so no text of an earlier, longer list remains in the rows that
    // pad this one.
    ClearRows(grid);
    // One row is added for the header. Five players to sell still get 19 rows, the last 13 of them
    // blank.
    grid.SetRowCount(std::max(minRows, static_cast<int>(players.size()) + 1));
    int r = 1;
    for (int i : players) {
      std::string name = g.Players[i].Name.str();
      grid.SetCell(0, r, name);
      grid.SetCell(1, r, PositionText(g.Players[i].Position));
      grid.SetCell(2, r, plat::FormatNumber(g.PlayerValue(name, false)));
      ++r;
    }
  };
  // Each vector is passed to fill in the order RowPlayer later reads it; sorting a grid on its own
  // would make a click pick the wrong player.
  sellRows_ = SellablePlayers(g);
  buyRows_ = BuyablePlayers(g);
  fill(*SG_VerkaufSpieler, sellRows_, 19);
  fill(*SG_KaufSpieler, buyRows_, kPoolPlayers + 1);
}

void TForm_Ereignis::ShowTransferSubject(int player) {
  TGlobal& g = *Global;
  if (player <= 0) {
    g.LoadPicture(I_Subjekt->Picture, "SPIELER0", 1);
    L_Status->SetCaption("0 %");
    // no fee to show: the bar says so instead of standing empty and black
    P_Transfer->SetCaption(LoadText(102) + ": -");
    return;
  }
  // The marks are drawn only onto a picture that did load. They go straight onto its canvas, so
  // the image has to be told to repaint.
  if (g.LoadPicture(I_Subjekt->Picture, PlayerPictureName(g, player), 1)) {
    DrawPlayerMarks(g.PlayerStats[player], I_Subjekt->Canvas(), I_Subjekt->Picture.Width(),
                    I_Subjekt->Picture.Height());
    I_Subjekt->Invalidate();
  }
  // PlayerFitness needs this variable as an argument; its value is not used here.
  int cap = 0;
  L_Status->SetCaption(plat::IntToStr(g.PlayerFitness(player, cap)) + " %");
}

void TForm_Ereignis::ShowFee(int player) {
  // Shows the fee last stored in EreignisModule, so the caller has to compute it for this same
  // player first.
  P_Transfer->SetCaption(LoadText(102) + ": " + plat::FormatNumber(M().TransferFee) + " " + LoadText(243) +
                         " " + plat::IntToStr(Global->PlayerStats[player].Age));
}

void TForm_Ereignis::P_KaufClick(TObject*) {
  TGlobal& g = *Global;
  if (!TransferListMayOpen(g)) return;
  // Opening counts towards the day's limit even if nothing is bought, and buying and selling share
  // the one counter.
  g.TransferPanelsOpened += 1;
  // Only one list is open at a time, as both share the subject picture and the fee bar.
  CoverSellList();
  P_Kauf->Hide();
  ShowContractChoice(true);
  FillTransferLists();
  SG_KaufSpieler->SetFocus();
  // Called by hand to show the row already selected. It has to follow P_Kauf->Hide() and the
  // filling, since a covered or empty list yields no player.
  SG_KaufSpielerClick(SG_KaufSpieler);
}

void TForm_Ereignis::P_VerkaufClick(TObject*) {
  TGlobal& g = *Global;
  if (!TransferListMayOpen(g)) return;
  g.TransferPanelsOpened += 1;
  CoverBuyList();
  P_Verkauf->Hide();
  FillTransferLists();
  SG_VerkaufSpieler->SetFocus();
  SG_VerkaufSpielerClick(SG_VerkaufSpieler);
}

void TForm_Ereignis::CoverBuyList() {
  P_Kauf->Show();
  P_Kauf->BringToFront();
  BB_Kauf->SetEnabled(false);
  ShowContractChoice(false);
}

void TForm_Ereignis::CoverSellList() {
  P_Verkauf->Show();
  P_Verkauf->BringToFront();
  BB_Verkaufen->SetEnabled(false);
}

void TForm_Ereignis::SG_KaufSpielerClick(TObject*) {
  TGlobal& g = *Global;
  plat::Randomize();
  // A covered list counts as having no selection. SE_JahrChange also comes through here, and
  // without this test it could enable the buy button behind the cover.
  int p = P_Kauf->Visible() ? 0 : RowPlayer(*SG_KaufSpieler, SG_KaufSpieler->Row());
  if (p == 0) {
    BB_Kauf->SetEnabled(false);
    ShowTransferSubject(0);
    return;
  }
  // The value is stored first because BuyFee works from it, and ShowFee in turn prints the stored
  // fee.
  M().TransferValue = g.PlayerValue(g.Players[p].Name.str(), true);
  ShowTransferSubject(p);
  M().TransferFee = BuyFee(M().TransferValue, ExtraSeasons(), g.MatchDay);
  ShowFee(p);
  // A fee of 0 is shown, but the player cannot be bought for it.
  BB_Kauf->SetEnabled(M().TransferFee != 0);
}

void TForm_Ereignis::SE_JahrChange(TObject*) {
  if (SE_Jahr->Value() > 2) SE_Jahr->SetValue(2);
  L3D_Jahr->SetCaption(LoadText(SE_Jahr->Value() == 1 ? 91 : 92));
  // The buy fee depends on the seasons chosen, so the selected row is valued again.
  SG_KaufSpielerClick(SG_KaufSpieler);
}

void TForm_Ereignis::SG_VerkaufSpielerClick(TObject*) {
  TGlobal& g = *Global;
  int p = P_Verkauf->Visible() ? 0 : RowPlayer(*SG_VerkaufSpieler, SG_VerkaufSpieler->Row());
  if (p == 0) {
    BB_Verkaufen->SetEnabled(false);
    ShowTransferSubject(0);
    return;
  }
  BB_Verkaufen->SetEnabled(true);
  M().TransferValue = g.PlayerValue(g.Players[p].Name.str(), false);
  ShowTransferSubject(p);
  M().TransferFee = SellFee(M().TransferValue, ContractWeeksLeft(g, p));
  ShowFee(p);
}

void TForm_Ereignis::BB_KaufClick(TObject*) {
  TGlobal& g = *Global;
  if (P_Kauf->Visible()) return;  // a covered list buys nothing
  int p = RowPlayer(*SG_KaufSpieler, SG_KaufSpieler->Row());
  if (p > 0 && g.TransfersToday < kTransfersPerDay) {
    // A player for nothing is no purchase (a double click on such a row too).
    if (CurrentBuyFee(g, p, ExtraSeasons()) == 0) return;
    if (BuyPlayer(g, *Bilanzen, p, ExtraSeasons())) {
      // The row vector is emptied with the grid; otherwise RowPlayer would still return players
      // for rows that look blank.
      ClearRows(*SG_KaufSpieler);
      buyRows_.clear();
      RefreshStatus();
    }
  }
  CoverBuyList();
  ShowTransferSubject(0);  // both lists covered: nobody is chosen any more
}

void TForm_Ereignis::BB_VerkaufenClick(TObject*) {
  TGlobal& g = *Global;
  if (P_Verkauf->Visible()) return;
  int p = RowPlayer(*SG_VerkaufSpieler, SG_VerkaufSpieler->Row());
  // SellPlayer stands last because it changes the game state: it runs only with a valid row and a
  // transfer left today. The list is covered afterwards whether or not the sale went through.
  if (p > 0 && g.TransfersToday < kTransfersPerDay && SellPlayer(g, *Bilanzen, p)) {
    ClearRows(*SG_VerkaufSpieler);
    sellRows_.clear();
    RefreshStatus();
  }
  CoverSellList();
  ShowTransferSubject(0);
}

// ---- registration -------------------------------------------------------------------

namespace {

// The constant exists so that its initialiser runs at program start and registers the form twice:
// as a screen, created without an owner, and as a form class, created with the owner passed in.
const bool registered = [] {
  RegisterScreen(scEreignis, "TForm_Ereignis",
                 [](TForm_Haupt&) -> TForm* { return new TForm_Ereignis(nullptr); });
  RegisterFormClass({"TForm_Ereignis", [](TComponent* o) -> TForm* { return new TForm_Ereignis(o); },
                     /*needsGame=*/true});
  return true;
}();

}  // namespace
