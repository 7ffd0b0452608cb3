#pragma once
// The installer's wizard window: the choice of a complete or a user-defined
// installation, the copy of the disc's file sets into the install folder,
// the menu entry and the settings file.
#include <chrono>
#include <functional>
#include <string>

#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"
#include "platform/ui/standard.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "setup/install_files.h"

namespace inst {

class TForm_Install : public TForm {
 public:
  // sourceDir: the disc folder with a trailing slash ("" for the program's own).
  explicit TForm_Install(TComponent* owner, const std::string& sourceDir = "");
  const char* ClassName() const override { return "TForm_Install"; }

  TPanel *P_Main = nullptr, *P_InstAuto = nullptr, *P_Benu = nullptr, *P_Ende = nullptr,
         *P_VFW = nullptr, *P_Error = nullptr;
  TPanel3D *P_p1 = nullptr, *P_D = nullptr, *P_p = nullptr, *p_a = nullptr, *p_w = nullptr,
           *PErrTop = nullptr;
  TLabel3D *p1 = nullptr, *PD = nullptr, *Pp = nullptr, *pa = nullptr, *pw = nullptr, *LErrT = nullptr;
  TImage *i1 = nullptr, *i2 = nullptr;
  TRadioButton *RB_Auto = nullptr, *RB_Benu = nullptr;
  TSpeedButton3D *SB_Abbruch = nullptr, *SB_Start = nullptr, *SB_Zurueck = nullptr, *SB_Go = nullptr,
                 *SB_Back_Benu = nullptr, *SB_Go_Benu = nullptr, *SB_OK = nullptr,
                 *SB_StartVFW = nullptr, *SB_ErrEnd = nullptr;
  TLabel *l1 = nullptr, *l2 = nullptr, *l3 = nullptr, *L_Source = nullptr, *L_Dest = nullptr;
  TLabel *Lz = nullptr, *lo = nullptr, *Lu = nullptr, *L_Source_Benu = nullptr, *L_Dest_Benu = nullptr;
  TLabel *lb = nullptr, *lc = nullptr, *l4 = nullptr, *lw = nullptr, *Lv = nullptr, *Lt = nullptr;
  TLabel *LErrB = nullptr, *LErrM = nullptr, *LErrK = nullptr, *LStart = nullptr;
  TGauge *GA = nullptr, *GB = nullptr;
  TFolderChooser* DLB1 = nullptr;
  TPanel* GB1 = nullptr;
  TCheckBox *CB_Gru = nullptr, *CB_Bilder = nullptr, *CB_LO = nullptr, *CB_HI = nullptr,
            *CB_AVI = nullptr, *CB_Snd = nullptr, *CB_SndAkt = nullptr, *CB_AVIAkt = nullptr;
  TEdit* Edit1 = nullptr;
  TTimer* Timer1 = nullptr;

  std::string SourceDir;  // with trailing slash
  std::string TargetDir;  // without
  bool UserDefinedInstall = false;
  // The page in front.
  TPanel* Page() const { return page_; }
  bool Copying() const { return copying_; }
  // The desktop entry written, "" when none.
  const std::string& EntryPath() const { return entryPath_; }
  // Called after each copied file (tests drive cancels through it).
  std::function<void()> OnFileCopied;
  // Asks whether to install into a folder that already holds files (the
  // question is UTF-8); unset, a yes/no box asks (headless: yes, with a note).
  std::function<bool(const std::string& question)> Confirm;

  void FormCreate(TObject*);
  void FormClose(TObject*, TCloseAction& action);
  void FormCloseQuery(TObject*, bool& canClose);
  void SB_StartClick(TObject*);
  void SB_ZurueckClick(TObject*);
  void SB_GoClick(TObject*);
  void SB_Go_BenuClick(TObject*);
  void SB_OKClick(TObject*);
  void SB_StartVFWClick(TObject*);
  void SB_AbbruchClick(TObject*);
  void SB_ErrEndClick(TObject*);
  void DLB1Change(TObject*);
  void CB_BilderClick(TObject*);
  void CB_LOClick(TObject*);
  void CB_HIClick(TObject*);
  void Timer1Timer(TObject*);

 private:
  void ShowPage(TPanel* page);
  void CentreIn(TControl* c);
  bool CopyInstallSets(TGauge* gauge, TLabel* from, TLabel* to);
  bool CopyFileList(const std::string& sourceList, const std::string& destList, TGauge* gauge,
                    TLabel* from, TLabel* to);
  bool StartCopy(const std::string& target);
  // The folder field: set to a path, and the path it holds (in the system's
  // bytes, whatever the field can show).
  void SetFolderField(const std::string& path);
  std::string FolderField() const;
  void ShowError(const std::string& reason, bool cancelled);
  bool WriteSettings();
  void ShowFinished();
  bool Ask(const std::string& question);
  TInstallChoices Choices() const;

  TPanel* page_ = nullptr;
  bool copying_ = false;
  bool cancelRequested_ = false;
  bool passedEnd_ = false;
  std::string entryPath_;
  std::string fieldPath_;  // the path the folder field was last set to
  std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace inst
