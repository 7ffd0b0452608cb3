// assetcheck GAMEDIR [MANIFEST]: prints every media file of the manifest that
// the game folder lacks or holds in the wrong size, then "missing N".
#include <cstdio>
#include <exception>

#include "assets/manifest.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetcheck GAMEDIR [MANIFEST]\n");
    return 2;
  }
  std::string game = argv[1];
  try {
    auto entries = art::ExpandCalendar(art::ReadManifest(argc > 2 ? argv[2] : ZAL_MANIFEST), game + "/DAT/SPIELE.DAT");
    auto problems = art::CheckGameFolder(game, entries);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    std::printf("missing %zu\n", problems.size());
    return problems.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetcheck: %s\n", e.what());
    return 2;
  }
}
