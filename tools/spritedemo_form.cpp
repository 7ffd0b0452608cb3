// The sprite demo form: pictures made in code, a ball that runs along the pitch.
#include "platform/sprites/sprites.h"
#include "platform/ui/forms.h"

namespace {

// The description lives here, not under forms/, while the embedding of
// forms/ takes one file only.
const char* kDescription = R"(object Form_SpriteDemo: TForm
  Caption = "Sprites"
  Width = 421
  Height = 180
  object P_Back: TPanel
    Align = alClient
    Color = clGray
    object IZ: TSpriteSurface
      Left = 10
      Top = 5
      Width = 401
      Height = 30
      FrameInterval = 40
    end
    object I_F: TSpriteSurface
      Left = 10
      Top = 40
      Width = 401
      Height = 106
      FrameInterval = 10
      OnNextFrame = I_FNextFrame
    end
  end
  object SZ: TSprite
    Surface = IZ
    TransparentIndex = 0
    StopFrame = 5
    FrameInterval = 200
    Bounce = True
  end
  object IW1: TSprite
    Surface = I_F
    X = 0
    TransparentIndex = 255
  end
  object IW2: TSprite
    Surface = I_F
    X = 100
    TransparentIndex = 255
  end
  object IW3: TSprite
    Surface = I_F
    X = 200
    TransparentIndex = 255
  end
  object IW4: TSprite
    Surface = I_F
    X = 300
    TransparentIndex = 255
  end
  object I_Ball: TSprite
    Surface = I_F
    X = -12
    Y = 51
    TransparentIndex = 0
  end
end
)";

// Makes an 8-bit picture whose pixels are palette indices. The list is padded with black to 256
// entries and the last is then set to white: {clBlack, clTeal} gives 0 black, 1 teal, 2 to 254
// black and 255 white. The colours come by value, so the caller's list is unchanged.
TBitmap Indexed(int w, int h, std::vector<TColor> colours) {
  TBitmap b(w, h, TPixelFormat::Indexed8);
  colours.resize(256, clBlack);
  colours[255] = clWhite;
  b.SetPalette(colours);
  return b;
}

// Loads its surfaces and sprites from kDescription, then paints their pictures pixel by pixel.
// I_FNextFrame moves the ball in steps of 2 from -12 to 400, which takes 206 calls; the next one
// puts it back at -12.
class TForm_SpriteDemo : public TForm {
 public:
  plat::TSpriteSurface *IZ = nullptr, *I_F = nullptr;
  plat::TSprite *SZ = nullptr, *I_Ball = nullptr;
  plat::TSprite* IW[4] = {};

  explicit TForm_SpriteDemo(TComponent* owner) : TForm(owner) {
    Handler("I_FNextFrame", &TForm_SpriteDemo::I_FNextFrame);
    Field(IZ, "IZ");
    Field(I_F, "I_F");
    Field(SZ, "SZ");
    Field(I_Ball, "I_Ball");
    // The array counts from 0 but the names from 1, so IW[0] is bound to "IW1".
    for (int i = 0; i < 4; ++i) Field(IW[i], "IW" + std::to_string(i + 1));
    LoadForm("TForm_SpriteDemo");
    // Must follow LoadForm, as it writes through the fields bound above.
    MakePictures();
  }

  // The ball runs to the right and comes back in at the left edge.
  void I_FNextFrame(TObject*) { I_Ball->SetX(I_Ball->X() >= 400 ? -12 : I_Ball->X() + 2); }

 private:
  void MakePictures() {
    I_F->Background() = Indexed(401, 106, {clBlack, clGreen, RgbColor(0, 150, 0), clWhite});
    // White lines at x 200, y 14 and y 103 win over the stripes. Elsewhere the two greens
    // alternate every 25 pixels: x 30 gives 30 / 25 = 1 and so index 2.
    for (int y = 0; y < 106; ++y)
      for (int x = 0; x < 401; ++x)
        I_F->Background().SetPixelIndex(x, y, x == 200 || y == 14 || y == 103 ? 3 : 1 + (x / 25) % 2);
    const TColor boardColours[4] = {clMaroon, clNavy, clOlive, clTeal};
    for (int i = 0; i < 4; ++i) {
      IW[i]->Image() = Indexed(100, 12, {clBlack, boardColours[i]});
      // Blocks of 6 x 4 pixels, one in three coloured. Block (0, 0) gives 0 and takes index 1;
      // block (1, 0) gives 1 and takes 255, the boards' TransparentIndex, so the pitch shows
      // through.
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 100; ++x) IW[i]->Image().SetPixelIndex(x, y, (x / 6 + y / 4) % 3 ? 255 : 1);
    }
    IZ->Background() = Indexed(401, 30, {RgbColor(90, 90, 90)});
    // The six frames lie side by side in one picture, each as wide as the surface. Their number
    // must agree with SetAnimFrames below and with StopFrame = 5 in the description.
    SZ->Image() = Indexed(6 * 401, 30, {clBlack, clYellow, clRed});
    for (int f = 0; f < 6; ++f)
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 401; ++x) {
          // One disc in each 20 pixel column, centred at x 10 and y 22 - 2 * f, so it climbs from
          // y 22 in frame 0 to y 12 in frame 5. Neighbouring columns alternate yellow and red.
          bool head = (x % 20 - 10) * (x % 20 - 10) + (y - 22 + 2 * f) * (y - 22 + 2 * f) < 20;
          SZ->Image().SetPixelIndex(f * 401 + x, y, head ? 1 + (x / 20) % 2 : 0);
        }
    SZ->SetAnimFrames(6);
    // Black is listed twice because index 0 is the ball's transparent one; the black marks on it
    // need index 2 to be drawn.
    I_Ball->Image() = Indexed(16, 16, {clBlack, clWhite, clBlack});
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Squared distance from (8, 8); below 49 is ball. At (7, 8) it is 1, and 15 % 5 is 0, so
        // that pixel is a black mark.
        int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
        I_Ball->Image().SetPixelIndex(x, y, d < 49 ? ((x + y) % 5 ? 1 : 2) : 0);
      }
  }
};

// The text is registered under the same name that the constructor passes to LoadForm, so the two
// must be changed together.
const bool registered = [] {
  RegisterFormText("TForm_SpriteDemo", kDescription);
  RegisterFormClass({"TForm_SpriteDemo", [](TComponent* o) { return new TForm_SpriteDemo(o); }, false});
  return true;
}();

}  // namespace

// Referenced by the tool so the form is linked in.
void LinkSpriteDemoForm() {}
