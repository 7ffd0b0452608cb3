// The stadium's fish and chips stand (page 4) and fan shop (page 5).
#include <exception>

#include "club/stadion.h"
#include "club/stadion_shop.h"
#include "frame/haupt.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// Row Id of a column list shows the article with that Id.
void SetRow(TListBox* list, int id, const std::string& text) {
  while (list->Items.Count() <= id) list->Items.Add("");
  list->Items.Set(id, text);
}

// Pads to at least four digits, so 37 shows as "0037" while 12345 stays as it is.
std::string SoldText(int sold) {
  std::string s = plat::IntToStr(sold);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s;
}

void Refuse(const std::string& text) { ShowMessageBox(text, LoadText(255)); }

}  // namespace

// The picture doubles as the "already filled" mark: once it is loaded, later entries return at
// once. After that only Purchase keeps the stock column up to date.
void TForm_Stadion::EnterShop(bool food) {
  const TGlobal& g = *Global;
  TImage* picture = food ? I_Pommes : I_Fanartikel;
  if (!picture->Picture.IsEmpty()) return;
  const TArticles& items = food ? g.FoodItems : g.FanArticles;
  TListBox* stock = food ? LB_PBestand : LB_Bestand;
  TListBox* names = food ? LB_Essen : LB_Fanartikel;
  TListBox* prices = food ? LB_PPreis : LB_Preis;
  TListBox* units = food ? LB_PStueck : LB_Stueck;
  TListBox* sales = food ? LB_PVerkauf : LB_Verkauf;

  // A page whose picture is missing is filled again at its next entry: every
  // column starts afresh.
  for (TListBox* list : {stock, names, prices, units, sales}) list->Items.Clear();
  // Row 0 stays blank so that row number and article Id agree. Rows are placed by Id because a
  // purchase leaves the records sorted by stock.
  stock->Items.Add("");
  for (const TArticle& a : items)
    if (a.Id >= 1 && a.Id <= 10) SetRow(stock, a.Id, plat::IntToStr(a.Stock));
  Load(picture, (food ? "POMMES" : "FANBUDE") +
                    plat::IntToStr(StaffNumber(food ? g.FriesStaff : g.FanShopStaff)));
  try {
    names->Items.LoadFromFile(g.DatPath(food ? "ESSEN.DAT" : "FANART.DAT"));
    prices->Items.LoadFromFile(g.DatPath(food ? "ESSPREIS.DAT" : "FANPREIS.DAT"));
  } catch (const std::exception&) {
    // Without the names or prices the rest of the page stays empty.
    return;
  }
  units->Items.Add("");
  for (int i = 0; i < 10; ++i) units->Items.Add(LoadText(198));
  sales->Items.Add("");
  int32_t revenue = 0;
  for (const TArticle& a : items) {
    if (a.Id >= 1 && a.Id <= 10) SetRow(sales, a.Id, SoldText(a.Sold));
    // Product and sum are formed in 64 bits and then wrapped to 32, so a large turnover cannot
    // overflow a signed int on the way.
    revenue = plat::Wrap32(int64_t{revenue} + int64_t{a.Price} * a.Sold);
  }
  (food ? L_PErloes : L_Erloes)->SetCaption(plat::FormatNumber(revenue));
}

void TForm_Stadion::Purchase(bool food) {
  TGlobal& g = *Global;
  TEdit* input = food ? EP : EF;
  const std::string text = input->Text();
  if (text.empty()) return;
  // Emptied before the sum is checked, so a refused entry disappears too and a second Enter finds
  // nothing to buy.
  input->SetText("");
  int32_t sum = 0;
  if (!plat::TryStrToInt(text, sum)) {
    Refuse("\"" + text + "\" is not a sum of money: please type a whole number.");
    return;
  }
  TListBox* prices = food ? LB_PPreis : LB_Preis;
  // Prices come from the shown list, where the row is the article Id. A missing row or an
  // unreadable line gives false; "12,50" gives 12, as only the part before the comma counts.
  TPriceOf priceOf = [prices](int id, int32_t& price) {
    return id >= 1 && id < prices->Items.Count() && PriceFromLine(prices->Items[id], price);
  };
  TArticles& items = food ? g.FoodItems : g.FanArticles;
  // With ten equal stocks far below the cap, a sum of 1005 counts as 1000 and gives a budget of
  // 2000. The fan shop then adds 2000 / 500 = 4 of each article, the stand 2000 / 50 = 40; both
  // charge 1000.
  const TPurchase p = food ? FoodPurchase(items, sum, priceOf) : FanShopPurchase(items, sum, priceOf);
  switch (p.Result) {
    case TPurchaseResult::Done: break;
    case TPurchaseResult::NotPositive:
      Refuse("Please type a sum of money greater than 0.");
      return;
    case TPurchaseResult::NoPieces:
      // A sum of 1 to 9 is cut down to zero tens, which is why it gets a message of its own.
      Refuse(sum < 10 ? "That sum buys nothing: please type at least 10."
                      : "The stock is full: nothing was bought.");
      return;
    case TPurchaseResult::BadPrice:
      Refuse("The price list cannot be read: nothing was bought.");
      return;
  }
  // Reached only after Done. What is booked is the charge worked out by the purchase, not the
  // typed sum, which may be higher.
  Book(g, Bilanzen, food ? CatFoodCosts : CatFanShopCosts, LoadText(food ? 203 : 202), p.Cost, Flow::Cost);
  if (Form_Haupt) Form_Haupt->RefreshStatus();
  TListBox* stock = food ? LB_PBestand : LB_Bestand;
  for (const TArticle& a : items)
    if (a.Id >= 1 && a.Id <= 10) SetRow(stock, a.Id, plat::IntToStr(a.Stock));
}

void TForm_Stadion::SB_PProduzClick(TObject*) { Purchase(true); }
void TForm_Stadion::SB_ProduzClick(TObject*) { Purchase(false); }

void TForm_Stadion::EPKeyDown(TObject*, int& key, TShiftState) {
  if (key == 13) SB_PProduzClick(SB_PProduz);
}

void TForm_Stadion::EFKeyDown(TObject*, int& key, TShiftState) {
  if (key == 13) SB_ProduzClick(SB_Produz);
}
