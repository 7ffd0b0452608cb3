/*
 * Reads the list of media files, expands its calendar rules into single pictures, and checks a
 * game folder against the result. ReadManifest gives raw entries, which may include rules of kind
 * "calendar"; ExpandCalendar replaces these and should run before the list is used for rendering.
 * FoldersOf and FileNameOf turn an entry into its places on disk. CheckGameFolder uses both to
 * find each file regardless of letter case, and compares its header with the entry's size.
 */
#include "assets/manifest.h"

#include "platform/core/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace art {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative char values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const std::set<std::string> kKinds = {"bmp", "ico", "wmf", "wav", "mid", "avi", "calendar"};

// Lines of a text file, ends CR, LF or CR LF.
std::vector<std::string> TextLines(const std::string& path) {
  std::vector<uint8_t> data = ReadFileBytes(path);
  return plat::SplitLines(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

// A missing field and an empty one both give "". Field 4 of "1,x,y,Cup,128" is "Cup". Quotes have
// no special meaning.
std::string Field(const std::string& line, int n) {  // n from 1
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    size_t c = line.find(',', start);
    if (c == std::string::npos) return "";
    start = c + 1;
  }
  size_t end = line.find(',', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Reads only header fields, not the picture itself. On false, why holds the reason; on true it is
// left alone.
bool SizeMatches(const std::string& path, const Entry& e, const std::string& folder,
                 std::string& why) {
  std::vector<uint8_t> d = ReadFileBytes(path);
  auto wrongSize = [&](int w, int h) {
    why = std::to_string(w) + "x" + std::to_string(h) + ", wants " + std::to_string(e.width) +
          "x" + std::to_string(e.height);
    return false;
  };
  if (e.kind == "bmp") {
    auto info = ReadBmpInfo(d);
    // The comma operator sets why first and then returns false; the same form is used below.
    if (!info) return why = "not a bitmap", false;
    int bits = folder == "PIC/LO" ? 8 : 24;
    if (info->bits != bits) return why = std::to_string(info->bits) + "-bit, wants " + std::to_string(bits), false;
    // A top-down bitmap has a negative height, so only its size is compared.
    if (info->width != e.width || std::abs(info->height) != e.height)
      return wrongSize(info->width, std::abs(info->height));
    return true;
  }
  if (e.kind == "ico") {
    if (d.size() < 22 || Get16(d, 2) != 1) return why = "not an icon", false;
    // A size byte of 0 stands for 256.
    int w = d[6] ? d[6] : 256, h = d[7] ? d[7] : 256;
    return (w == e.width && h == e.height) || wrongSize(w, h);
  }
  if (e.kind == "wmf") {
    // Get32 gives 0 for a file that is too short, which fails this test as well.
    if (Get32(d, 0) != 0x9AC6CDD7) return why = "not a placeable metafile", false;
    // Right minus left of the bounding box, then bottom minus top, all signed 16-bit values.
    int w = static_cast<int16_t>(Get16(d, 10)) - static_cast<int16_t>(Get16(d, 6));
    int h = static_cast<int16_t>(Get16(d, 12)) - static_cast<int16_t>(Get16(d, 8));
    return (w == e.width && h == e.height) || wrongSize(w, h);
  }
  auto riff = [&](const char* form) {
    return d.size() > 12 && std::equal(d.begin(), d.begin() + 4, "RIFF") &&
           std::equal(d.begin() + 8, d.begin() + 12, form);
  };
  if (e.kind == "wav") return riff("WAVE") && d.size() > 1000 ? true : (why = "not a wave sound", false);
  if (e.kind == "mid")
    return d.size() > 22 && std::equal(d.begin(), d.begin() + 4, "MThd") ? true : (why = "not a MIDI tune", false);
  if (e.kind == "avi") {
    if (!riff("AVI ") || d.size() < 72) return why = "not an AVI film", false;
    int w = static_cast<int>(Get32(d, 64)), h = static_cast<int>(Get32(d, 68));  // avih width, height
    return (w == e.width && h == e.height) || wrongSize(w, h);
  }
  return why = "unknown kind", false;
}

}  // namespace

// Takes one entry per line: kind, name, width and height where needed, then an optional
// transparency word. Fields are split at white space, so a name can't contain a space. Errors stop
// the reading and name the file and line.
std::vector<Entry> ReadManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read manifest " + path);
  std::vector<Entry> out;
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ss(line);
    Entry e;
    // Blank lines and lines holding only a comment end here.
    if (!(ss >> e.kind)) continue;
    std::string t;
    if (!(ss >> e.name) || !kKinds.count(e.kind))
      throw std::runtime_error(path + ":" + std::to_string(no) + ": bad entry");
    // Sounds and tunes have no size. Calendar rules do need one, as their pictures inherit it.
    bool sized = e.kind != "wav" && e.kind != "mid";
    if (sized && !(ss >> e.width >> e.height))
      throw std::runtime_error(path + ":" + std::to_string(no) + ": size missing");
    if (ss >> t) {
      if (t == "index0") e.transparency = Transparency::Index0;
      else if (t == "index255") e.transparency = Transparency::Index255;
      else if (t == "corner") e.transparency = Transparency::Corner;
      else throw std::runtime_error(path + ":" + std::to_string(no) + ": transparency " + t);
    }
    out.push_back(e);
  }
  return out;
}

// Entries that aren't rules keep their order, and new pictures follow at the end.
std::vector<Entry> ExpandCalendar(const std::vector<Entry>& entries, const std::string& calendarPath) {
  std::vector<std::string> lines = TextLines(calendarPath);
  std::vector<Entry> out;
  // Points into the caller's list, not into out, which may move its entries as it grows.
  std::vector<const Entry*> rules;
  for (const Entry& e : entries) (e.kind == "calendar" ? rules.push_back(&e) : out.push_back(e));
  for (const Entry* rule : rules) {
    std::set<std::string> seen;
    for (const std::string& line : lines) {
      std::string title = Field(line, 4);
      if (title.empty()) continue;
      std::string name;
      if (rule->name == "K") {
        // "Weltcup 90" gives "KWeltcup". Titles that share their first seven characters share one
        // picture.
        name = "K" + title.substr(0, 7);
      } else {
        int code = std::atoi(Field(line, 5).c_str());
        // Other rules take only lines whose fifth field has bit 128 set: 130 passes, 64 doesn't.
        if (!(code & 128)) continue;
        name = title;
      }
      // Within one rule the first line with a name wins, whatever its letter case.
      if (!seen.insert(Lower(name)).second) continue;
      // a name the list holds already learns its title; a new one is added
      auto listed = std::find_if(out.begin(), out.end(), [&](const Entry& e) { return Lower(e.name) == Lower(name); });
      Entry* pic = nullptr;
      if (listed != out.end()) {
        pic = &*listed;
      } else {
        // The copy brings the rule's size and transparency; kind and name are then replaced. The
        // pointer is taken after the push, since growing the vector would invalidate an earlier
        // one.
        out.push_back(*rule);
        pic = &out.back();
        pic->kind = "bmp";
        pic->name = name;
      }
      pic->title = title;
      pic->calendarKind = std::atoi(Field(line, 1).c_str());
    }
  }
  return out;
}

std::vector<std::string> FoldersOf(const Entry& e) {
  if (e.kind == "wav" || e.kind == "mid") return {"SND"};
  if (e.kind == "avi") return {"AVI"};
  return {"PIC/LO", "PIC/HI"};
}

// Only the extension is put in capitals; the name keeps its case.
std::string FileNameOf(const Entry& e) {
  std::string ext = e.kind;
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e.name + "." + ext;
}

// Tries the exact name before scanning the folder. Through the error code, a folder that can't be
// opened gives "" instead of an exception.
std::string FindNoCase(const std::string& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::path(dir) / name, ec)) return (fs::path(dir) / name).string();
  std::string want = Lower(name);
  for (const auto& de : fs::directory_iterator(dir, ec))
    if (Lower(de.path().filename().string()) == want) return de.path().string();
  return "";
}

// Returns one line per problem, and an empty list if every file is found and matches. Pictures are
// checked in both folders, so one entry can be reported twice.
std::vector<std::string> CheckGameFolder(const std::string& gameDir, const std::vector<Entry>& entries) {
  std::vector<std::string> problems;
  for (const Entry& e : entries)
    for (const std::string& folder : FoldersOf(e)) {
      std::string rel = folder + "/" + FileNameOf(e);
      std::string path = FindNoCase(gameDir + "/" + folder, FileNameOf(e));
      std::string why;
      if (path.empty()) problems.push_back("missing " + rel);
      else if (!SizeMatches(path, e, folder, why)) problems.push_back("wrong " + rel + ": " + why);
    }
  return problems;
}

}  // namespace art
