#include "frame/save.h"

#include <exception>
#include <utility>
#include <vector>

#include "frame/frage.h"
#include "frame/haupt.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// A file of the save and its copy being written.
struct Staged {
  std::string path;
  std::string temp;
};

std::string staged(const std::string& path) { return path + ".new"; }

}  // namespace

std::string WriteSavedGame(const TGlobal& g, const TBilanzen& book) {
  std::vector<Staged> files;
  auto removeTemps = [&] {
    for (const Staged& f : files) plat::DeleteFileSafe(f.temp);
  };
  std::string failed;
  try {
    // The memo copy: no EVENTS.DAT means no events were filed, so an empty memo.
    std::vector<std::string> memo;
    std::string events = g.YearPath("EVENTS.DAT");
    if (plat::FileExists(events)) memo = plat::ReadLines(events);

    files.push_back({book.EarningsPath("SAV"), staged(book.EarningsPath("SAV"))});
    plat::WriteLines(files.back().temp, book.Earnings.Lines, true);
    files.push_back({book.CostsPath("SAV"), staged(book.CostsPath("SAV"))});
    plat::WriteLines(files.back().temp, book.Costs.Lines, true);
    files.push_back({g.YearPath("EVENTS.SAV"), staged(g.YearPath("EVENTS.SAV"))});
    plat::WriteLines(files.back().temp, memo, true);
    // The record last: it is what LOAD looks for.
    files.push_back({g.DatPath("SAVE.DAT"), staged(g.DatPath("SAVE.DAT"))});
    if (!g.WriteSaveFile(files.back().temp)) failed = "cannot write file " + files.back().path;
  } catch (const std::exception& e) {
    failed = e.what();
  }
  if (!failed.empty()) {
    removeTemps();
    return failed;
  }
  for (const Staged& f : files)
    if (!plat::RenameFile(f.temp, f.path)) {
      removeTemps();
      return "cannot replace file " + f.path;
    }
  return "";
}

void SaveGameClick(TObject* sender) {
  TGlobal& g = *Global;
  if (g.MatchDay == 38) return;
  if (g.DismissalPoints >= 20) {
    if (auto* button = dynamic_cast<TSpeedButton3D*>(sender)) button->ForceUp();
    return;
  }
  if (AskQuestion(41)) {
    std::string failed = WriteSavedGame(g, *Bilanzen);
    if (!failed.empty())
      Application.MessageBox("The game could not be saved (" + failed +
                                 "). The last saved game is kept.",
                             LoadText(255));
  }
  if (Form_Haupt) Form_Haupt->Invalidate();
}

void InstallSaveHandlers() {
  FrameHandlers().SB_SaveClick = SaveGameClick;
  FrameHandlers().Ask = AskFrage;
}

namespace {
const bool installed = (InstallSaveHandlers(), true);
}  // namespace
