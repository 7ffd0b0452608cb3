#include "frame/save.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "frame/frage.h"
#include "frame/haupt.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// The system's reason for the last failed call, as a clause.
std::string Reason() { return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string(); }

// A path as the game folder spells it: the folder's own part as it is, the
// rest with the folder's separator.
std::string Shown(const TGlobal& g, const std::string& path) {
  std::string s = path;
  const char sep = g.RootDir.find('\\') != std::string::npos && g.RootDir.find('/') == std::string::npos ? '\\' : '/';
  for (size_t i = path.rfind(g.RootDir, 0) == 0 ? g.RootDir.size() : 0; i < s.size(); ++i)
    if (s[i] == '/' || s[i] == '\\') s[i] = sep;
  return s;
}

std::vector<std::string> SaveFiles(const TGlobal& g, const TBilanzen& book) {
  return {book.EarningsPath("SAV"), book.CostsPath("SAV"), g.YearPath("EVENTS.SAV"), g.DatPath("SAVE.DAT")};
}

// The manifest names the files of a committed save by their paths below the
// game folder; the roll-forward takes them from there.
std::vector<std::string> ManifestFiles(const TGlobal& g) {
  std::vector<std::string> files;
  for (const std::string& line : plat::ReadLines(SaveManifestPath(g)))
    if (!line.empty()) files.push_back(g.RootDir + line);
  return files;
}

void RemoveSpares(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    plat::DeleteFileSafe(f + ".new");
    plat::DeleteFileSafe(f + ".old");
  }
}

}  // namespace

std::string SaveManifestPath(const TGlobal& g) { return g.DatPath("SAVE.SET"); }

bool RecoverSavedGame(const TGlobal& g, std::string* error) {
  const std::string manifest = SaveManifestPath(g);
  if (!plat::FileExists(manifest)) return false;
  std::vector<std::string> files;
  try {
    files = ManifestFiles(g);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  // Each file still staged takes its place; the ones already renamed stay.
  for (const std::string& f : files)
    if (plat::FileExists(f + ".new") && !plat::RenameFile(f + ".new", f)) {
      if (error) *error = "cannot replace file " + Shown(g, f) + Reason();
      return false;
    }
  plat::DeleteFileSafe(manifest);
  RemoveSpares(files);
  return true;
}

std::string WriteSavedGame(const TGlobal& g, const TBilanzen& book) {
  // A save is one unit: the four files are staged as "<name>.new", the last
  // save's files get a second name "<name>.old", and the manifest SAVE.SET
  // commits the new set. Then the staged files take their names and the
  // manifest goes. After a crash, a manifest means the new save is whole in
  // its staged files (RecoverSavedGame finishes it); no manifest means the
  // last save's files were never touched.
  std::string recovery;
  if (plat::FileExists(SaveManifestPath(g)) && !RecoverSavedGame(g, &recovery))
    return recovery;
  const std::vector<std::string> files = SaveFiles(g, book);
  RemoveSpares(files);
  errno = 0;
  try {
    // No EVENTS.DAT means no event was filed: the memo copy is empty.
    std::vector<std::string> memo;
    std::string events = g.YearPath("EVENTS.DAT");
    if (plat::FileExists(events)) memo = plat::ReadLines(events);
    plat::WriteLines(files[0] + ".new", book.Earnings.Lines, true);
    plat::WriteLines(files[1] + ".new", book.Costs.Lines, true);
    plat::WriteLines(files[2] + ".new", memo, true);
    if (!g.WriteSaveFile(files[3] + ".new"))
      throw plat::FileError("cannot write file " + files[3] + ".new");
    for (const std::string& f : files)
      if (plat::FileExists(f) && !plat::LinkFile(f, f + ".old"))
        throw plat::FileError("cannot keep file " + f);
    std::vector<std::string> names;
    for (const std::string& f : files)
      names.push_back(f.rfind(g.RootDir, 0) == 0 ? f.substr(g.RootDir.size()) : f);
    plat::WriteLines(SaveManifestPath(g), names, true);
  } catch (const std::exception& e) {
    const std::string why = Reason();
    RemoveSpares(files);
    std::string what = e.what();
    for (const std::string& f : files) {
      size_t at = what.find(f);
      if (at != std::string::npos) what.replace(at, f.size(), Shown(g, f));
    }
    return what + why;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (plat::RenameFile(files[i] + ".new", files[i])) continue;
    const std::string why = Reason();
    // Back to the last save: the files already replaced get their old
    // content again, and without the manifest nothing rolls forward.
    bool restored = true;
    for (size_t j = 0; j < i; ++j)
      if (plat::FileExists(files[j] + ".old")) restored = plat::RenameFile(files[j] + ".old", files[j]) && restored;
      else plat::DeleteFileSafe(files[j]);
    if (restored) {
      plat::DeleteFileSafe(SaveManifestPath(g));
      RemoveSpares(files);
    }
    return "cannot replace file " + Shown(g, files[i]) + why;
  }
  plat::DeleteFileSafe(SaveManifestPath(g));
  RemoveSpares(files);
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
