#pragma once
// Fuzz targets: one entry per reader of outside bytes. Each is a plain
// function, so the regression replay calls it in the normal build and the
// fuzz build wraps it as a libFuzzer target (entry.cpp).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using TEntry = int (*)(const uint8_t* data, size_t size);

struct TTarget {
  const char* Name;  // also the folder of its regressions and seeds
  TEntry Run;
};

int SaveLoad(const uint8_t* data, size_t size);
int SavePlay(const uint8_t* data, size_t size);
int CupFile(const uint8_t* data, size_t size);
int ResultsFile(const uint8_t* data, size_t size);
int FixtureFile(const uint8_t* data, size_t size);
int Ini(const uint8_t* data, size_t size);
int Calendar(const uint8_t* data, size_t size);
int Players(const uint8_t* data, size_t size);
int EventScript(const uint8_t* data, size_t size);
int EventMessage(const uint8_t* data, size_t size);
int PriceList(const uint8_t* data, size_t size);
int TextList(const uint8_t* data, size_t size);
int FormText(const uint8_t* data, size_t size);
int Bmp(const uint8_t* data, size_t size);
int Ico(const uint8_t* data, size_t size);
int Metafile(const uint8_t* data, size_t size);
int Paths(const uint8_t* data, size_t size);
int InstallList(const uint8_t* data, size_t size);
int Szdd(const uint8_t* data, size_t size);
int AviFilm(const uint8_t* data, size_t size);

// Every target, in the order scripts/fuzz runs them.
const std::vector<TTarget>& Targets();

}  // namespace fuzz
