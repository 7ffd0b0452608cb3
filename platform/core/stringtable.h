#pragma once
// A program's string table: texts by number, at most 64 characters each.
#include <map>
#include <string>
#include <string_view>

namespace plat {

class TStringTable {
 public:
  static constexpr size_t kMaxLength = 64;
  void Add(int number, std::string_view text) { texts_[number] = std::string(text); }
  // The text of that number cut to 64 characters; "" for a number without text.
  std::string Load(int number) const;
  bool Has(int number) const { return texts_.count(number) != 0; }
  size_t Size() const { return texts_.size(); }

 private:
  std::map<int, std::string> texts_;
};

}  // namespace plat
