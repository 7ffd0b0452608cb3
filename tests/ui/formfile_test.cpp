// Form descriptions: parsing, building in declaration order, handlers and
// fields bound by name, and errors that name the file and line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/draw/bitmap.h"
#include "platform/ui/buttons.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/testing.h"
#include "platform/ui/timer.h"

namespace {

const char* kSample = R"(# A small test form
object Form_Sample: TForm_Sample
  Caption = "Sample " + #233
  ClientWidth = 300
  ClientHeight = 200
  Font.Style = [fsBold]
  OnCreate = FormCreate
  object P_Back: TPanel
    Align = alClient
    BevelOuter = bvLowered
    Color = clNavy
    object L_Title: TLabel
      Left = 8
      Top = 4
      Caption = "Say ""hi"""
      Font.Color = $0000FF
    end
    object SB_Go: TSpeedButton
      Left = 10
      Top = 40
      AllowAllUp = True
      GroupIndex = 1
      Down = True
      OnClick = SB_GoClick
    end
  end
  object Timer1: TTimer
    Interval = 250
    Enabled = False
    OnTimer = Timer1Timer
  end
end
)";

// The public members record what loading did: bound fields stop being null, and calls lists the
// events in the order they fired.
class TForm_Sample : public TForm {
 public:
  TPanel* P_Back = nullptr;
  TLabel* L_Title = nullptr;
  TSpeedButton* SB_Go = nullptr;
  TTimer* Timer1 = nullptr;
  std::vector<std::string> calls;
  // Handlers and fields must be bound before LoadForm, which looks up the names in the description
  // and fires OnCreate. The parameter picks the registered text, so a broken variant can be loaded
  // into this same class.
  explicit TForm_Sample(const std::string& description = "TForm_Sample") : TForm(nullptr) {
    Handler("FormCreate", &TForm_Sample::FormCreate);
    Handler("SB_GoClick", &TForm_Sample::SB_GoClick);
    Handler("Timer1Timer", &TForm_Sample::Timer1Timer);
    Handler("FormClose", &TForm_Sample::FormClose);
    Field(P_Back, "P_Back");
    Field(L_Title, "L_Title");
    Field(SB_Go, "SB_Go");
    Field(Timer1, "Timer1");
    LoadForm(description);
  }
  // Records whether L_Title was already set when OnCreate fired, which shows that fields are
  // filled before the event.
  void FormCreate(TObject*) { calls.push_back(L_Title ? "create with fields" : "create"); }
  void SB_GoClick(TObject*) { calls.push_back("click"); }
  void Timer1Timer(TObject*) { calls.push_back("tick"); }
  // Takes a second parameter, unlike the other handlers. The sample doesn't use it; an error case
  // assigns it to OnTimer to get a handler that exists but has the wrong signature.
  void FormClose(TObject*, TCloseAction& a) { a = caFree; }
};

class FormFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureApplication();
    RegisterFormText("TForm_Sample", kSample);
  }
  // The error text of building a form from the sample with one line replaced.
  std::string ErrorWith(const std::string& from, const std::string& to) {
    std::string text = kSample;
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    RegisterFormText("TForm_Broken", text);
    try {
      TForm_Sample form("TForm_Broken");
    } catch (const TFormError& e) {
      return e.what();
    }
    // Matches none of the expected prefixes, so a broken description that loads makes its case
    // fail.
    return "no error";
  }
};

TEST_F(FormFileTest, BuildsComponentsPropertiesAndHandlers) {
  TForm_Sample form;
  EXPECT_EQ(form.Name, "Form_Sample");
  // The quoted part and #233 join into one string; 233 is 0xE9, a single byte.
  EXPECT_EQ(form.Caption(), "Sample \xE9");
  EXPECT_EQ(form.ClientWidth(), 300);
  // Exactly one call: setting Down while loading must not fire OnClick, and the disabled timer
  // must not tick.
  ASSERT_EQ(form.calls.size(), 1u);
  EXPECT_EQ(form.calls[0], "create with fields");
  ASSERT_NE(form.SB_Go, nullptr);
  EXPECT_EQ(form.P_Back->Parent(), &form);
  EXPECT_EQ(form.L_Title->Parent(), form.P_Back);
  // alClient makes the panel fill the whole client area, though the sample gives it no position or
  // size.
  EXPECT_EQ(form.P_Back->BoundsRect(), form.ClientRect());
  EXPECT_EQ(form.P_Back->Color(), clNavy);
  EXPECT_EQ(form.L_Title->Caption(), "Say \"hi\"");
  // $0000FF is red because the lowest byte of a colour holds the red part.
  EXPECT_EQ(form.L_Title->Font().Color, clRed);
  EXPECT_TRUE(form.L_Title->Font().Has(fsBold));  // from the form's font
  EXPECT_TRUE(form.SB_Go->Down());                // AllowAllUp and GroupIndex came first
  EXPECT_EQ(form.Timer1->Interval(), 250);
  EXPECT_FALSE(form.Timer1->Enabled());
  form.SB_Go->Click();
  EXPECT_EQ(form.calls.back(), "click");
  // Find ignores the case of the name.
  EXPECT_EQ(form.Find<TSpeedButton>("sb_go"), form.SB_Go);
}

// Positions and sizes stay within what the canvas adds without overflow.
TEST_F(FormFileTest, GeometryIsKeptWithinSixteenBits) {
  std::string text = kSample;
  const std::string at = "      Left = 10\n      Top = 40";
  // The extreme 32-bit values must be clamped to plus or minus kMaxFormExtent, not rejected or
  // wrapped.
  text.replace(text.find(at), at.size(), "      Left = 2147483647\n      Top = -2147483648\n      Width = 2147483647");
  RegisterFormText("TForm_Huge", text);
  TForm_Sample form("TForm_Huge");
  EXPECT_EQ(form.SB_Go->Left(), kMaxFormExtent);
  EXPECT_EQ(form.SB_Go->Top(), -kMaxFormExtent);
  EXPECT_EQ(form.SB_Go->Width(), kMaxFormExtent);
  TBitmap target(64, 48);
  // Has no expectation of its own: it runs the painting arithmetic on the clamped geometry.
  PaintControl(target.Canvas(), form);
}

TEST_F(FormFileTest, ErrorsNameFileAndLine) {
  struct Case {
    std::string from, to, expected;
  };
  const Case cases[] = {
      {"      Left = 8", "      Lefty = 8",
       "forms/TForm_Broken.form:13: TLabel L_Title has no property Lefty"},
      {"OnClick = SB_GoClick", "OnClick = SB_GoClicked",
       "forms/TForm_Broken.form:24: the form has no handler SB_GoClicked"},
      {"OnTimer = Timer1Timer", "OnTimer = FormClose",
       "forms/TForm_Broken.form:30: Timer1.OnTimer: handler FormClose does not fit this event"},
      {"TTimer", "TClock", "forms/TForm_Broken.form:27: unknown component class TClock"},
      {"Align = alClient", "Align = alMiddle", "forms/TForm_Broken.form:9: P_Back.Align: one of"},
      {"ClientWidth = 300", "ClientWidth = wide",
       "forms/TForm_Broken.form:4: Form_Sample.ClientWidth: a number is needed, not wide"},
      {"Caption = \"Say \"\"hi\"\"\"", "Caption = \"Say",
       "forms/TForm_Broken.form:15: the text has no closing quote"},
      {"object SB_Go: TSpeedButton", "object L_Title: TSpeedButton",
       "forms/TForm_Broken.form:18: the name L_Title is used twice"},
      {"    Interval = 250\n", "    Interval = 250\n  end\n",
       "forms/TForm_Broken.form:33: text after the form's last \"end\""},
      {"object Timer1: TTimer", "object Timer2: TTimer",
       "forms/TForm_Broken.form: the form needs a component Timer1"},
      {"Caption = \"Say \"\"hi\"\"\"", "Caption = #99999999999999999999",
       "forms/TForm_Broken.form:15: character number above 255"},
      {"Caption = \"Say \"\"hi\"\"\"", "Caption = #0256",
       "forms/TForm_Broken.form:15: character number above 255"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorWith(c.from, c.to);
    // rfind from position 0 tests for a prefix, so a case may leave out the end of a long message,
    // such as the list after "one of".
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error << "\n  wanted: " << c.expected;
  }
  EXPECT_THROW(TForm_Sample("TForm_Missing"), TFormError);

  // Every element of a list is converted with its own error and line.
  const std::string grid = "    object G: TStringGrid\n      ColCount = 3\n      ColWidths = \"64,x\"\n    end\n";
  std::string error = ErrorWith("    object SB_Go: TSpeedButton\n", grid + "    object SB_Go: TSpeedButton\n");
  EXPECT_EQ(error.rfind("forms/TForm_Broken.form:20: G.ColWidths: element 2 of \"64,x\" is not a number", 0), 0u)
      << error;

  // Nesting without end gives the form error, not a stack overflow.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "object P" + std::to_string(i) + ": TPanel\n";
  try {
    ParseFormText(deep, "deep");
    ADD_FAILURE() << "no error";
  } catch (const TFormError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("deep:65: objects nested deeper than 64", 0), 0u) << e.what();
  }
}

TEST_F(FormFileTest, EmbeddedDescriptionsAreThere) {
  // The gallery form of the tools is built into every program.
  EXPECT_NE(FindFormText("TForm_Gallery"), nullptr);
}

}  // namespace

namespace {

TEST(FormReadme, ExampleParses) {
  std::ifstream f(std::string(ZAL_SOURCE_DIR) + "/forms/README.md");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t start = text.find("```\n# A comment");
  ASSERT_NE(start, std::string::npos);
  // Skips the three backticks and the newline, so the block starts at its first comment line.
  start += 4;
  std::string block = text.substr(start, text.find("```", start) - start);
  TFormNode root = ParseFormText(block, "README");
  EXPECT_EQ(root.className, "TForm_Info");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].children.size(), 2u);
  // The parser keeps the doubled ampersand as written.
  EXPECT_EQ(root.children[0].children[0].properties[2].value.text, "Fish && Chips");
}

}  // namespace

namespace {

class TForm_Buttons : public TForm {
 public:
  explicit TForm_Buttons(const std::string& text) : TForm(nullptr) {
    RegisterFormText("TForm_Buttons", text);
    LoadForm("TForm_Buttons");
  }
};

// Kind supplies a caption only where none was written: "Fine" stays although Kind follows it,
// while BB_No gets "Cancel". ModalResult comes after Kind, so mrYes is what remains.
TEST(FormButtons, KindKeepsAWrittenCaptionAndResultsTakeNames) {
  uitest::EnsureApplication();
  TForm_Buttons form(R"(object Form_Buttons: TForm_Buttons
  object BB_Yes: TBitBtn
    Caption = "Fine"
    Kind = bkOK
    ModalResult = mrYes
  end
  object BB_No: TBitBtn
    Kind = bkCancel
  end
  object L_Name: TLabel
    Caption = "&Name"
    FocusControl = BB_No
  end
end
)");
  auto* yes = form.Find<TBitBtn>("BB_Yes");
  auto* no = form.Find<TBitBtn>("BB_No");
  EXPECT_EQ(yes->Caption(), "Fine");
  EXPECT_EQ(yes->ModalResult, mrYes);
  EXPECT_TRUE(yes->Default);
  EXPECT_EQ(no->Caption(), "Cancel");
  EXPECT_TRUE(no->Cancel);
  EXPECT_EQ(form.Find<TLabel>("L_Name")->FocusControl, no);
}

}  // namespace
