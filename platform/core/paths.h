#pragma once
// Windows-style paths on this file system.
//
// The game builds paths as text with backslashes ("DAT\1997\ERGEB.3") and
// relies on names matching without regard to case. Every file operation of
// the runtime passes its path through ResolvePath.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Backslashes become slashes and doubled separators collapse. Nothing else changes.
std::string NormalizePath(std::string_view path);

// The real path for a Windows-style path: normalized, each existing element
// matched without regard to case (elements that do not exist keep their
// spelling, so new files can be created). Throws PathError for a ".." element
// or a NUL character and, when allowed roots are set, for a result outside all
// of them once the system has resolved its links (a broken link is refused).
std::string ResolvePath(std::string_view path);
// The same for a file about to be written, created or deleted: it must also
// lie below one of the writable roots, when those are set.
std::string ResolvePathForWrite(std::string_view path);

// The resolver keeps the names of the folders it has looked into, checked
// against each folder's time of change. Code that creates, renames or deletes
// an entry (by its resolved path) tells it, so that the names stay right
// without a new look: NoteEntryChanged for a file, NoteFolderChanged for a
// folder. ForgetNames drops everything it keeps.
void NoteEntryChanged(const std::string& resolved, bool present);
void NoteFolderChanged(const std::string& resolved);
void ForgetNames();
// True when the resolver's last look into the folder found no entry of that
// name in any case (right after resolving it, a missing file needs no try).
bool SeenMissing(const std::string& resolved);

// A round of file work (one date of the season): within it, each folder the
// resolver knows is checked against the disk at its first lookup only, not
// at every one; what other programs change meanwhile is noticed in the next
// round. The file layer's own changes are known at once. Rounds nest; the
// outermost one counts.
class TFolderRound {
 public:
  TFolderRound();
  ~TFolderRound();
  TFolderRound(const TFolderRound&) = delete;
  TFolderRound& operator=(const TFolderRound&) = delete;
};

// The folders paths may resolve into (the game, install and CD folders).
// With none set, only ".." elements and NUL characters are refused. Setting
// them clears the writable roots.
void SetAllowedRoots(std::vector<std::string> roots);
// The folders files may be written into (the game folder; media folders are
// read only). With none set, writes follow the allowed roots alone.
void SetWritableRoots(std::vector<std::string> roots);
void AddAllowedRoot(const std::string& root);
const std::vector<std::string>& AllowedRoots();

// Full path of the running program, and its folder with a trailing slash.
std::string ProgramPath();
std::string FolderOf(std::string_view path);  // with trailing slash
std::string FileNameOf(std::string_view path);

}  // namespace plat
