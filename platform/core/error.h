#pragma once
#include <stdexcept>
#include <string>

namespace plat {

// Base of the errors the runtime raises; an event handler that lets one escape
// ends and the application shows its text in a message box.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written.
struct FileError : Error {
  using Error::Error;
};

// A text is not a valid number.
struct ConvertError : Error {
  using Error::Error;
};

// A path would leave the folders the program may use.
struct PathError : Error {
  using Error::Error;
};

}  // namespace plat
