#pragma once
// The screens of the main frame by number. A screen plugs in by registering
// how its form is made; a number without a registration is an absent screen:
// its button closes the open screen, leaves the cover up and refuses.
//
//   RegisterScreen(scStadion, "TForm_Stadion",
//                  [](TForm_Haupt&) { return new TForm_Stadion(nullptr); });
//
// The form is created when its button is pressed; it must be an MDI child
// (FormStyle = fsMDIChild in its description) whose OnClose frees it.
#include <functional>
#include <string>

class TForm;
class TForm_Haupt;

enum TScreenNumber : int {
  scNone = 0,
  scAuswahl = 1,        // new game
  scMain = 2,           // overview
  scEreignis = 3,       // events
  scSpiel = 4,          // match
  scInfo = 5,           // credits
  scTraining = 6,       // training
  scSchreibtisch = 7,   // desk
  scStadion = 8,        // stadium
  scConfig = 9,         // options
  scEnde = 10,          // end of season
};
constexpr int kScreenCount = 10;

using TScreenFactory = std::function<TForm*(TForm_Haupt& frame)>;

struct TScreenInfo {
  int number = 0;
  std::string className;
  TScreenFactory create;
};

// Registers (or replaces) screen 1..10; other numbers are ignored.
void RegisterScreen(int number, std::string className, TScreenFactory create);
// Makes the screen absent again.
void UnregisterScreen(int number);
// The registration of a screen, or null when it is absent.
const TScreenInfo* FindScreen(int number);
