#include "frame/save.h"

#include <exception>
#include <vector>

#include "frame/frage.h"
#include "frame/haupt.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"

std::string WriteSavedGame(const TGlobal& g, const TBilanzen& book) {
  // Each file goes to "<name>.new" first; the names of the last save are
  // replaced only when all four are written whole.
  std::vector<std::string> written;
  auto removeStaged = [&] {
    for (const std::string& path : written) plat::DeleteFileSafe(path + ".new");
  };
  auto stageLines = [&](const std::string& path, const std::vector<std::string>& lines) {
    written.push_back(path);
    plat::WriteLines(path + ".new", lines, true);
  };
  try {
    // No EVENTS.DAT means no event was filed: the memo copy is empty.
    std::vector<std::string> memo;
    std::string events = g.YearPath("EVENTS.DAT");
    if (plat::FileExists(events)) memo = plat::ReadLines(events);
    stageLines(book.EarningsPath("SAV"), book.Earnings.Lines);
    stageLines(book.CostsPath("SAV"), book.Costs.Lines);
    stageLines(g.YearPath("EVENTS.SAV"), memo);
    // The record last: it is what LOAD looks for.
    written.push_back(g.DatPath("SAVE.DAT"));
    if (!g.WriteSaveFile(written.back() + ".new"))
      throw plat::FileError("cannot write file " + written.back());
  } catch (const std::exception& e) {
    removeStaged();
    return e.what();
  }
  for (const std::string& path : written)
    if (!plat::RenameFile(path + ".new", path)) {
      removeStaged();
      return "cannot replace file " + path;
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
