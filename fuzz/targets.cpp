/*
 * Pairs the name of each target with its entry function in one table, built on the first call and
 * shared by later ones.
 */
#include "fuzz/fuzz.h"

namespace fuzz {

const std::vector<TTarget>& Targets() {
  // Renaming a row also means renaming the literal in fuzz_seeds, which writes to folders such as
  // "cup_file".
  static const std::vector<TTarget> targets{
      {"save_load", SaveLoad},       {"save_play", SavePlay},
      {"cup_file", CupFile},         {"results_file", ResultsFile},
      {"fixture_file", FixtureFile}, {"ini", Ini},
      {"calendar", Calendar},        {"players", Players},
      {"event_script", EventScript}, {"event_message", EventMessage},
      {"price_list", PriceList},     {"text_list", TextList},
      {"form", FormText},            {"bmp", Bmp},
      {"ico", Ico},                  {"metafile", Metafile},
      {"paths", Paths},              {"install_list", InstallList},
      {"szdd", Szdd},                {"avi_film", AviFilm},
  };
  return targets;
}

}  // namespace fuzz
