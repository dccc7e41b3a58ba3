#include "Translate.h"

namespace vtrix {

namespace translate_detail {
const Catalog* g_pCatalog = nullptr;
}

void SetCatalog(const Catalog* catalog) { translate_detail::g_pCatalog = catalog; }

const char* TrLookup(const char* context, const char* text) {
  const Catalog* catalog = translate_detail::g_pCatalog;
  const char* found = catalog ? catalog->Find(context, text) : nullptr;
  return found && *found ? found : text;
}

const char* TrLookupPlural(const char* context, const char* one, const char* many,
                           std::uint64_t n) {
  const Catalog* catalog = translate_detail::g_pCatalog;
  const char* found = catalog ? catalog->FindPlural(context, one, many, n) : nullptr;
  if (found && *found) return found;
  return n == 1 ? one : many;
}

std::string FillArgs(std::string_view text, const std::string_view* args, std::size_t count) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t which = static_cast<std::size_t>(text[i + 1] - '1');
      if (which < count) {
        out += args[which];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace vtrix
