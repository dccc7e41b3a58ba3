#pragma once
// The one path every text the engine shows takes on its way to the player.
//
//   Tr("text")                     a fixed text
//   TrC("context", "text")         the same English with two meanings: the context tells them apart
//   TrN("one", "many", n)          a text with a number in it: the language's own plural rule picks
//   TrNC("context", "one", "many", n)
//   Fill(text, a, b, ...)          puts its arguments in place of %1, %2, ... (a translation may
//                                  move them about; each stands in the text at most nine times)
//
// A front end hands the engine its catalog once, before a game starts; with none (the tools, the
// tests, the simulator) every call gives back the English it was given, byte for byte, and costs
// one load and a compare. xgettext finds these calls by name: keep the English a literal.
#include <cstdint>
#include <string>
#include <string_view>

namespace vtrix {

// A language's texts, supplied by a front end. Each lookup returns the translation, or nullptr
// when the catalog has none (the English is shown then). The returned text lives as long as the
// catalog.
class Catalog {
 public:
  virtual ~Catalog() = default;
  // context is nullptr for a text without one.
  virtual const char* Find(const char* context, const char* text) const = 0;
  // The form for n by the language's own plural rule.
  virtual const char* FindPlural(const char* context, const char* one, const char* many,
                                 std::uint64_t n) const = 0;
};

namespace translate_detail {
extern const Catalog* g_pCatalog;
}

// Installs the catalog every later call reads (nullptr: English). Not to be called while another
// thread is translating; the front ends call it at start, or between games.
void SetCatalog(const Catalog* catalog);
inline const Catalog* CurrentCatalog() { return translate_detail::g_pCatalog; }

const char* TrLookup(const char* context, const char* text);
const char* TrLookupPlural(const char* context, const char* one, const char* many,
                           std::uint64_t n);

inline const char* Tr(const char* text) {
  return translate_detail::g_pCatalog ? TrLookup(nullptr, text) : text;
}
inline const char* TrC(const char* context, const char* text) {
  return translate_detail::g_pCatalog ? TrLookup(context, text) : text;
}
// Negative counts pick the form for their size.
inline const char* TrN(const char* one, const char* many, long long n) {
  const std::uint64_t size = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return translate_detail::g_pCatalog ? TrLookupPlural(nullptr, one, many, size)
                                      : (size == 1 ? one : many);
}
inline const char* TrNC(const char* context, const char* one, const char* many, long long n) {
  const std::uint64_t size = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return translate_detail::g_pCatalog ? TrLookupPlural(context, one, many, size)
                                      : (size == 1 ? one : many);
}

// Marks a text for the catalog where it is defined, without translating it there: a table or a
// constant kept in English, whose reader shows it through Tr / TrC with the same context.
constexpr const char* TrNoop(const char* text) { return text; }
constexpr const char* TrNoopC(const char* /*context*/, const char* text) { return text; }

// Replaces %1..%9 in text with the arguments in order, in one pass: an argument's own "%2" stays
// as it is. A "%" followed by anything else, or by a digit with no argument, stays too.
std::string FillArgs(std::string_view text, const std::string_view* args, std::size_t count);

template <typename... Args>
std::string Fill(std::string_view text, const Args&... args) {
  static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 9, "Fill takes one to nine arguments");
  // The arguments outlive the call: they are read in place, not copied.
  const std::string_view views[] = {std::string_view(args)...};
  return FillArgs(text, views, sizeof...(Args));
}

}  // namespace vtrix
