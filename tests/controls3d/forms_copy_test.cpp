// Every 3D caption of the shipped form descriptions has a copy that stands
// apart from its letters: a light caption (yellow, white) gets a dark copy,
// a dark one a light copy, so that the copy never thickens the letters into
// each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/draw/colors.h"
#include "platform/ui/formfile.h"

namespace {

int Lightness(TColor c) { return (299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c)) / 1000; }

const TFormNode::Property* Find(const TFormNode& n, const std::string& name) {
  for (const auto& p : n.properties)
    if (p.name == name) return &p;
  return nullptr;
}

void Check(const TFormNode& n, TColor inherited, const std::string& file, std::vector<std::string>& bad) {
  TColor font = inherited;
  if (const auto* p = Find(n, "Font.Color")) font = p->value.AsColor();
  const bool label = n.className == "TLabel3D" || n.className == "TPanel3D";
  if (label || n.className == "TSpeedButton3D") {
    const auto* on = Find(n, "Font3D");
    const auto* farbe = label ? Find(n, "Farbe3D") : nullptr;
    TColor copy = farbe ? farbe->value.AsColor() : clWhite;
    if ((!on || on->value.AsBool()) && std::abs(Lightness(copy) - Lightness(font)) < 64)
      bad.push_back(file + ":" + std::to_string(n.line) + " " + n.name);
  }
  for (const TFormNode& c : n.children) Check(c, font, file, bad);
}

TEST(FormCaptions, TheCopyStandsApartFromTheLetters) {
  std::vector<std::string> bad;
  int forms = 0;
  for (const auto& e : std::filesystem::directory_iterator(ZAL_FORMS_DIR)) {
    if (e.path().extension() != ".form") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    Check(ParseFormText(text.str(), e.path().filename().string()), clBlack, e.path().filename().string(), bad);
    ++forms;
  }
  EXPECT_GT(forms, 10);
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

}  // namespace
