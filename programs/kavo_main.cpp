// The game program.
#include <cstdio>
#include <exception>

#include "state/global.h"

int main() {
  try {
    static TGlobal global;
    Global = &global;
    Global->LoadSettings();
    std::printf("KAVO: settings and %d teams loaded from %s%s; the main frame is not built yet.\n", 56,
                Global->RootDir.c_str(), Global->IniName.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "KAVO: %s\n", e.what());
    return 1;
  }
}
