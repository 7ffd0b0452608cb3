/*
 * Texts are stored whole and cut only when loaded.
 */
#include "platform/core/stringtable.h"

namespace plat {

std::string TStringTable::Load(int number) const {
  auto it = texts_.find(number);
  if (it == texts_.end()) return {};
  return it->second.substr(0, kMaxLength);
}

}  // namespace plat
