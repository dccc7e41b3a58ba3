// The page's reader of compiled language catalogs (.mo) and of their plural rules: any bytes
// must be read or refused with a reason, never crash, read out of bounds or hang; a catalog read
// answers every lookup with a text inside it, or none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "MoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto rule = web::PluralRule::Parse(bytes, &error)) {
    for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 22ull, 101ull, ~0ull}) {
      const int form = rule->FormFor(n);
      if (form < -1 || form >= rule->Count()) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();   // a refusal says why
  }
  error.clear();
  const auto catalog = web::MoCatalog::Read(bytes, &error);
  if (!catalog) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const char* text : {"", "Jet", "a", "%1 unit"}) {
    for (const char* context : {static_cast<const char*>(nullptr), "Cops"}) {
      if (const char* found = catalog->Find(context, text)) (void)std::strlen(found);
      for (std::uint64_t n : {0ull, 1ull, 3ull, 5ull, 22ull}) {
        if (const char* found = catalog->FindPlural(context, text, text, n)) (void)std::strlen(found);
      }
    }
  }
  return 0;
}
