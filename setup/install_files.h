#pragma once
// The installer's file work without its window: target folder checks, the
// list files of the disc, the copy with expansion, the settings file and the
// desktop entry that stands in for the program group.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace inst {

// The installer's string table (at most 64 characters a text).
std::string LoadInstallText(int number);

// The real name for a destination name ending in "_" (".BM_" gives ".BMP";
// the extension is compared cut to four characters, so ".BM__" does too); any
// other name, and one whose extension is not a compressed one, is kept.
std::string UncompressedName(const std::string& name);
// The compressed name of a file: the last character of a known extension
// becomes "_" ("KAVO.INI" gives "KAVO.IN_"); other names are kept.
std::string CompressedName(const std::string& name);

// The longest install folder taken.
constexpr size_t kMaxTargetLength = 255;
// The install folder of a typed text: blanks around it dropped, "~" for the
// home folder, "." parts and doubled or trailing slashes removed. False with
// a reason when it is empty, not absolute, the root, longer than
// kMaxTargetLength, or holds ".." or a control character.
// A path in the system's bytes as a UTF-8 field or label shows it: a byte
// that is no UTF-8 shows as "?".
std::string ShownPath(const std::string& real);
// The path a folder field holds, in the system's bytes: the field showed
// ShownPath(real); shown is the field's text now (UTF-8). What is unchanged
// at the front and the back keeps real's own bytes, what was typed in
// between is taken as typed.
std::string EditedPath(const std::string& real, const std::string& shown);

bool NormaliseTarget(std::string_view text, const std::string& home, std::string& target,
                     std::string& error);
// The default install folder below the home folder ("" without one).
std::string DefaultTarget(const std::string& home);
// The home folder ($HOME), "" when unknown.
std::string HomeFolder();

// A list line as a path below its folder: "\" becomes "/", "." parts go.
// False for an empty line, an absolute path, a drive, a ".." part or a
// control character.
bool RelativeLine(std::string_view line, std::string& path);

// Creates the target and its parents, then the folders of the folder list
// (one relative folder per line, empty lines skipped). False with a reason
// when a folder cannot be made or the list not read.
bool MakeTargetDirs(const std::string& target, const std::string& dirList, std::string& error);
// Creates the folder (and its parents) and checks that files can be made in
// it. False with a reason.
bool PrepareTarget(const std::string& target, std::string& error);
// True when the folder exists and holds anything.
bool FolderHasEntries(const std::string& folder);

// Copies one file; a compressed source is expanded. The file appears under
// its real name only when it is whole: it is written to a temporary file
// beside it that replaces the old one at the end. An executable source gives
// an executable file. False with a reason.
bool LzCopyFile(const std::string& source, const std::string& destination, std::string& error);

// One step of a list copy: the source and destination about to be copied.
// Returning false cancels the copy before that file.
using TCopyStep = std::function<bool(const std::string& source, const std::string& destination)>;

// Copies the files of a source list and its destination list (the same file
// for both when one list names both sides): source line i from sourceDir to
// destination line i below target, empty source lines skipped. Lines must stay
// below their folders. Reports the number of lines, then each file. False
// with a reason for an unreadable or short list, a bad line, a failed copy or
// a cancel (cancelled is then true).
struct TListCopy {
  std::string SourceDir;  // with trailing slash
  std::string Target;     // without
  std::function<void(int lines)> OnStart;
  TCopyStep OnStep;
  std::function<void()> OnCopied;
  bool Cancelled = false;
  bool Run(const std::string& sourceList, const std::string& destList, std::string& error);
};

// The disc space the files of a list (relative to sourceDir) take once
// copied, each file in whole 4 KiB blocks: a compressed file counts its
// expanded length. -1 when the list cannot be read; a missing file counts
// nothing.
long long ListInstallBytes(const std::string& sourceDir, const std::string& list);
// A size as the installer shows it: whole megabytes (2^20 bytes), rounded
// up, at least 1: "89MB".
std::string MegabyteText(long long bytes);

// The user's choices that the settings file keeps.
struct TInstallChoices {
  bool Pictures = true, Lo = true, Hi = true, Films = true, Sounds = true;
  bool SoundOn = true, FilmsOn = true;
};
// Writes the installer's keys into [MORVANDE] of target/KAVO.INI, keeping
// every other line: a set left on the disc names the disc folder (sourceDir),
// a copied one is empty. Throws plat::FileError.
void WriteGameIni(const std::string& target, const TInstallChoices& c, const std::string& sourceDir);

// The folder of the desktop entries: $XDG_DATA_HOME/applications, or
// ~/.local/share/applications; "" when neither is known.
std::string ApplicationsFolder();
// A path as one argument of a desktop entry's Exec key, quoted and escaped.
std::string DesktopExecArg(const std::string& path);
// Writes the menu entry "title" of the group (vendor prefix of its file
// name) that starts the program in its folder. False with a reason; on
// success entryPath names the file.
bool CreateProgramGroup(const std::string& group, const std::string& program, const std::string& title,
                        std::string& entryPath, std::string& error);

}  // namespace inst
