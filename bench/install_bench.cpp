// Times the complete installation from the CD folder against its floor, in
// turns in one run:
//   install: the installer's own file work of a complete installation into a
//            new folder (target checks, the folder list, the five file lists,
//            the menu entry into a scratch XDG_DATA_HOME, the settings);
//   floor:   `cp -r` of the installed tree into another new folder, plus the
//            expansion of every compressed file of the CD alone (read in
//            blocks and expanded into memory, the bytes dropped).
//
//   install_bench [--runs N] [--cd DIR] [--scratch DIR]
//
// The scratch folder (default $TMPDIR or /tmp) gets a new folder that is
// removed at the end; the user's own menu folder is never touched. One
// warm-up installation first fills the page cache and gives the tree the
// floor copies. Prints one line per turn and ends with the medians of wall
// and CPU time (user + system, cp's own included), the ratio of the wall
// medians (and the median of each turn's ratio, which a load that comes and
// goes moves less), the phases of the installation and its peak memory (a
// child process, from getrusage).
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "setup/install_files.h"
#include "setup/szdd.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of this process and its waited-for children, in milliseconds.
double cpuMs() {
  auto ms = [](const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  };
  rusage self{}, children{};
  ::getrusage(RUSAGE_SELF, &self);
  ::getrusage(RUSAGE_CHILDREN, &children);
  return ms(self) + ms(children);
}

// The file lists of a complete installation, in the installer's order.
const std::pair<const char*, const char*> kLists[] = {
    {"KAVO.SRC", "KAVO.DST"}, {"BMPLO.DAT", "BMPLO.DAT"}, {"BMPHI.DAT", "BMPHI.DAT"},
    {"SND.DAT", "SND.DAT"},   {"AVI.DAT", "AVI.DAT"},
};

struct TPhases {
  double Folders = 0, Files = 0, Entry = 0, Settings = 0;
};

// What the installer's complete installation does to the disc (the wizard's
// start button, then its OK on the last page), without the window.
bool Install(const std::string& cd, const std::string& typed, const std::string& xdg, TPhases& phases,
             std::string& error) {
  ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  auto t = Clock::now();
  std::string target;
  if (!inst::NormaliseTarget(typed, inst::HomeFolder(), target, error)) return false;
  if (inst::FolderHasEntries(target)) {
    error = target + " holds files already";
    return false;
  }
  if (!inst::PrepareTarget(target, error)) return false;
  if (!inst::MakeTargetDirs(target, cd + "INSTALL.DIR", error)) return false;
  phases.Folders = msSince(t);
  t = Clock::now();
  for (const auto& [src, dst] : kLists) {
    inst::TListCopy copy;
    copy.SourceDir = cd;
    copy.Target = target;
    if (!copy.Run(cd + src, cd + dst, error)) return false;
  }
  phases.Files = msSince(t);
  t = Clock::now();
  std::string entry;
  if (!inst::CreateProgramGroup("Belmosat", target + "/KAVO", "Zalvano", entry, error)) return false;
  phases.Entry = msSince(t);
  t = Clock::now();
  try {
    inst::WriteGameIni(target, inst::TInstallChoices{}, cd);
  } catch (const plat::Error& e) {
    error = e.what();
    return false;
  }
  phases.Settings = msSince(t);
  return true;
}

// Every file the lists name on the CD that is compressed.
std::vector<std::string> CompressedFiles(const std::string& cd) {
  std::vector<std::string> files;
  for (const auto& list : kLists) {
    for (const std::string& line : plat::ReadLines(cd + list.first)) {
      std::string rel;
      if (!inst::RelativeLine(line, rel)) continue;
      std::string path = cd + rel;
      char head[lz::kHeaderSize];
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ssize_t n = ::read(fd, head, sizeof head);
      ::close(fd);
      if (n > 0 && lz::IsCompressed(std::string_view(head, static_cast<size_t>(n)))) files.push_back(path);
    }
  }
  return files;
}

// Expands each file into memory, reading it in 64 KiB blocks; the expanded
// bytes are counted and dropped. The count, or -1.
long long ExpandAll(const std::vector<std::string>& files) {
  long long total = 0;
  for (const std::string& path : files) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    ::fstat(fd, &st);
    char head[lz::kHeaderSize];
    bool ok = ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head);
    std::string why;
    ok = ok && lz::ExpandStream(
                   std::string_view(head, sizeof head), static_cast<uint64_t>(st.st_size),
                   [fd](char* buf, size_t cap) { return static_cast<long>(::read(fd, buf, cap)); },
                   [&total](const char* data, size_t n) {
                     asm volatile("" : : "r"(data) : "memory");  // the bytes are made
                     total += static_cast<long long>(n);
                     return true;
                   },
                   why);
    ::close(fd);
    if (!ok) return -1;
  }
  return total;
}

// Runs `cp -r from to`; true when it succeeded.
bool CopyTree(const std::string& from, const std::string& to) {
  const char* argv[] = {"cp", "-r", from.c_str(), to.c_str(), nullptr};
  pid_t pid;
  if (::posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak resident memory of one installation in a child process of its
// own (this program again), in MiB; -1 when it failed.
double ChildPeakMb(const char* self, const std::string& cd, const std::string& target, const std::string& xdg) {
  const char* argv[] = {self, "--child", cd.c_str(), target.c_str(), xdg.c_str(), nullptr};
  pid_t pid;
  if (::posix_spawn(&pid, self, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int status = 0;
  rusage u{};
  if (::wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return u.ru_maxrss / 1024.0;
}

struct TTurn {
  double Wall = 0, Cpu = 0;
};

int usage() {
  std::fprintf(stderr, "usage: install_bench [--runs N] [--cd DIR] [--scratch DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    TPhases p;
    std::string error;
    if (Install(argv[2], argv[3], argv[4], p, error)) return 0;
    std::fprintf(stderr, "install_bench: %s\n", error.c_str());
    return 1;
  }
  int runs = 9;
  std::string cd = ZAL_CD_DIR, scratchParent;
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/') scratchParent = tmp;
  else scratchParent = "/tmp";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    std::string v = argv[++i];
    if (a == "--runs" && std::atoi(v.c_str()) >= 1) runs = std::atoi(v.c_str());
    else if (a == "--cd") cd = v;
    else if (a == "--scratch") scratchParent = v;
    else return usage();
  }
  if (cd.empty() || cd.back() != '/') cd += '/';
  std::string scratch = scratchParent + "/install_bench-XXXXXX";
  if (!::mkdtemp(scratch.data())) {
    std::perror(scratch.c_str());
    return 1;
  }
  struct TRemove {
    std::string dir;
    ~TRemove() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } remove{scratch};

  std::string error;
  TPhases phases;
  const std::string tree = scratch + "/tree";
  if (!Install(cd, tree, scratch + "/tree-xdg", phases, error)) {
    std::fprintf(stderr, "install_bench: %s\n", error.c_str());
    return 1;
  }
  const std::vector<std::string> packed = CompressedFiles(cd);
  const long long expanded = ExpandAll(packed);
  if (expanded < 0) {
    std::fprintf(stderr, "install_bench: a compressed file of %s does not expand\n", cd.c_str());
    return 1;
  }
  std::printf("cd %s: %zu compressed files, %.1f MB expanded; installed tree %.1f MB\n", cd.c_str(), packed.size(),
              expanded / 1e6, [&] {
                std::uintmax_t bytes = 0;
                for (const auto& e : fs::recursive_directory_iterator(tree))
                  if (e.is_regular_file()) bytes += e.file_size();
                return bytes / 1e6;
              }());

  std::vector<TTurn> installs, floors;
  std::vector<double> ratios, folders, files, entries, settings, cps, expands;
  for (int i = 0; i < runs; ++i) {
    const std::string n = std::to_string(i);
    TTurn in, fl;
    auto timeInstall = [&] {
      const double cpu = cpuMs();
      auto t = Clock::now();
      TPhases p;
      if (!Install(cd, scratch + "/inst-" + n, scratch + "/xdg-" + n, p, error)) return false;
      in.Wall = msSince(t);
      in.Cpu = cpuMs() - cpu;
      folders.push_back(p.Folders);
      files.push_back(p.Files);
      entries.push_back(p.Entry);
      settings.push_back(p.Settings);
      return true;
    };
    auto timeFloor = [&] {
      const double cpu = cpuMs();
      auto t = Clock::now();
      if (!CopyTree(tree, scratch + "/copy-" + n)) {
        error = "cp -r failed";
        return false;
      }
      cps.push_back(msSince(t));
      auto e = Clock::now();
      if (ExpandAll(packed) != expanded) {
        error = "the expansion failed";
        return false;
      }
      expands.push_back(msSince(e));
      fl.Wall = msSince(t);
      fl.Cpu = cpuMs() - cpu;
      return true;
    };
    // The order turns each time, so neither side always runs first.
    bool ok = i % 2 == 0 ? timeInstall() && timeFloor() : timeFloor() && timeInstall();
    if (!ok) {
      std::fprintf(stderr, "install_bench: %s\n", error.c_str());
      return 1;
    }
    std::printf("turn %d install_ms %.1f cpu %.1f floor_ms %.1f cpu %.1f ratio %.2f\n", i + 1, in.Wall, in.Cpu,
                fl.Wall, fl.Cpu, in.Wall / fl.Wall);
    installs.push_back(in);
    floors.push_back(fl);
    ratios.push_back(in.Wall / fl.Wall);
    std::error_code ec;
    for (const char* d : {"/inst-", "/xdg-", "/copy-"}) fs::remove_all(scratch + d + n, ec);
  }
  auto median = [](const std::vector<TTurn>& v, double TTurn::*field) {
    std::vector<double> x;
    for (const TTurn& t : v) x.push_back(t.*field);
    return Median(x);
  };
  const double inWall = median(installs, &TTurn::Wall), flWall = median(floors, &TTurn::Wall);
  std::printf("install: %.1f ms wall, %.1f ms cpu (median of %d)\n", inWall, median(installs, &TTurn::Cpu), runs);
  std::printf("floor:   %.1f ms wall, %.1f ms cpu (cp -r %.1f ms, the expansion into memory %.1f ms)\n", flWall,
              median(floors, &TTurn::Cpu), Median(cps), Median(expands));
  std::printf("ratio:   %.2f x floor (wall medians; per turn median %.2f, from %.2f to %.2f; goal <= 1.2)\n",
              inWall / flWall, Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("phases:  folders %.1f ms, files %.1f ms, menu entry %.1f ms, settings %.1f ms\n", Median(folders),
              Median(files), Median(entries), Median(settings));
  const double peak = ChildPeakMb(argv[0], cd, scratch + "/peak", scratch + "/peak-xdg");
  if (peak < 0) {
    std::fprintf(stderr, "install_bench: the installation in a child process failed\n");
    return 1;
  }
  std::printf("peak:    %.1f MiB resident (one installation in a child process)\n", peak);
  return 0;
}
