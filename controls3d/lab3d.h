#pragma once
// Labels, panels and speed buttons whose captions carry a "3D" copy in a
// second colour, offset right and down; panels tile a background picture.
#include "platform/draw/picture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/stdctrls.h"

// A transparent label that draws a copy of its caption first, single line,
// at (Abstand, Abstand) in Farbe3D, then the caption itself over it.
class TLabel3D : public TCustomLabel {
 public:
  explicit TLabel3D(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TLabel3D"; }

  bool Font3D() const { return font3D_; }
  void SetFont3D(bool v);
  int Abstand() const { return abstand_; }
  void SetAbstand(int v);
  TColor Farbe3D() const { return farbe3D_; }
  void SetFarbe3D(TColor c);

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  bool font3D_ = true;
  int abstand_ = 1;
  TColor farbe3D_ = clWhite;
};

// A panel whose face is its picture tiled from (BevelWidth, BevelWidth), or
// its colour; its caption has the 3D copy.
class TPanel3D : public TCustomPanel {
 public:
  explicit TPanel3D(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TPanel3D"; }

  bool Font3D() const { return font3D_; }
  void SetFont3D(bool v);
  int Abstand() const { return abstand_; }
  void SetAbstand(int v);
  TColor Farbe3D() const { return farbe3D_; }
  void SetFarbe3D(TColor c);

  // The owned picture; loading into it (LoadPicture) runs the opaque rule.
  TPicture Picture;
  void SetPicture(const TPicture& p) { Picture.Assign(p); }
  // True exactly when the picture is a bitmap of the panel's size (decided
  // when the picture changes, not when the panel is resized).
  bool Opaque() const { return opaque_; }

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void PictureChanged();
  bool font3D_ = true;
  int abstand_ = 1;
  TColor farbe3D_ = clWhite;
  bool opaque_ = false;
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
