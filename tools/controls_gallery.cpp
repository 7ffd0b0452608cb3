// The standard controls form: every control of the standard set in its
// states, and a message box.
#include "platform/ui/standard.h"

namespace {

// Fills two string grids, two list boxes, an edit and a folder chooser with fixed sample data, and
// registers this form and a message form under their class names. The constructor ties handler
// names to methods and component names to fields before it loads the form. FormCreate then uses
// those fields without a null check, so they must be set by the time it runs. The highlighted
// table row is not set up there; SG_TableDrawCell finds it from the cell text.
class TForm_Controls : public TForm {
 public:
  TStringGrid* SG_Buy = nullptr;
  TStringGrid* SG_Table = nullptr;
  TListBox* LB_Plain = nullptr;
  TListBox* LB_Maroon = nullptr;
  TEdit* ED_Focused = nullptr;
  TFolderChooser* FC_Target = nullptr;
  TPopupMenu* PM_Contract = nullptr;

  explicit TForm_Controls(TComponent* owner) : TForm(owner) {
    Handler("FormCreate", &TForm_Controls::FormCreate);
    Handler("SG_TableDrawCell", &TForm_Controls::SG_TableDrawCell);
    Handler("PM_ContractPopup", &TForm_Controls::PM_ContractPopup);
    Field(SG_Buy, "SG_Buy");
    Field(SG_Table, "SG_Table");
    Field(LB_Plain, "LB_Plain");
    Field(LB_Maroon, "LB_Maroon");
    Field(ED_Focused, "ED_Focused");
    Field(FC_Target, "FC_Target");
    Field(PM_Contract, "PM_Contract");
    LoadForm("TForm_Controls");
  }

  void FormCreate(TObject*) {
    const char* names[] = {"Brenic", "Tollan", "Varga", "Mirot", "Ostel", "Quend",
                           "Harlo", "Pesk", "Danri", "Lurm", "Zabel"};
    const char* pos[] = {"T", "V", "V", "M", "M", "M", "S", "S", "V", "M", "S"};
    SG_Buy->SetCell(0, 0, "Name");
    SG_Buy->SetCell(1, 0, "Position");
    SG_Buy->SetCell(2, 0, "Prices/Match Day");
    // Row 0 holds the headings, so data row r takes entry r - 1. Both arrays have 11 entries,
    // which allows a grid of at most 12 rows.
    for (int r = 1; r < SG_Buy->RowCount(); ++r) {
      SG_Buy->SetCell(0, r, names[r - 1]);
      SG_Buy->SetCell(1, r, pos[r - 1]);
      SG_Buy->SetCell(2, r, std::to_string(12000 + 1500 * r));
    }
    SG_Buy->SetRow(3);
    const char* clubs[] = {"Pos", "TEAM", "Gam", "Goa", "Pnt"};
    for (int c = 0; c < 5; ++c) SG_Table->SetCell(c, 0, clubs[c]);
    const char* teams[] = {"Brackenmoor", "Quillhaven", "Our Club", "Dunmarrow", "Thistlebury", "Elmsworth"};
    // The figures are derived from the row number: row 1 gets "27:9" and 26, row 6 gets "12:14"
    // and 6.
    for (int r = 1; r < 7; ++r) {
      SG_Table->SetCell(0, r, std::to_string(r));
      SG_Table->SetCell(1, r, teams[r - 1]);
      SG_Table->SetCell(2, r, "12");
      SG_Table->SetCell(3, r, std::to_string(30 - 3 * r) + ":" + std::to_string(8 + r));
      SG_Table->SetCell(4, r, std::to_string(30 - 4 * r));
    }
    for (const char* i : {"First line", "Second line", "Third line", "Fourth line", "Fifth line",
                          "Sixth line", "Seventh line"})
      LB_Plain->Items.Add(i);
    // The index counts from zero, so 6 is the seventh and last line and exists only after the loop
    // above.
    LB_Plain->SetItemIndex(6);
    for (const char* i : {"Brackenmoor", "Quillhaven", "Dunmarrow", "Elmsworth"}) LB_Maroon->Items.Add(i);
    ED_Focused->SelectAll();
    FC_Target->SetDirectory("/usr");
  }

  // The club's row is selected from inside the draw event and painted maroon.
  void SG_TableDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState) {
    // Column 1 is tested whichever column is being drawn, so every cell of the matching row gets
    // the maroon look and the others are left as they are.
    if (SG_Table->Cell(1, row) != "Our Club") return;
    SG_Table->SetRow(row);
    TCanvas& c = SG_Table->Canvas();
    c.Brush.Color = clMaroon;
    c.FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Bottom + 1));
    c.Font.Color = clWhite;
    // With a clear brush the text goes on without a filled box behind it.
    c.Brush.Style = bsClear;
    c.TextOut(rect.Left + 2, rect.Top + 2, SG_Table->Cell(col, row));
  }

  void PM_ContractPopup(TObject*) {}
};

}  // namespace

namespace {

// The initialiser runs the lambda at program start, so both names can be looked up once main
// begins.
const bool registered = [] {
  RegisterFormClass({"TForm_Controls", [](TComponent* o) { return new TForm_Controls(o); }, false});
  RegisterFormClass({"TMessageForm",
                     [](TComponent*) -> TForm* {
                       return new TMessageForm("The season's accounts were saved.", "Zalvano");
                     },
                     false});
  return true;
}();

}  // namespace
