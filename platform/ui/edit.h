#pragma once
// Text fields: the one-line edit, the memo and the spin edit. Texts are
// Windows-1252 bytes; typed characters come through the application's text
// input, already converted.
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/strings.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A one-line text field with a caret and a selection. OnKeyDown sees every
// key first (Enter is VK_RETURN, 13); a key it sets to 0 does nothing more.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TEdit"; }

  // 0: no limit. Typed text beyond it is dropped; text set from code is kept
  // whole (but cased like typed text).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { maxLength_ = std::max(0, n); }
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);  // upper or lower casing applies to the text at once
  bool ReadOnly = false;
  bool Modified = false;
  bool HasBorder() const { return border_; }
  void SetBorder(bool v);
  // The text is UTF-8 rather than Windows-1252 (a path field): it is drawn
  // as it stands, typed characters outside ASCII go in whole, and the caret,
  // selection, Backspace and Delete move by whole characters. Casing and
  // MaxLength (in bytes) keep to that; casing changes ASCII letters only.
  bool Utf8Text() const { return utf8_; }
  void SetUtf8Text(bool v);

  // The selection: start (0..length) and length; the caret stands at its end.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int pos);  // also empties the selection
  void SetSelLength(int len);
  void SelectAll();
  std::string SelText() const;
  void SetSelText(const std::string& text);  // replaces the selection
  int CaretPos() const { return caret_; }

  // Runs whenever the text changes (typing or code).
  TNotifyEvent OnChange;

  void Paint(TCanvas& canvas) override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  bool WantsChars() const override { return true; }
  bool Utf8Typed(const std::string& ch) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void DoubleClickPress(TShiftState shift, int x, int y) override;
  void Notify(TMessage& m) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 protected:
  // The area the text uses (inside the border).
  virtual TRect TextArea() const;
  virtual void Change();
  // Whether a typed character may go in (the spin edit takes digits only).
  virtual bool AcceptsChar(char) const { return true; }
  // Inserts typed text at the selection, within MaxLength.
  void InsertTyped(const std::string& text);
  int PosAt(int x) const;  // the caret position nearest to client x

 private:
  void MoveCaret(int pos, bool extend);
  std::string Cased(const std::string& s) const;
  int Whole(int pos) const;  // pos, back to the start of its character
  int Prev(int pos) const;
  int Next(int pos) const;
  bool utf8_ = false;
  int maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
  bool border_ = true;
  int anchor_ = 0, caret_ = 0;
  int scroll_ = 0;  // pixels of text scrolled out on the left
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

// Several lines of text: alignment, word wrap, read-only, a vertical scroll
// bar on request. Lines holds the text; Text() joins them with CR LF.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TMemo"; }

  TStrings Lines;
  // The lines joined by CR LF (no break after the last); setting splits.
  std::string Text() const;
  void SetText(const std::string& text);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool HasBorder() const { return border_; }
  void SetBorder(bool v);
  bool ReadOnly = false;
  bool WantReturns = true;
  int MaxLength = 0;  // all characters, line breaks as two; 0: no limit
  bool Modified = false;

  // The caret as line and column.
  int CaretLine() const { return caretLine_; }
  int CaretColumn() const { return caretCol_; }
  void SetCaret(int line, int column);
  int TopRow() const { return topRow_; }

  TNotifyEvent OnChange;

  void Paint(TCanvas& canvas) override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  bool WantsChars() const override { return true; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notify(TMessage& m) override;
  void Resized() override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

  // One shown row: a piece of a line.
  struct TRow {
    int line, start, length;
  };
  std::vector<TRow> Rows() const;

 private:
  TRect TextArea() const;
  int VisibleRows() const;
  int RowOfCaret(const std::vector<TRow>& rows) const;
  void EnsureCaretVisible();
  void LinesChanged();
  int TotalLength() const;
  void InsertText(const std::string& text);
  void InsertBreak();
  void Backspace();
  void DeleteForward();
  TAlignment alignment_ = taLeftJustify;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
  bool border_ = true;
  int caretLine_ = 0, caretCol_ = 0;
  int topRow_ = 0;
  bool editing_ = false;
};

// A number field with up and down buttons. Value is always within
// MinValue..MaxValue (when MaxValue > MinValue); typed text above the range
// is cut to MaxValue at once, text below it or not a number counts as
// MinValue and is put right with Enter or the next step.
class TSpinEdit : public TCustomEdit {
 public:
  explicit TSpinEdit(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TSpinEdit"; }

  int Value() const;
  void SetValue(int v);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetMinValue(int v);
  void SetMaxValue(int v);
  int Increment = 1;
  void StepUp() { SetValue(Value() + Increment); }
  void StepDown() { SetValue(Value() - Increment); }
  // The two buttons in client coordinates.
  TRect UpButton() const;
  TRect DownButton() const;

  void Paint(TCanvas& canvas) override;
  void KeyDown(int& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  TRect TextArea() const override;
  void Change() override;
  bool AcceptsChar(char c) const override;

 private:
  int Clamp(int v) const;
  int min_ = 0, max_ = 0;
  int pressed_ = 0;  // 1 up, -1 down while held
  bool clamping_ = false;
};
