// A libFuzzer harness: the reader is chosen at build time (ORNAVEL_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A finding leaves as an exception, which ends the run as a crash with its message.
  ornavel::fuzz::ORNAVEL_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
