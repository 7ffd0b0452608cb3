// The libFuzzer entry of one target; ZAL_FUZZ_ENTRY names its function.
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::ZAL_FUZZ_ENTRY(data, size);
}
