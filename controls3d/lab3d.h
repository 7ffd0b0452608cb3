#pragma once
// Labels, panels and speed buttons whose captions carry a "3D" copy in a
// second colour, offset right and down; panels tile a background picture.
#include "platform/draw/picture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/formfile.h"
#include "platform/ui/stdctrls.h"

// The 3D copy of a caption: drawn first, where the caption is and laid out as
// it is, Abstand pixels right and down, in Farbe3D when Font3D is on. Shared
// by the 3D label and panel.
template <class Base>
class T3DCaption : public Base {
 public:
  explicit T3DCaption(TComponent* owner) : Base(owner) {}

  bool Font3D() const { return font3D_; }
  void SetFont3D(bool v) {
    if (v == font3D_) return;
    font3D_ = v;
    this->Invalidate();
  }
  int Abstand() const { return abstand_; }
  void SetAbstand(int v) {
    if (v == abstand_) return;
    abstand_ = v;
    this->Perform(cmColorChanged);
  }
  TColor Farbe3D() const { return farbe3D_; }
  void SetFarbe3D(TColor c) {
    if (c == farbe3D_) return;
    farbe3D_ = c;
    this->Perform(cmColorChanged);
  }

  bool SetProperty(const std::string& name, const TValue& value) override {
    if (name == "Font3D") SetFont3D(value.AsBool());
    else if (name == "Abstand") SetAbstand(value.AsInt());
    else if (name == "Farbe3D") SetFarbe3D(value.AsColor());
    else return Base::SetProperty(name, value);
    return true;
  }

 protected:
  bool font3D_ = true;
  int abstand_ = 1;
  TColor farbe3D_ = clWhite;
};

// A transparent label that draws a copy of its caption first, Abstand right
// of it and below, in Farbe3D, then the caption itself over it.
class TLabel3D : public T3DCaption<TCustomLabel> {
 public:
  explicit TLabel3D(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TLabel3D"; }


  void Paint(TCanvas& canvas) override;
};

// A panel whose face is its picture tiled from (BevelWidth, BevelWidth), or
// its colour; its caption has the 3D copy.
class TPanel3D : public T3DCaption<TCustomPanel> {
 public:
  explicit TPanel3D(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TPanel3D"; }


  // The owned picture; loading into it (LoadPicture) runs the opaque rule.
  TPicture Picture;
  void SetPicture(const TPicture& p) { Picture.Assign(p); }
  // True exactly when the picture is a bitmap of the panel's size (decided
  // when the picture changes, not when the panel is resized).
  bool Opaque() const { return opaque_; }

  void Paint(TCanvas& canvas) override;
  bool PaintsWholeBounds() const override;

 private:
  void PictureChanged();
  bool opaque_ = false;
  // One band of the picture tiled across the face, made again when the
  // picture or the size changes.
  TBitmap tiled_;
  bool tiledValid_ = false;
};

// The screens' speed button: a white copy under the enabled caption, and the
// state a button had when it was disabled comes back when it is enabled.
class TSpeedButton3D : public TCustomSpeedButton {
 public:
  explicit TSpeedButton3D(TComponent* owner = nullptr);
  ~TSpeedButton3D() override;
  const char* ClassName() const override { return "TSpeedButton3D"; }

  bool Font3D() const { return font3D_; }
  void SetFont3D(bool v);
  TButtonState SavedState() const { return saved_; }
  // Speed buttons of this kind alive in the program.
  static int Count();

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  bool Caption3D() const override { return font3D_; }

 private:
  bool font3D_ = true;
  TButtonState saved_ = bsUp;
};

// Makes the classes known to form descriptions (also done when the library
// is linked in; calling it again does nothing).
void RegisterControls3D();
