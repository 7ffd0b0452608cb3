// The desk's personnel page: staff slots of the fish-and-chips stand, the fan
// shop and the ticket sales, the cheerleader groups and the assistant coach.
#include <exception>

#include "club/schreib.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/strings.h"
#include "state/bookings.h"
#include "state/global.h"

namespace {

// Indexed by slot number 1..3, so entry 0 is only there to keep the index direct. With slots 1 and
// 3 hired a stand costs 250 + 1500 = 1750.
constexpr int32_t kSlotWage[4] = {0, 250, 750, 1500};
static_assert(kSlotWage[3] == kMostSlotWage, "the loader's range of a slot's wage");
// Indexed by group number 1..3, the same number a group button carries in its Tag; entry 0 is not
// a group.
constexpr int32_t kCheerWage[4] = {0, 5000, 10000, 20000};
constexpr int32_t kCoachWage = 5000;
// The index is the staff kind, in the order that Slots, kCategoryText, SlotButton and the first
// three rows of WageLabel use as well. A new kind has to go into all of them at the same position.
const char* const kSlotStem[3] = {"POMM_B", "FAN_B", "TICK_B"};
// Category texts of the cost labels: fish and chips, fan shop, ticket sales.
constexpr int kCategoryText[3] = {126, 127, 115};

// Hands out a reference into the game state, so what SlotClick writes through it changes the game
// at once. Any kind other than 0 and 1 ends at the ticket staff.
Arr<TStaffSlot, 1, 3>& Slots(TGlobal& g, int kind) {
  return kind == 0 ? g.FriesStaff : kind == 1 ? g.FanShopStaff : g.TicketStaff;
}

// A trailing "M" marks the picture of someone not hired: stem "POMM_B" with 2 gives "POMM_B2" when
// hired and "POMM_B2M" otherwise.
std::string GlyphName(const std::string& stem, int n, bool hired) {
  return stem + plat::IntToStr(n) + (hired ? "" : "M");
}

void LoadButtonGlyph(TSpeedButton3D* b, const std::string& name) { Global->LoadGlyph(b->GetGlyph(), name); }

// Shared by the three stands and the cheerleaders, so that all cost lines have the same build-up;
// an amount of 0 is shown as a number too.
std::string CostLabel(int categoryText, int32_t amount) {
  return LoadText(125) + " " + LoadText(categoryText) + " " + plat::FormatNumber(amount) + " " + LoadText(128);
}

}  // namespace

void TForm_Schreibtisch::SetDeskCaptions() {
  // Text numbers in the order of the pages of TS, from pgDesk to pgMemo. They are not consecutive,
  // unlike the captions of TP, which take texts 113 to 117 in page order.
  static constexpr int kTabs[] = {109, 110, 111, 112, 246, 122};
  for (int i = 0; i < 6; ++i) TS->SetPageCaption(i, LoadText(kTabs[i]));
  for (int i = 0; i < 5; ++i) TP->SetPageCaption(i, LoadText(113 + i));
  l6->SetCaption(AnsiUpperCase(LoadText(110)));
  TLabel* names[] = {Lw, Lx, Ly, Lz};
  for (int i = 0; i < 4; ++i) names[i]->SetCaption(LoadText(118 + i));
  P1->SetCaption(LoadText(250));
  // The old sections go first, as Add appends. Both headers end up with exactly two, which the
  // accounts pages count on when they split the width in halves.
  for (THeader* h : {H_B, HS}) {
    h->Sections.Clear();
    h->Sections.Add(LoadText(123));
    h->Sections.Add(LoadText(124));
  }
  pq->SetCaption(LoadText(172));
  PE->SetCaption(LoadText(247));
  PT->SetCaption(LoadText(248));
  PG->SetCaption(LoadText(249));
  PME->SetCaption(LoadText(122));
  // The fixed wages in the screen's number format, like the cost labels.
  for (int kind = 0; kind < 4; ++kind)
    for (int n = 1; n <= 3; ++n)
      WageLabel(kind, n)->SetCaption(plat::FormatNumber(kind < 3 ? kSlotWage[n] : kCheerWage[n]));
}

// The row of kind 3 runs backwards: l3 belongs to cheerleader group 1 and l1 to group 3. There is
// no range check, so kind must be 0..3 and slot 1..3.
TLabel* TForm_Schreibtisch::WageLabel(int kind, int slot) const {
  TLabel* const labels[4][3] = {{l9, l10, l11}, {l14, l15, l16}, {l19, l20, l21}, {l3, l2, l1}};
  return labels[kind][slot - 1];
}

// Switches visibility only and leaves the hired flags alone. A slot that is hidden while hired
// therefore keeps its place in the cost sum and in SlotClick's limit of two.
void TForm_Schreibtisch::ApplyStaffGates() {
  const TGlobal& g = *Global;
  const int rating = StadiumRating(g);
  static constexpr StaffKind kKinds[3] = {StaffKind::Fries, StaffKind::FanShop, StaffKind::Ticket};
  // A wage shows only under a slot or group the stadium has room for.
  for (int kind = 0; kind < 3; ++kind)
    for (int slot = 1; slot <= 3; ++slot) {
      const bool open = rating >= StaffSlotMinRating(kKinds[kind], slot);
      SlotButton(kind, slot)->SetVisible(open);
      WageLabel(kind, slot)->SetVisible(open);
    }
  // The groups do not depend on the overall rating but on stadium level entry 3 alone, compared
  // with a minimum for each group.
  for (int group = 1; group <= 3; ++group) {
    const bool open = g.StadiumLevel[3] >= CheerleaderMinStands(group);
    CheerButton(group)->SetVisible(open);
    WageLabel(3, group)->SetVisible(open);
  }
}

// Unlike CheerButton and CoachButton this one does not check its arguments: kind must be 0..2 and
// slot 1..3.
TSpeedButton3D* TForm_Schreibtisch::SlotButton(int kind, int slot) const {
  TSpeedButton3D* const buttons[3][3] = {
      {SB_PB1, SB_PB2, SB_PB3}, {SB_FA1, SB_FA2, SB_FA3}, {SB_TI1, SB_TI2, SB_TI3}};
  return buttons[kind][slot - 1];
}

// The null result matters to SBC1Click, which looks up the stored choice here and skips the
// picture when that choice has no button.
TSpeedButton3D* TForm_Schreibtisch::CheerButton(int group) const {
  TSpeedButton3D* const buttons[3] = {SBC1, SBC2, SBC3};
  return group >= 1 && group <= 3 ? buttons[group - 1] : nullptr;
}

TSpeedButton3D* TForm_Schreibtisch::CoachButton(int coach) const {
  TSpeedButton3D* const buttons[4] = {SBT1, SBT2, SBT3, SBT4};
  return coach >= 1 && coach <= 4 ? buttons[coach - 1] : nullptr;
}

// Runs when a page of TP is about to open. The parameter that could refuse the change is left
// untouched, so no page is turned down here. The coach texts are emptied first and come back only
// on the coach page with a hired coach.
void TForm_Schreibtisch::TPChange(TObject*, int newTab, bool&) {
  TGlobal& g = *Global;
  ShowCoachInfo("");
  const bool coachPage = newTab == tpCoach;
  P3->SetVisible(coachPage);
  s1->SetVisible(coachPage);
  // The first three page numbers, 0 to 2, are at the same time the staff kinds, which is why
  // newTab can serve as kind. Reordering the pages would break this.
  if (newTab >= tpFries && newTab <= tpTickets) {
    const int kind = newTab;
    Arr<TStaffSlot, 1, 3>& slots = Slots(g, kind);
    TLabel* labels[3] = {LP, LF, LT};
    ShowStaffCosts(labels[kind], slots, kind);
    for (int n = 1; n <= 3; ++n) {
      TSpeedButton3D* b = SlotButton(kind, n);
      const bool hired = slots[n].Hired != 0;
      if (hired) b->SetDown(true);
      // Loaded only into an empty button. Later changes of state bring their own picture in the
      // click handlers, so coming back to the page needs no reload.
      if (b->GetGlyph().Empty()) LoadButtonGlyph(b, GlyphName(kSlotStem[kind], n, hired));
    }
  } else if (newTab == tpCheer) {
    ZeigeCheerGehalt();
    for (int n = 1; n <= 3; ++n) {
      TSpeedButton3D* b = CheerButton(n);
      // Both fields must agree: a choice without the hired flag does not press a button.
      const bool hired = g.Cheerleaders.Hired && g.Cheerleaders.Choice == n;
      if (hired) b->SetDown(true);
      if (b->GetGlyph().Empty()) LoadButtonGlyph(b, GlyphName("CHEE_B", n, hired));
    }
  } else if (coachPage) {
    if (pc->Picture.IsEmpty()) Global->LoadPicture(pc->Picture, "MOHAVEM", 1);
    // Stays empty when none of the four coaches is hired, and ShowCoachInfo then leaves its memos
    // blank.
    std::string key;
    for (int n = 1; n <= 4; ++n) {
      TSpeedButton3D* b = CoachButton(n);
      const bool hired = g.AssistantCoach.Hired && g.AssistantCoach.Choice == n;
      if (hired) {
        key = CoachKey(n);
        b->SetDown(true);
      }
      if (b->GetGlyph().Empty()) LoadButtonGlyph(b, GlyphName("COTRAI", CoachPicture(n), hired));
    }
    ShowCoachInfo(key);
  }
}

// ---- slots --------------------------------------------------------------------------

void TForm_Schreibtisch::SlotClick(TSpeedButton3D* button, int kind, int slot) {
  Arr<TStaffSlot, 1, 3>& slots = Slots(*Global, kind);
  // The button already has its new state here: down means the player wants to hire, up means he
  // lets the slot go. Only hiring has to pass the limit.
  if (button->Down()) {
    // A stand never has more than two slots hired (a hidden slot that is
    // still hired counts too).
    int others = 0;
    // With slots 1 and 2 hired, a click on slot 3 counts 2 others, so the button springs back and
    // the game state stays as it was. With slot 1 alone it counts 1 and the hiring goes through.
    for (int n = 1; n <= 3; ++n)
      if (n != slot && slots[n].Hired) ++others;
    if (others >= 2) {
      button->SetDown(false);
      return;
    }
  }
  slots[slot].Hired = button->Down() ? 1 : 0;
  // The wage is written on release as well, which does not affect the total because ShowStaffCosts
  // adds hired slots only.
  slots[slot].Wage = kSlotWage[slot];
  LoadButtonGlyph(button, GlyphName(kSlotStem[kind], slot, button->Down()));
  TLabel* labels[3] = {LP, LF, LT};
  ShowStaffCosts(labels[kind], slots, kind);
}

void TForm_Schreibtisch::SB_PB1Click(TObject*) { SlotClick(SB_PB1, 0, 1); }
void TForm_Schreibtisch::SB_PB2Click(TObject*) { SlotClick(SB_PB2, 0, 2); }
void TForm_Schreibtisch::SB_PB3Click(TObject*) { SlotClick(SB_PB3, 0, 3); }
void TForm_Schreibtisch::SB_FA1Click(TObject*) { SlotClick(SB_FA1, 1, 1); }
void TForm_Schreibtisch::SB_FA2Click(TObject*) { SlotClick(SB_FA2, 1, 2); }
void TForm_Schreibtisch::SB_FA3Click(TObject*) { SlotClick(SB_FA3, 1, 3); }
void TForm_Schreibtisch::SB_TI1Click(TObject*) { SlotClick(SB_TI1, 2, 1); }
void TForm_Schreibtisch::SB_TI2Click(TObject*) { SlotClick(SB_TI2, 2, 2); }
void TForm_Schreibtisch::SB_TI3Click(TObject*) { SlotClick(SB_TI3, 2, 3); }

// The category is the staff kind again and picks the text; the caller passes the label and the
// slots that go with it. The sum uses the wages stored in the slots, not the table of fixed wages.
void TForm_Schreibtisch::ShowStaffCosts(TLabel* label, const Arr<TStaffSlot, 1, 3>& slots, int category) {
  int32_t sum = 0;
  for (int n = 1; n <= 3; ++n)
    if (slots[n].Hired) sum = plat::Wrap32(static_cast<int64_t>(sum) + slots[n].Wage);
  label->SetCaption(CostLabel(kCategoryText[category], sum));
}

// ---- cheerleaders and the assistant coach ---------------------------------------------

void TForm_Schreibtisch::SBC1Click(TObject* sender) {
  // One handler can serve all group buttons, because the sender's Tag tells the group. A sender of
  // another type is ignored before anything in the game state changes.
  auto* button = dynamic_cast<TSpeedButton3D*>(sender);
  if (!button) return;
  TStaffChoice& c = Global->Cheerleaders;
  // A hired group without a button of its own (no choice) has no picture to put back.
  if (c.Hired)
    if (TSpeedButton3D* old = CheerButton(c.Choice)) LoadButtonGlyph(old, GlyphName("CHEE_B", c.Choice, false));
  // The record is emptied before the button is looked at, so releasing a button simply leaves
  // nobody hired. Going from group 1 to group 3 puts "CHEE_B1M" on the old button, then stores
  // choice 3 with a wage of 20000 and loads "CHEE_B3".
  c.Choice = 0;
  c.Hired = 0;
  c.Wage = 0;
  const int t = button->Tag;
  if (button->Down() && t >= 1 && t <= 3) {
    c.Hired = 1;
    c.Choice = static_cast<int16_t>(t);
    c.Wage = kCheerWage[t];
    LoadButtonGlyph(button, GlyphName("CHEE_B", t, true));
  } else {
    LoadButtonGlyph(button, GlyphName("CHEE_B", t, false));
  }
  ZeigeCheerGehalt();
}

void TForm_Schreibtisch::ZeigeCheerGehalt() {
  const TStaffChoice& c = Global->Cheerleaders;
  // The stored wage counts only with the hired flag set; otherwise the label shows 0.
  LC->SetCaption(CostLabel(116, c.Hired ? static_cast<int32_t>(c.Wage) : 0));
}

// Follows the same steps as SBC1Click, with one wage for all coaches and a picture number that
// differs from the coach's own: coach 2 has picture 5, so hiring loads "COTRAI5" and letting go
// "COTRAI5M".
void TForm_Schreibtisch::SBT3Click(TObject* sender) {
  auto* button = dynamic_cast<TSpeedButton3D*>(sender);
  if (!button) return;
  TStaffChoice& c = Global->AssistantCoach;
  // A coach type the desk has no button for (set by an event) just goes.
  if (c.Hired)
    if (TSpeedButton3D* old = CoachButton(c.Choice))
      LoadButtonGlyph(old, GlyphName("COTRAI", CoachPicture(c.Choice), false));
  c.Choice = 0;
  c.Hired = 0;
  c.Wage = 0;
  // Removes the previous coach's text now, so that it does not stay behind when the button was
  // released.
  ShowCoachInfo("");
  const int t = button->Tag;
  if (button->Down() && t >= 1 && t <= 4) {
    c.Hired = 1;
    c.Wage = kCoachWage;
    c.Choice = static_cast<int16_t>(t);
    LoadButtonGlyph(button, GlyphName("COTRAI", CoachPicture(t), true));
    ShowCoachInfo(CoachKey(t));
  } else {
    LoadButtonGlyph(button, GlyphName("COTRAI", CoachPicture(t), false));
  }
}

// An empty key means no coach and just clears the memos. Otherwise ml gets the file common to all
// coaches and mr the one named by the key; mo stays empty in either case.
void TForm_Schreibtisch::ShowCoachInfo(const std::string& key) {
  mo->Lines.Clear();
  ml->Lines.Clear();
  mr->Lines.Clear();
  if (key.empty()) return;
  try {
    // Both loads share one try block: when this file fails, the coach's own file is not attempted.
    ml->Lines.LoadFromFile(Global->DatPath("COTRL.DAT"));
    mr->Lines.LoadFromFile(Global->DatPath(key + ".DAT"));
  } catch (const std::exception&) {
    // A missing file leaves what was loaded.
  }
}
