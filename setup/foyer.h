#pragma once
// The CD's start dialog: the title, START! to start the installer beside the
// launcher, EXIT.
#include <string>

#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"

class TLobby : public TForm {
 public:
  // folder: where the installer lies, with a trailing slash ("" for the
  // launcher's own folder).
  explicit TLobby(TComponent* owner, const std::string& folder = "");
  const char* ClassName() const override { return "TLobby"; }

  TPanel3D *p1 = nullptr, *p2 = nullptr;
  TSpeedButton3D *sd = nullptr, *EXIT = nullptr;
  std::string Folder;
  // The process started last, -1 when none.
  int StartedPid = -1;

  void FormCreate(TObject*);
  void FormClose(TObject*, TCloseAction& action);
  void sdClick(TObject*);
  void EXITClick(TObject*);
  // Starts the program of that name from the launcher's folder; true when it started.
  bool RunFromOwnFolder(const std::string& name);
};
