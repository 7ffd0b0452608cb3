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
// and, when allowed roots are set, for a result outside all of them.
std::string ResolvePath(std::string_view path);

// The folders paths may resolve into (the game, install and CD folders).
// With none set, only ".." elements are refused.
void SetAllowedRoots(std::vector<std::string> roots);
void AddAllowedRoot(const std::string& root);
const std::vector<std::string>& AllowedRoots();

// Full path of the running program, and its folder with a trailing slash.
std::string ProgramPath();
std::string FolderOf(std::string_view path);  // with trailing slash
std::string FileNameOf(std::string_view path);

}  // namespace plat
