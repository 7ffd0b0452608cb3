// The training screen: creation, the line-up page and the page changes.
#include "club/training.h"

#include <algorithm>
#include <utility>

#include "club/playermarks.h"
#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/training.h"

TForm_Training* Form_Training = nullptr;

// These members are static: they belong to the class and outlive a closed form. FormCreate sets
// the line-up count, the keeper flag and the shown bands afresh for each new form.
int16_t TForm_Training::LineupCount = 0;
// True while PlayerCount holds no keeper. The first keeper chosen then adds one to the count;
// later choices only swap keepers and leave it alone.
bool TForm_Training::KeeperUncounted = false;
// Set just before Spieler_Click unticks a box itself, so that the click this causes is swallowed
// and not counted as a player leaving.
bool TForm_Training::IgnoreNextClick = false;
int16_t TForm_Training::SelectedKeeper = 0;
// Tag of the chosen keeper's radio button, 101 to 103, or 0 before any choice; SelectedKeeper
// holds the player number.
int16_t TForm_Training::SelectedKeeperTag = 0;
std::array<int16_t, 3> TForm_Training::ShownUnitBands = {-1, -1, -1};
int16_t TForm_Training::RepeatButtonTag = 0;

namespace {

// Highest index into Players; player numbers start at 1, and 0 means "no player" throughout this
// screen.
constexpr int kPlayers = 106;

// Slot tags of a position's first, second, ... player.
constexpr int kKeeperSlots[] = {1, 2, 3};
// Filled from the middle tag outwards: the first defender gets slot 6, the second 5, the third 7.
// Midfield and attack follow the same pattern.
constexpr int kDefenderSlots[] = {6, 5, 7, 4, 8};
constexpr int kMidfieldSlots[] = {11, 10, 12, 9, 13};
constexpr int kAttackSlots[] = {16, 15, 17, 14, 18};

// Component names of slot tag 1..18.
struct TSlotNames {
  std::string Panel, Picture, Label, Selector;
};
// The letter names the position and the number is the place in that position's slot list, not the
// tag. Tag 5 is second among the defenders and gives PV2, IV2, LV2 and CV2; tag 2 gives PT2, IT2,
// LT2 and RT2, since keepers have radio buttons.
TSlotNames SlotNames(int tag) {
  char letter = 'S';
  int n = 1;
  auto find = [&](const int* slots, int count, char l) {
    for (int k = 0; k < count; ++k)
      if (slots[k] == tag) {
        letter = l;
        n = k + 1;
        return true;
      }
    return false;
  };
  // The || stops at the first list that holds the tag, so letter and n are not touched again. The
  // four lists together cover tags 1 to 18 once each.
  if (!find(kKeeperSlots, 3, 'T') && !find(kDefenderSlots, 5, 'V') && !find(kMidfieldSlots, 5, 'M'))
    find(kAttackSlots, 5, 'S');
  const std::string s = std::string(1, letter) + std::to_string(n);
  return {"P" + s, "I" + s, "L" + s, (letter == 'T' ? "RT" + std::to_string(n) : "C" + s)};
}

// Sets the order of the player list. The index of a letter here also picks its text in ShowTeam,
// so both arrays must keep the same order.
const char kPositions[] = {'T', 'V', 'M', 'S'};

}  // namespace

// Handlers and fields are registered by name first and the form is loaded last, so that the names
// are known by the time LoadForm needs them.
TForm_Training::TForm_Training(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Training::FormCreate);
  Handler("FormClose", &TForm_Training::FormClose);
  Handler("TTChange", &TForm_Training::TTChange);
  Handler("Spieler_Click", &TForm_Training::Spieler_Click);
  Handler("RB_TorwartClick", &TForm_Training::RB_TorwartClick);
  Handler("I_TorwartClick", &TForm_Training::I_TorwartClick);
  Handler("I_VMSClick", &TForm_Training::I_VMSClick);
  Handler("SSLClick", &TForm_Training::SSLClick);
  Handler("SSRClick", &TForm_Training::SSRClick);
  Handler("P_SMouseDown", &TForm_Training::P_SMouseDown);
  Handler("SEClick", &TForm_Training::SEClick);
  Handler("SSClick", &TForm_Training::SSClick);
  Handler("ESKeyDown", &TForm_Training::ESKeyDown);
  Handler("SB_MouseDown", &TForm_Training::SB_MouseDown);
  Handler("SB_MouseUp", &TForm_Training::SB_MouseUp);
  Handler("TimerExpired", &TForm_Training::TimerExpired);
  Handler("P_TrackMouseDown", &TForm_Training::P_TrackMouseDown);
  Handler("SUClick", &TForm_Training::SUClick);
  Handler("SB_FreundClick", &TForm_Training::SB_FreundClick);
  Handler("PM_VertragPopup", &TForm_Training::PM_VertragPopup);
  Handler("PMJClick", &TForm_Training::PMJClick);
  Handler("STDrawCell", &TForm_Training::STDrawCell);
  Field(TT, "TT");
  Field(PT, "PT");
  // The four slot arrays are indexed by slot tag, 1 to 18, so one number finds panel, picture,
  // label and selector of the same place.
  for (int tag = 1; tag <= 18; ++tag) {
    const TSlotNames n = SlotNames(tag);
    Field(Slots[static_cast<size_t>(tag)], n.Panel);
    Field(SlotPictures[static_cast<size_t>(tag)], n.Picture);
    Field(SlotLabels[static_cast<size_t>(tag)], n.Label);
    Field(Selectors[static_cast<size_t>(tag)], n.Selector);
  }
  Field(PW, "PW");
  Field(LSU, "LSU");
  Field(LSW, "LSW");
  Field(SSL, "SSL");
  Field(SSR, "SSR");
  Field(P_S, "P_S");
  Field(PS, "PS");
  Field(LG, "LG");
  Field(L_Ges, "L_Ges");
  Field(L1, "L1");
  Field(LSA, "LSA");
  Field(G_Mot, "G_Mot");
  Field(G_Tec, "G_Tec");
  Field(G_Kon, "G_Kon");
  Field(G_Ges, "G_Ges");
  Field(p1, "p1");
  Field(SGT, "SGT");
  Field(SE, "SE");
  Field(SS, "SS");
  Field(ES, "ES");
  Field(PM_Vertrag, "PM_Vertrag");
  Field(Abbruch1, "Abbruch1");
  Field(Vertragverlngern1, "Vertragverlngern1");
  Field(PM_J1, "PM_J1");
  Field(PM_J2, "PM_J2");
  Field(RepeatTimer, "RepeatTimer");
  Field(fs, "fs");
  Field(TN_TrainMTK, "TN_TrainMTK");
  Field(I_Erholung, "I_Erholung");
  Field(I_Technik, "I_Technik");
  Field(I_Kondition, "I_Kondition");
  Field(L_MasErh, "L_MasErh");
  Field(L_TecSchuss, "L_TecSchuss");
  Field(L_Kondi, "L_Kondi");
  // Tracks, Sliders and UnitLabels share one index: 0 Erholung, 1 Technik, 2 Kondition.
  Field(Tracks[0], "P_M");
  Field(Tracks[1], "P_T");
  Field(Tracks[2], "P_K");
  Field(Sliders[0], "P_SliderErholung");
  Field(Sliders[1], "P_SliderTechnik");
  Field(Sliders[2], "P_SliderKondition");
  Field(UnitLabels[0], "L_ZE");
  Field(UnitLabels[1], "L_ZT");
  Field(UnitLabels[2], "L_ZK");
  Field(su, "su");
  Field(pc, "pc");
  Field(ic, "ic");
  Field(PF, "PF");
  Field(SB_Freund, "SB_Freund");
  Field(lf, "lf");
  Field(G_Motivation, "G_Motivation");
  Field(G_Technik, "G_Technik");
  Field(G_Kondition, "G_Kondition");
  Field(G_Gesamt, "G_Gesamt");
  Field(L_Motivation, "L_Motivation");
  Field(L_Technik, "L_Technik");
  Field(L_Kondition, "L_Kondition");
  Field(L_Gesamt, "L_Gesamt");
  Field(LC_Motivation, "LC_Motivation");
  Field(LC_Technik, "LC_Technik");
  Field(LC_Kondition, "LC_Kondition");
  Field(LC_Gesamt, "LC_Gesamt");
  Field(P_EinheitUe, "P_EinheitUe");
  Field(I_Spieler, "I_Spieler");
  Field(ST, "ST");
  Field(I_Mannschaft, "I_Mannschaft");
  // Set before loading, so that code running during LoadForm can already reach the form through
  // the global pointer.
  Form_Training = this;
  try {
    LoadForm("TForm_Training");
  } catch (...) {
    // When a constructor throws, its own destructor does not run, so the pointer has to be cleared
    // here or it would be left dangling.
    Form_Training = nullptr;
    throw;
  }
}

TForm_Training::~TForm_Training() {
  // Cleared only if it still points here; a newer form may have taken it over.
  if (Form_Training == this) Form_Training = nullptr;
}

// The order matters: the play style and the coach's plan and line-up come first, then the line-up
// is validated, and only then is the pitch drawn from the result and the players counted.
void TForm_Training::FormCreate(TObject*) {
  TGlobal& g = *Global;
  SetTrainingCaptions();
  const bool offered = PracticeMatchOffered(g);
  PF->SetEnabled(offered);
  SB_Freund->SetEnabled(offered);  // greyed with its panel
  if (offered) ComputePracticeMatchIncome(g, this);
  else SB_Freund->SetCaption("");
  // The coach's style is his default for the week, set when the screen opens.
  if (CoachPlansWeek(g)) {
    // Choice and PlayStyle number things differently: 1 becomes 3, 2 becomes 1 and 3 becomes 2.
    // Any other choice keeps the current style.
    if (g.AssistantCoach.Choice == 1) g.PlayStyle = 3;
    else if (g.AssistantCoach.Choice == 2) g.PlayStyle = 1;
    else if (g.AssistantCoach.Choice == 3) g.PlayStyle = 2;
  }
  ShowPlayStyle();
  ShownUnitBands = {-1, -1, -1};
  if (CoachPlansWeek(g)) {
    CoachTrainingPlan(g, this);
    AutoLineup(g, this);
    RefreshTrainingStatus();
  }
  // Ticking the boxes in ShowTeam can run Spieler_Click, which counts upwards and refuses at 11. A
  // count left over from before would make it untick valid players.
  g.PlayerCount = 0;
  LineupCount = static_cast<int16_t>(ValidateLineup(g));
  KeeperUncounted = true;  // until the pitch ticks a lined-up keeper
  ShowTeam();
  // The state is the truth: what the pitch ticked, counted once.
  int count = 0;
  // Has to follow ShowTeam, because FillSlot takes unavailable players out of the line-up.
  for (int i = 1; i <= kPlayers; ++i)
    if (g.Players[i].InSquad && g.Players[i].InLineup) ++count;
  g.PlayerCount = static_cast<int16_t>(count);
  ShowUnitPictures();
  // An empty line-up has no values to show; the stored ones may be stale.
  RefreshTeamGauges(count == 0);
  ShowOverallPicture();
  TT->SetPageIndex(0);
  if (Form_Haupt) Form_Haupt->P_Mainbuttons->SetEnabled(true);
  LSA->SetCaption(plat::IntToStr(g.PlayerCount));

  static const int heads[] = {86, 227, 229, 230, 231};
  for (int c = 0; c < 5; ++c) {
    ST->SetColWidth(c, ST->Width() / ST->ColCount());
    ST->SetCell(c, 0, LoadText(heads[c]));
  }
  // Slots still without a picture after ShowTeam get the blank one and lose hint and contract
  // menu. Doing this earlier would keep FillSlot from loading a player's picture, as it fills only
  // empty ones.
  for (int tag = 1; tag <= 18; ++tag) {
    TImage& picture = *SlotPictures[static_cast<size_t>(tag)];
    if (!picture.Picture.IsEmpty()) continue;
    g.LoadPicture(picture.Picture, "SPIELER0", 1);
    picture.Hint.clear();
    picture.SetShowHint(false);
    picture.PopupMenu = nullptr;
    picture.Tag = 0;
  }
}

void TForm_Training::FormClose(TObject*, TCloseAction& action) {
  // Stopped first, so that no tick arrives while the form is being freed.
  RepeatTimer->SetEnabled(false);
  action = caFree;
}

void TForm_Training::SetTrainingCaptions() {
  TT->SetPageCaption(0, LoadText(205));
  TT->SetPageCaption(1, LoadText(12));
  TT->SetPageCaption(2, LoadText(206));
  TT->SetPageCaption(3, LoadText(207));
  LSU->SetCaption(LoadText(208) + " :");
  LG->SetCaption(LoadText(209) + " :");
  L1->SetCaption(LoadText(210) + " :");
  SE->SetCaption(LoadText(211));
  SS->SetCaption(LoadText(212));
  // Texts 213, 214 and 215 name tabs 0, 1 and 2; the gauge labels below use the same three.
  for (int k = 0; k < 3; ++k) TN_TrainMTK->SetPageCaption(k, LoadText(213 + k));
  L_MasErh->SetCaption(LoadText(216));
  L_TecSchuss->SetCaption(LoadText(217));
  L_Kondi->SetCaption(LoadText(215));
  P_EinheitUe->SetCaption(LoadText(218));
  Abbruch1->Caption = LoadText(235);
  Vertragverlngern1->Caption = LoadText(237);
  lf->SetCaption(LoadText(236));
  LC_Motivation->SetCaption(LoadText(213));
  LC_Technik->SetCaption(LoadText(214));
  LC_Kondition->SetCaption(LoadText(215));
  LC_Gesamt->SetCaption(LoadText(209));
  // The small gauges of the pitch name themselves in their hints.
  const std::pair<TGauge*, int> small[] = {{G_Mot, 213}, {G_Tec, 214}, {G_Kon, 215}, {G_Ges, 209}};
  for (const auto& [gauge, text] : small) {
    gauge->Hint = LoadText(text);
    gauge->SetShowHint(true);
  }
}

// ---- pages ------------------------------------------------------------------------

void TForm_Training::TTChange(TObject*, int newTab, bool& allowChange) {
  TGlobal& g = *Global;
  if (newTab == 1) {
    // The training page opens only with at least 8 players lined up. With 7 the change is refused
    // before anything on the page is touched.
    if (g.PlayerCount < 8) {
      allowChange = false;
      return;
    }
    TN_TrainMTK->SetPageIndex(0);
    ShowOverallPicture();
    ShowTeam();
    allowChange = true;
    ShowUnits();
    g.LoadGlyph(SB_Freund->GetGlyph(), "FREUND");
    // Ordered by the coach's Choice, not by file number: choice 2 shows COTRAI5 and choice 3
    // COTRAI4. A choice outside 1 to 4 leaves the picture alone.
    static const char* coaches[] = {"COTRAI3", "COTRAI5", "COTRAI4", "COTRAI6"};
    const int type = g.AssistantCoach.Choice;
    if (type >= 1 && type <= 4) g.LoadPicture(ic->Picture, coaches[type - 1], 1);
    g.LoadGlyph(su->GetGlyph(), "LETZTRAI");
  } else if (newTab == 2) {
    // Rebuilt at every entry, so changes made on other pages, such as a new name, show up here.
    // The team picture of page 3 is loaded only while it is still empty.
    FillStatistics();
  } else if (newTab == 3) {
    if (I_Mannschaft->Picture.IsEmpty())
      g.LoadPicture(I_Mannschaft->Picture, "MANNSCH" + std::to_string(g.Difficulty), 1);
  }
}

// ---- the pitch --------------------------------------------------------------------

void TForm_Training::ShowTeam() {
  TGlobal& g = *Global;
  // Maps each grid row to a player number for RowPlayer. The heading row and unused rows keep 0.
  RowPlayers.assign(static_cast<size_t>(std::max(SGT->RowCount(), 0)), 0);
  int row = 1;
  for (char pos : kPositions)
    for (int i = 1; i <= kPlayers && row < SGT->RowCount(); ++i) {
      const TPlayerInfo& p = g.Players[i];
      // One pass per position groups the list into T, V, M and S; within a group the players stay
      // in number order.
      if (!p.InSquad || p.Position != pos) continue;
      static const int letters[] = {222, 223, 224, 225};
      RowPlayers[static_cast<size_t>(row)] = static_cast<int16_t>(i);
      SGT->SetCell(0, row, plat::IntToStr(row));
      SGT->SetCell(1, row, p.Name.str());
      SGT->SetCell(2, row, LoadText(letters[std::find(kPositions, kPositions + 4, pos) - kPositions]));
      ++row;
    }
  // Blanks what is left below the last player, so that names from an earlier, longer list do not
  // remain.
  for (; row < SGT->RowCount(); ++row)
    for (int c = 0; c < 3; ++c) SGT->SetCell(c, row, "");
  const int w = SGT->ClientWidth();
  SGT->SetColWidth(0, 15);
  // With a client width of 200 the columns get 15, 185 / 2 + 25 = 117 and 200 - 117 - 15 - 3 = 65,
  // leaving 3 pixels spare.
  SGT->SetColWidth(1, (w - 15) / 2 + 25);
  SGT->SetColWidth(2, w - SGT->ColWidth(1) - 15 - 3);
  SGT->SetCell(0, 0, LoadText(226));
  SGT->SetCell(1, 0, LoadText(86));
  SGT->SetCell(2, 0, "");

  std::string formation;
  g.RateFormation(formation);
  // Slots already used for T, V, M and S. The third midfielder, for example, finds next[2] at 2
  // and gets kMidfieldSlots[2], which is 12; a full position yields 0.
  int next[4] = {};
  for (int i = 1; i <= kPlayers; ++i) {
    const TPlayerInfo& p = g.Players[i];
    if (!p.InSquad) continue;
    int slot = 0;
    switch (p.Position) {
      case 'T': slot = next[0] < 3 ? kKeeperSlots[next[0]++] : 0; break;
      case 'V': slot = next[1] < 5 ? kDefenderSlots[next[1]++] : 0; break;
      case 'M': slot = next[2] < 5 ? kMidfieldSlots[next[2]++] : 0; break;
      case 'S': slot = next[3] < 5 ? kAttackSlots[next[3]++] : 0; break;
      default: break;
    }
    if (slot) FillSlot(i, slot);  // a player past his position's slots is not shown
  }
}

void TForm_Training::FillSlot(int player, int slot) {
  TGlobal& g = *Global;
  TPlayerInfo& p = g.Players[player];
  TButtonControl& selector = *Selectors[static_cast<size_t>(slot)];
  TImage& picture = *SlotPictures[static_cast<size_t>(slot)];
  selector.SetCaption(p.Name.str());
  // Must be stored before the selector is ticked below, because the click handlers look the player
  // up here through SlotPlayerOf.
  SlotPlayers[static_cast<size_t>(slot)] = static_cast<int16_t>(player);
  int cap = 0;
  SlotLabels[static_cast<size_t>(slot)]->SetCaption(plat::IntToStr(g.PlayerFitness(player, cap)) + " %");
  // Loading only into an empty picture keeps repeated ShowTeam calls from drawing the marks over
  // each other. If loading fails, the picture stays empty and FormCreate puts the blank one in.
  if (picture.Picture.IsEmpty() && g.LoadPicture(picture.Picture, PlayerPictureName(g, player), 1)) {
    picture.Tag = player;
    TBitmap& bmp = picture.Picture.Bitmap();
    DrawPlayerMarks(g.PlayerStats[player], picture.Canvas(), bmp.Width(), bmp.Height());
  }
  SetContractHint(picture, player);
  // Changes the player record as well as the screen. It comes before the line-up test, so an
  // unavailable player is not ticked.
  if (!PlayerAvailable(g, player)) {
    selector.SetEnabled(false);
    picture.SetEnabled(false);
    p.InLineup = 0;
  }
  if (p.InLineup) {
    selector.SetChecked(true);
    // From here the lined-up keeper belongs to the count, and choosing another one swaps instead
    // of adding.
    if (p.Position == 'T') KeeperUncounted = false;
  }
}

void TForm_Training::SetContractHint(TImage& picture, int player) {
  picture.Hint = ContractHint(*Global, player);
  picture.SetShowHint(true);
  picture.PopupMenu = PM_Vertrag;
}

void TForm_Training::DrawSlot(int slot, bool pressed) {
  // Callers rely on this check: with no keeper chosen yet, RB_TorwartClick passes 0 - 100 = -100,
  // which is ignored.
  if (slot < 1 || slot > 18) return;
  TPanel& panel = *Slots[static_cast<size_t>(slot)];
  panel.SetBevelOuter(pressed ? bvLowered : bvRaised);
  // A pressed slot moves its contents 2 pixels right and down. The picture goes from 2 with size
  // 70 to 4 with size 68, so its far edge stays at 72.
  const int d = pressed ? 2 : 0;
  SlotLabels[static_cast<size_t>(slot)]->SetBounds(4 + d, 2 + d, SlotLabels[static_cast<size_t>(slot)]->Width(),
                                                   SlotLabels[static_cast<size_t>(slot)]->Height());
  SlotPictures[static_cast<size_t>(slot)]->SetBounds(2 + d, 2 + d, 70 - d, 70 - d);
}

TButtonControl* TForm_Training::SelectorByTag(int tag) const {
  // Selectors carry their slot tag plus 100, so 106 leads to slot 6. Callers must expect nullptr
  // for any other tag.
  return tag >= 101 && tag <= 118 ? Selectors[static_cast<size_t>(tag - 100)] : nullptr;
}

// Besides the range, this checks that the control really is the selector stored for that slot. It
// returns 0 for a foreign control as well as for a slot without a player.
int TForm_Training::SlotPlayerOf(const TButtonControl& selector) const {
  const int slot = selector.Tag - 100;
  return slot >= 1 && slot <= 18 && Selectors[static_cast<size_t>(slot)] == &selector
             ? SlotPlayers[static_cast<size_t>(slot)]
             : 0;
}

int TForm_Training::RowPlayer(int row) const {
  return row >= 1 && static_cast<size_t>(row) < RowPlayers.size() ? RowPlayers[static_cast<size_t>(row)] : 0;
}

// Handles the check boxes of the outfield players. It keeps PlayerCount, the player's line-up flag
// and the pressed look of the slot in step, whether the box was ticked by hand or through its
// picture.
void TForm_Training::Spieler_Click(TObject* sender) {
  auto* box = dynamic_cast<TCheckBox*>(sender);
  if (!box) return;
  if (IgnoreNextClick) {
    IgnoreNextClick = false;
    return;
  }
  TGlobal& g = *Global;
  const int player = SlotPlayerOf(*box);
  if (box->Checked()) {
    // A twelfth player or an empty slot is turned down, and the box is unticked again without
    // changing the count.
    if (g.PlayerCount < 11 && player) {
      g.PlayerCount = static_cast<int16_t>(g.PlayerCount + 1);
      SetPlayerInLineup(g, this, player, true);
      DrawSlot(box->Tag - 100, true);
    } else {
      // The flag has to be set before SetChecked, because unticking calls this handler again from
      // inside that line.
      IgnoreNextClick = true;
      box->SetChecked(false);
    }
  } else {
    g.PlayerCount = static_cast<int16_t>(g.PlayerCount - 1);
    SetPlayerInLineup(g, this, player, false);
    DrawSlot(box->Tag - 100, false);
  }
  LSA->SetCaption(plat::IntToStr(g.PlayerCount));
}

void TForm_Training::RB_TorwartClick(TObject* sender) {
  auto* radio = dynamic_cast<TRadioButton*>(sender);
  if (!radio) return;
  TGlobal& g = *Global;
  const int player = SlotPlayerOf(*radio);
  if (!player) {
    // No keeper here: back to the keeper chosen before, when he may still play.
    radio->SetChecked(false);
    // Selectors are searched by player number, and a disabled one is passed over, since that
    // keeper is not available.
    if (!SelectedKeeper) return;
    for (int tag = 1; tag <= 3; ++tag) {
      TButtonControl& other = *Selectors[static_cast<size_t>(tag)];
      if (&other != radio && SlotPlayers[static_cast<size_t>(tag)] == SelectedKeeper && other.Enabled()) {
        other.SetChecked(true);
        break;
      }
    }
    return;
  }
  // With 11 players already counted and no keeper among them, the choice is refused; an outfield
  // player has to leave first.
  if (KeeperUncounted) {
    if (g.PlayerCount >= 11) {
      radio->SetChecked(false);
      return;
    }
    KeeperUncounted = false;
    g.PlayerCount = static_cast<int16_t>(g.PlayerCount + 1);
    LSA->SetCaption(plat::IntToStr(g.PlayerCount));
  }
  SelectedKeeper = static_cast<int16_t>(player);
  // Only one keeper may be lined up, so every keeper's flag is cleared before the chosen one is
  // set. Swapping the two steps would remove the new keeper again.
  for (int i = 1; i <= kPlayers; ++i)
    if (g.Players[i].Position == 'T') g.Players[i].InLineup = 0;
  SetPlayerInLineup(g, this, player, true);
  // Moving from tag 101 to 103 raises slot 1 and lowers slot 3. Clicking the same keeper again
  // skips the raising.
  if (SelectedKeeperTag != radio->Tag) DrawSlot(SelectedKeeperTag - 100, false);
  DrawSlot(radio->Tag - 100, true);
  SelectedKeeperTag = static_cast<int16_t>(radio->Tag);
}

void TForm_Training::I_TorwartClick(TObject* sender) {
  auto* picture = dynamic_cast<TControl*>(sender);
  if (!picture || !picture->Parent()) return;
  // The picture sits on its slot panel, whose tag is the slot number: panel 2 leads to selector
  // 102. Ticking that button leaves the actual work to RB_TorwartClick.
  if (TButtonControl* radio = SelectorByTag(picture->Parent()->Tag + 100)) radio->SetChecked(true);
}

void TForm_Training::I_VMSClick(TObject* sender) {
  auto* picture = dynamic_cast<TControl*>(sender);
  if (!picture || !picture->Parent()) return;
  // Unlike a keeper's picture, this one toggles, so a second click takes the player out again.
  // Count and limit are left to Spieler_Click.
  if (TButtonControl* box = SelectorByTag(picture->Parent()->Tag + 100)) box->SetChecked(!box->Checked());
}

// ---- play style -------------------------------------------------------------------

void TForm_Training::ShowPlayStyle() {
  const int style = Global->PlayStyle;
  // Styles 1, 2 and 3 put the slider 0, 10 and 20 pixels from the track's left edge. The end
  // styles only disable their own button; style 2 enables both, which is enough because the clicks
  // move one step at a time.
  if (style == 1) {
    SSL->SetEnabled(false);
    PS->SetLeft(P_S->Left());
    LSW->SetCaption(LoadText(160));
  } else if (style == 2) {
    SSL->SetEnabled(true);
    SSR->SetEnabled(true);
    PS->SetLeft(P_S->Left() + 10);
    LSW->SetCaption(LoadText(161));
  } else if (style == 3) {
    SSR->SetEnabled(false);
    PS->SetLeft(P_S->Left() + 20);
    LSW->SetCaption(LoadText(162));
  }
}

void TForm_Training::SSRClick(TObject*) {
  TGlobal& g = *Global;
  if (g.PlayStyle < 3) g.PlayStyle = static_cast<int16_t>(g.PlayStyle + 1);
  ShowPlayStyle();
}

void TForm_Training::SSLClick(TObject*) {
  TGlobal& g = *Global;
  if (g.PlayStyle > 1) g.PlayStyle = static_cast<int16_t>(g.PlayStyle - 1);
  ShowPlayStyle();
}

void TForm_Training::P_SMouseDown(TObject*, TMouseButton, TShiftState, int x, int) {
  // x counts from the track, while PS->Left() counts from the parent, hence the added P_S->Left().
  // With the track at 100 and the slider at 110, x = 12 steps up and x = 8 steps down, by one
  // style however far away the click is.
  if (x + P_S->Left() > PS->Left()) SSRClick(this);
  else SSLClick(this);
}

// ---- renaming ---------------------------------------------------------------------

void TForm_Training::SEClick(TObject*) {
  const int player = RowPlayer(SGT->Row());
  if (!player) return;  // no player in that row
  SE->Hide();
  ES->SetText(Global->Players[player].Name.str());
  ES->Show();
  // The row must not change while a name is being edited, because SSClick asks the grid again
  // which player is meant.
  SGT->SetEnabled(false);
  ES->SetFocus();
  ES->SelectAll();  // typing replaces the old name
}

void TForm_Training::SSClick(TObject*) {
  if (!ES->Visible()) return;  // no name is being edited
  ES->Hide();
  SE->Show();
  SGT->SetEnabled(true);
  TGlobal& g = *Global;
  const std::string text = plat::Trim(ES->Text());
  // Editing has already ended at this point, so a refused name simply leaves the old one in place.
  if (!RenameRefusal(g, text).empty()) return;
  const int i = RowPlayer(SGT->Row());
  if (!i) return;
  g.Players[i].Name = text;
  // The name is shown in several places: the slot's selector, the grid row and the statistics. A
  // player past his position's slots has no selector to update.
  for (int tag = 1; tag <= 18; ++tag)
    if (SlotPlayers[static_cast<size_t>(tag)] == i) Selectors[static_cast<size_t>(tag)]->SetCaption(text);
  SGT->SetCell(1, SGT->Row(), text);
  // Needed only while the statistics are showing; otherwise TTChange fills them at the next entry.
  if (TT->PageIndex() == 2) FillStatistics();
}

void TForm_Training::ESKeyDown(TObject*, int& key, TShiftState) {
  if (key == VK_RETURN) {
    // Cleared so that Enter is not handled any further once the name has been taken.
    key = 0;
    SSClick(this);
  }
}

// ---- registration -----------------------------------------------------------------

void RegisterTrainingScreen() {
  // The form is created without an owner; it is freed on closing through the caFree set in
  // FormClose.
  RegisterScreen(scTraining, "TForm_Training",
                 [](TForm_Haupt&) -> TForm* { return new TForm_Training(nullptr); });
}

// The variable exists only so that its initializer runs at program start and registers the screen.
// needsGame is true because FormCreate works on *Global from its first line.
static const bool registered = [] {
  RegisterTrainingScreen();
  RegisterFormClass({"TForm_Training", [](TComponent* o) { return new TForm_Training(o); }, /*needsGame=*/true});
  return true;
}();
