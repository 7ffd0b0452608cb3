// The gallery form: every control of the platform layer in its states.
#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"

namespace {

// Draws its sample pictures in code when the form is created and hands them to the panels, the
// image and the buttons. The constructor binds the handler and the fields by name before it loads
// the form, and FormCreate relies on those fields being set. One glyph is shared by five buttons,
// so they differ only in what the form description gives them.
class TForm_Gallery : public TForm {
 public:
  TPanel3D* P3D_Tiled = nullptr;
  TImage* I_Picture = nullptr;
  TSpeedButton3D *SB_GlyphLeft = nullptr, *SB_GlyphRight = nullptr, *SB_GlyphTop = nullptr,
                 *SB_GlyphOff = nullptr, *SB_GlyphOnly = nullptr, *SB_OffDown = nullptr;

  explicit TForm_Gallery(TComponent* owner) : TForm(owner) {
    Handler("FormCreate", &TForm_Gallery::FormCreate);
    Field(P3D_Tiled, "P3D_Tiled");
    Field(I_Picture, "I_Picture");
    Field(SB_GlyphLeft, "SB_GlyphLeft");
    Field(SB_GlyphRight, "SB_GlyphRight");
    Field(SB_GlyphTop, "SB_GlyphTop");
    Field(SB_GlyphOff, "SB_GlyphOff");
    Field(SB_GlyphOnly, "SB_GlyphOnly");
    Field(SB_OffDown, "SB_OffDown");
    LoadForm("TForm_Gallery");
  }

  void FormCreate(TObject*) {
    // A small checked tile for the background and the tiled panel.
    TBitmap tile(40, 30);
    TCanvas& c = tile.Canvas();
    c.Brush.Color = RgbColor(40, 110, 40);
    c.FillRect(Rect(0, 0, 40, 30));
    // The lighter green covers the top left and bottom right quarters, 20 x 15 each, so copies
    // laid side by side continue the check pattern.
    c.Brush.Color = RgbColor(60, 140, 60);
    c.FillRect(Rect(0, 0, 20, 15));
    c.FillRect(Rect(20, 15, 40, 30));
    // This panel has no field in the class, so it is looked up by its component name.
    Find<TPanel3D>("P3D_Back")->Picture.SetBitmap(tile);
    TBitmap stripes(25, 25);
    stripes.Canvas().Brush.Color = clNavy;
    stripes.Canvas().FillRect(Rect(0, 0, 25, 25));
    // The top 5 of 25 rows are aqua, which gives a band every 25 pixels when tiled.
    stripes.Canvas().Brush.Color = clAqua;
    stripes.Canvas().FillRect(Rect(0, 0, 25, 5));
    P3D_Tiled->Picture.SetBitmap(stripes);

    TCanvas& img = I_Picture->Canvas();
    img.Brush.Color = clWhite;
    img.FillRect(Rect(0, 0, 90, 90));
    img.Brush.Color = clRed;
    img.Pen.Color = clBlack;
    img.Ellipse(Rect(10, 10, 80, 80));

    // A 16 x 16 glyph on a fuchsia key colour.
    TBitmap glyph(16, 16);
    TCanvas& g = glyph.Canvas();
    g.Brush.Color = clFuchsia;
    // The key colour goes down first; the ellipse leaves it showing in the corners.
    g.FillRect(Rect(0, 0, 16, 16));
    g.Brush.Color = clYellow;
    g.Pen.Color = clBlack;
    g.Ellipse(Rect(1, 1, 15, 15));
    g.Brush.Color = clBlack;
    g.FillRect(Rect(5, 5, 7, 7));
    g.FillRect(Rect(9, 5, 11, 7));
    for (TSpeedButton3D* b : {SB_GlyphLeft, SB_GlyphRight, SB_GlyphTop, SB_GlyphOff, SB_GlyphOnly})
      b->SetGlyph(glyph);
    SB_OffDown->SetEnabled(false);
  }
};

// Runs during static initialisation, before main looks for forms.
const bool registered = [] {
  RegisterFormClass({"TForm_Gallery", [](TComponent* o) { return new TForm_Gallery(o); }, false});
  return true;
}();

}  // namespace
