#pragma once
// Starting a program by its absolute path, without a shell or a search of PATH.
#include <string>
#include <sys/types.h>

namespace inst {

// Starts the program (an absolute path) with no arguments in the folder
// given. Returns its process id, or -1 with a reason when the program could
// not be started (missing, not executable, or not absolute).
pid_t StartProgram(const std::string& program, const std::string& folder, std::string& error);

}  // namespace inst
