#pragma once
// A language's texts read from a compiled gettext catalog (the .mo file msgfmt makes), for the
// page, which has no gettext of its own. The file comes over the network: every offset and size
// in it is checked, and one that does not hold makes the whole file refused with a reason, so
// the page plays on in English. The plural rule of the catalog's header (Plural-Forms) is read
// by PluralRule, a small evaluator of gettext's C-like expressions that never runs anything else.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Translate.h"

namespace web {

// "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"
// Numbers, n, ( ), ! * / % + - < <= > >= == != && || and ?: with C's precedence and C's unsigned
// arithmetic; a division by zero gives no form (the English is shown for that number).
class PluralRule {
 public:
  // The rule of a Plural-Forms value, or nullptr with the reason in *error.
  static std::unique_ptr<PluralRule> Parse(std::string_view forms, std::string* error);
  // English's rule: two forms, the first for one.
  static std::unique_ptr<PluralRule> English();
  ~PluralRule();

  int Count() const { return m_count; }
  // The form for n, or -1 where the rule gives none (a division by zero, a form past Count()).
  int FormFor(std::uint64_t n) const;

  struct Node;

 private:
  PluralRule() = default;
  // A rule is at most kMaxLength characters, and each node takes at least one of them.
  static constexpr int kMaxLength = 300;
  friend class RuleParser;
  int m_count = 2;
  std::unique_ptr<Node[]> m_nodes;   // the expression's tree, its root last
  int m_size = 0;
};

class MoCatalog final : public vtrix::Catalog {
 public:
  // The catalog in a .mo file's bytes, or nullptr with the reason in *error.
  static std::unique_ptr<MoCatalog> Read(std::string_view bytes, std::string* error);

  const char* Find(const char* context, const char* text) const override;
  const char* FindPlural(const char* context, const char* one, const char* many,
                         std::uint64_t n) const override;

  // The Language field of the header ("pl"), empty when it has none.
  const std::string& Language() const { return m_language; }

 private:
  MoCatalog() = default;
  // The translation of "context\4text" (or "text"): its forms, each ended by a NUL, or an
  // empty view. The file's originals are in order (msgfmt sorts them): a binary search finds
  // one; in a file out of order some are not found, and their English is shown.
  std::string_view Lookup(const char* context, const char* text) const;
  std::uint32_t Word(std::size_t at) const;

  std::string m_bytes;   // the file, which every text found points into
  bool m_swap = false;
  std::uint32_t m_count = 0, m_originals = 0, m_translations = 0;
  std::unique_ptr<PluralRule> m_plural;
  std::string m_language;
};

}  // namespace web
