#pragma once
// Libraries loaded when first needed, their functions looked up by name; the
// first thing missing is noted in error (internal to the media library).
#include <dlfcn.h>

#include <string>

namespace plat {

// Opens the library name; when it cannot be, notes "<what> <name> cannot be loaded".
inline void* LoadLibraryNoting(const std::string& name, const std::string& what, std::string& error) {
  void* h = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h && error.empty()) error = what + " " + name + " cannot be loaded";
  return h;
}

// Looks up symbol in library into f; a missing one is noted as "<lacking> <symbol>".
template <class F>
void FindFunction(void* library, const char* symbol, F& f, const char* lacking, std::string& error) {
  f = reinterpret_cast<F>(::dlsym(library, symbol));
  if (!f && error.empty()) error = std::string(lacking) + " " + symbol;
}

}  // namespace plat
