/*
 * Looks up translations in the one installed catalog and fills numbered placeholders. TrLookup and
 * TrLookupPlural fall back to the English when there is no catalog, no entry or an empty
 * translation.
 */
#include "Translate.h"

namespace vtrix {

namespace translate_detail {
const Catalog* g_pCatalog = nullptr;
}

void SetCatalog(const Catalog* catalog) { translate_detail::g_pCatalog = catalog; }

const char* TrLookup(const char* context, const char* text) {
  const Catalog* catalog = translate_detail::g_pCatalog;
  const char* found = catalog ? catalog->Find(context, text) : nullptr;
  // An empty translation counts as missing, so the English is shown in its place.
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
  std::size_t size = text.size();
  for (std::size_t i = 0; i < count; ++i) size += args[i].size();
  std::string out;
  out.reserve(size);
  std::size_t from = 0;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    // A '%' at the very end has no digit after it and stays as it is.
    if (at + 1 >= text.size()) break;
    const char digit = text[at + 1];
    if (digit < '1' || digit > '9') continue;
    const std::size_t which = static_cast<std::size_t>(digit - '1');
    // A placeholder with no argument is skipped, so it is copied into the result unchanged with
    // the rest of the text.
    if (which >= count) continue;
    out.append(text, from, at - from);
    out.append(args[which]);
    from = at + 2;
    // Only the template is searched, so an argument's own "%2" is never replaced; "%1 of %2" with
    // "a" and "b" gives "a of b".
    at = from - 1;   // the next search starts just past the placeholder
  }
  out.append(text, from, std::string_view::npos);
  return out;
}

}  // namespace vtrix
