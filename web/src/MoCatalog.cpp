/*
 * Reads a compiled message catalog from its bytes and looks up translations by binary search over
 * its originals. Read copies the bytes and detects their byte order from the magic number. It then
 * checks that both tables and every text lie inside the file and end with a NUL, and reads the
 * header's charset, Language and Plural-Forms. RuleParser turns the Plural-Forms expression into a
 * flat node array owned by PluralRule, and Evaluate walks it for a count n. The result picks which
 * NUL-separated translation FindPlural returns; a catalog with no Plural-Forms uses the English
 * rule.
 */
#include "MoCatalog.h"

#include <cstring>
#include <utility>

namespace web {

// --- the plural rule ---------------------------------------------------------------------

struct PluralRule::Node {
  // kNot uses only a; kBinary uses a and b; kChoice takes a as the condition, b when it is nonzero
  // and c otherwise. Operands are added before the node that uses them, so every index is below
  // its user's and the last node added is the root.
  enum Kind : std::uint8_t { kNumber, kN, kNot, kBinary, kChoice } kind;
  char op = 0;              // kBinary: one of * / % + - < l(<=) > g(>=) = (==) ! (!=) & |
  std::uint64_t value = 0;  // kNumber
  int a = -1, b = -1, c = -1;   // the operands' nodes
};

namespace {

// The deepest nesting a rule may have. Real rules nest three or four deep; the bound keeps a
// hostile header from running the evaluator's recursion off the end of its stack.
constexpr int kMaxDepth = 64;

}  // namespace

// A recursive descent with one method per C precedence level, from Choice (lowest) down to
// Primary. Each returns the index of the node it built, or -1 once Fail has set the reason.
class RuleParser {
 public:
  RuleParser(std::string_view text, PluralRule& rule) : m_text(text), m_rule(rule) {}

  // The root's index, or -1 with m_error set.
  int Whole() {
    // Only whitespace may follow the root: "n != 1 x" parses "n != 1" and then fails on the x.
    const int root = Choice();
    Skip();
    if (root >= 0 && m_at != m_text.size()) return Fail("an unexpected character");
    return root;
  }
  const char* Error() const { return m_error ? m_error : "unreadable"; }

 private:
  using Node = PluralRule::Node;

  // Only the first reason is kept, so callers unwinding after a failure do not overwrite it.
  int Fail(const char* why) {
    if (!m_error) m_error = why;
    return -1;
  }
  void Skip() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
      ++m_at;
  }
  // The token is consumed only on an exact match. Callers try "<=" before "<", so "<=" is never
  // read as "<" followed by a stray "=".
  bool Take(std::string_view token) {
    Skip();
    if (m_text.substr(m_at, token.size()) != token) return false;
    m_at += token.size();
    return true;
  }
  int Add(Node node) {
    // The node array holds kMaxLength nodes, allocated by Parse before the parser starts.
    if (m_rule.m_size >= PluralRule::kMaxLength) return Fail("the rule is too long");
    m_rule.m_nodes[m_rule.m_size] = node;
    return m_rule.m_size++;
  }
  int Binary(char op, int a, int b) {
    // A failed operand already set the reason, so no node is added and -1 passes up.
    if (a < 0 || b < 0) return -1;
    Node node{Node::kBinary};
    node.op = op;
    node.a = a;
    node.b = b;
    return Add(node);
  }

  // cond ? a : b, right to left as in C.
  int Choice() {
    // The outer call counts 1 and each "(" re-enters Choice, so 64 nested parentheses reach depth
    // 65 and fail.
    if (++m_depth > kMaxDepth) return Fail("the rule nests too deeply");
    int cond = Or();
    // Both branches parse a whole Choice, so "a ? b : c ? d : e" groups as "a ? b : (c ? d : e)".
    if (cond >= 0 && Take("?")) {
      const int a = Choice();
      if (a < 0) return -1;
      if (!Take(":")) return Fail("\"?\" without \":\"");
      const int b = Choice();
      if (b < 0) return -1;
      Node node{Node::kChoice};
      node.a = cond;
      node.b = a;
      node.c = b;
      cond = Add(node);
    }
    --m_depth;
    return cond;
  }
  int Or() {
    // Each level loops left to right, so "n % 10 % 3" is built as "(n % 10) % 3".
    int left = And();
    while (left >= 0 && Take("||")) left = Binary('|', left, And());
    return left;
  }
  int And() {
    int left = Equality();
    while (left >= 0 && Take("&&")) left = Binary('&', left, Equality());
    return left;
  }
  int Equality() {
    int left = Relation();
    for (;;) {
      if (left < 0) return -1;
      if (Take("==")) left = Binary('=', left, Relation());
      else if (Take("!=")) left = Binary('!', left, Relation());
      else return left;
    }
  }
  int Relation() {
    int left = Sum();
    for (;;) {
      if (left < 0) return -1;
      if (Take("<=")) left = Binary('l', left, Sum());
      else if (Take(">=")) left = Binary('g', left, Sum());
      else if (Take("<")) left = Binary('<', left, Sum());
      else if (Take(">")) left = Binary('>', left, Sum());
      else return left;
    }
  }
  int Sum() {
    int left = Product();
    for (;;) {
      if (left < 0) return -1;
      if (Take("+")) left = Binary('+', left, Product());
      else if (Take("-")) left = Binary('-', left, Product());
      else return left;
    }
  }
  int Product() {
    int left = Unary();
    for (;;) {
      if (left < 0) return -1;
      if (Take("*")) left = Binary('*', left, Unary());
      else if (Take("/")) left = Binary('/', left, Unary());
      else if (Take("%")) left = Binary('%', left, Unary());
      else return left;
    }
  }
  int Unary() {
    Skip();
    // A "!" that begins "!=" is left for Equality; "!!n" recurses, and each "!" counts toward the
    // depth.
    if (m_at < m_text.size() && m_text[m_at] == '!' && m_text.substr(m_at, 2) != "!=") {
      ++m_at;
      if (++m_depth > kMaxDepth) return Fail("the rule nests too deeply");
      const int operand = Unary();
      --m_depth;
      if (operand < 0) return -1;
      Node node{Node::kNot};
      node.a = operand;
      return Add(node);
    }
    return Primary();
  }
  int Primary() {
    Skip();
    if (m_at >= m_text.size()) return Fail("the rule ends too soon");
    const char c = m_text[m_at];
    // n is the only variable; any other letter fails as an unexpected character.
    if (c == 'n') {
      ++m_at;
      return Add(Node{Node::kN});
    }
    if (c >= '0' && c <= '9') {
      std::uint64_t value = 0;
      while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
        const unsigned digit = static_cast<unsigned>(m_text[m_at] - '0');
        // Rejects a digit that would carry past UINT64_MAX: 18446744073709551615 is read,
        // 18446744073709551616 fails on its last digit.
        if (value > (UINT64_MAX - digit) / 10) return Fail("a number too large");
        value = value * 10 + digit;
        ++m_at;
      }
      Node node{Node::kNumber};
      node.value = value;
      return Add(node);
    }
    if (c == '(') {
      ++m_at;
      // Parentheses add no node of their own; the inner root stands for them.
      const int inner = Choice();
      if (inner < 0) return -1;
      if (!Take(")")) return Fail("\"(\" without \")\"");
      return inner;
    }
    return Fail("an unexpected character");
  }

  std::string_view m_text;
  PluralRule& m_rule;
  std::size_t m_at = 0;
  int m_depth = 0;
  const char* m_error = nullptr;
};

namespace {

// The value of node i for n; false on a division by zero.
bool Evaluate(const PluralRule::Node* nodes, int i, std::uint64_t n, std::uint64_t& out) {
  using Node = PluralRule::Node;
  const Node& node = nodes[i];
  std::uint64_t a = 0, b = 0;
  switch (node.kind) {
    case Node::kNumber: out = node.value; return true;
    case Node::kN: out = n; return true;
    case Node::kNot:
      if (!Evaluate(nodes, node.a, n, a)) return false;
      out = a == 0;
      return true;
    case Node::kChoice:
      if (!Evaluate(nodes, node.a, n, a)) return false;
      // Only the chosen branch is evaluated, so a division by zero in the other branch does not
      // fail.
      return Evaluate(nodes, a ? node.b : node.c, n, out);
    case Node::kBinary:
      if (!Evaluate(nodes, node.a, n, a)) return false;
      // && and || do not look at their right side once the left decides, as in C.
      if (node.op == '&' && !a) return out = 0, true;
      if (node.op == '|' && a) return out = 1, true;
      if (!Evaluate(nodes, node.b, n, b)) return false;
      switch (node.op) {
        case '*': out = a * b; return true;
        case '/': if (!b) return false; out = a / b; return true;
        case '%': if (!b) return false; out = a % b; return true;
        case '+': out = a + b; return true;
        case '-': out = a - b; return true;
        case '<': out = a < b; return true;
        case 'l': out = a <= b; return true;
        case '>': out = a > b; return true;
        case 'g': out = a >= b; return true;
        case '=': out = a == b; return true;
        case '!': out = a != b; return true;
        // The left side already settled the short cases, so the right side's truth is the result:
        // for "n > 1 && n < 3" with n = 5, left is 1, right 0, result 0.
        case '&': case '|': out = b != 0; return true;
        default: return false;
      }
  }
  return false;
}

// The value after "name=" in text, up to the next ";" (or the end).
bool Setting(std::string_view text, std::string_view name, std::string_view& value) {
  for (std::size_t at = 0; at < text.size();) {
    // The text is split at each ";" and leading spaces and tabs are trimmed; a part matches when
    // it starts with name, then optional spaces and "=".
    std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(at, end - at);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    if (part.substr(0, name.size()) == name) {
      std::string_view rest = part.substr(name.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        // The expression runs to the last ";" of the value: it has none of its own.
        value = name == "plural" ? text.substr(static_cast<std::size_t>(rest.data() - text.data())) : rest;
        if (name == "plural") {
          const std::size_t last = value.rfind(';');
          if (last != std::string_view::npos) value = value.substr(0, last);
        }
        return true;
      }
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

PluralRule::~PluralRule() = default;

std::unique_ptr<PluralRule> PluralRule::Parse(std::string_view forms, std::string* error) {
  auto fail = [error](const char* why) -> std::unique_ptr<PluralRule> {
    if (error) (*error = "Plural-Forms: ") += why;
    return nullptr;
  };
  // A header field longer than kMaxLength characters fails before any parsing.
  if (forms.size() > static_cast<std::size_t>(kMaxLength)) return fail("the rule is too long");
  std::string_view count, expression;
  if (!Setting(forms, "nplurals", count)) return fail("no nplurals");
  if (!Setting(forms, "plural", expression)) return fail("no plural");
  while (!count.empty() && count.back() == ' ') count.remove_suffix(1);
  int value = 0;
  for (char c : count) {
    // The check before each multiply keeps value small: "1000" reaches 1000 and fails at the range
    // check, "10000" fails inside the loop, and an empty count leaves 0.
    if (c < '0' || c > '9' || value > 100) return fail("nplurals is not a number from 1 to 100");
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 100) return fail("nplurals is not a number from 1 to 100");
  std::unique_ptr<PluralRule> rule(new PluralRule);
  rule->m_count = value;
  rule->m_nodes.reset(new Node[kMaxLength]);
  RuleParser parser(expression, *rule);
  if (parser.Whole() < 0) return fail(parser.Error());
  return rule;
}

std::unique_ptr<PluralRule> PluralRule::English() {
  return Parse("nplurals=2; plural=n != 1;", nullptr);
}

// The last node is the root. A division by zero or a form at or beyond nplurals gives -1; with the
// English rule, n = 1 gives 0 and n = 0 gives 1.
int PluralRule::FormFor(std::uint64_t n) const {
  std::uint64_t form = 0;
  if (!m_size || !Evaluate(m_nodes.get(), m_size - 1, n, form)) return -1;
  return form < static_cast<std::uint64_t>(m_count) ? static_cast<int>(form) : -1;
}

// --- the catalog ---------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

std::uint32_t Swapped(std::uint32_t v) {
  // Reverses the four bytes: 0x11223344 becomes 0x44332211.
  return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// The header's field (e.g. "Plural-Forms"), without its line's end.
bool HeaderField(std::string_view header, std::string_view name, std::string_view& value) {
  for (std::size_t at = 0; at < header.size();) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(at, end - at);
    // The name must be followed directly by ":", so "Language-Team:" does not match "Language";
    // the first matching line wins.
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
      return true;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

std::uint32_t MoCatalog::Word(std::size_t at) const {
  std::uint32_t v;
  // Reads four bytes at any alignment; callers must keep at + 4 within the bytes.
  std::memcpy(&v, m_bytes.data() + at, 4);
  return m_swap ? Swapped(v) : v;
}

std::unique_ptr<MoCatalog> MoCatalog::Read(std::string_view bytes, std::string* error) {
  auto fail = [error](const char* why) -> std::unique_ptr<MoCatalog> {
    if (error) *error = why;
    return nullptr;
  };
  // Words 0 to 16 hold the magic, revision, count and the two tables' offsets.
  if (bytes.size() < 20) return fail("not a catalog: too short");
  std::unique_ptr<MoCatalog> catalog(new MoCatalog);
  MoCatalog& c = *catalog;
  c.m_bytes.assign(bytes.data(), bytes.size());
  // If the magic does not match in the host's order, every word is read swapped from here on; if
  // neither order matches, the bytes are rejected.
  if (c.Word(0) != kMagic) {
    c.m_swap = true;
    if (c.Word(0) != kMagic) return fail("not a catalog: wrong magic number");
  }
  // The revision word's upper 16 bits must be 0 or 1.
  if ((c.Word(4) >> 16) > 1) return fail("a catalog of an unknown revision");
  c.m_count = c.Word(8);
  c.m_originals = c.Word(12);
  c.m_translations = c.Word(16);
  // Each table entry is 8 bytes, a length then an offset, so a count of 3 needs 24 bytes from each
  // table's start. The sums are 64-bit, so a huge count cannot wrap.
  const std::uint64_t size = bytes.size(), tables = 8ull * c.m_count;
  if (c.m_originals + tables > size || c.m_translations + tables > size)
    return fail("a damaged catalog: its tables run past its end");
  // Every text ends with a NUL inside the file, so that each can be handed out as it stands.
  for (std::uint64_t i = 0; i < 2ull * c.m_count; ++i) {
    // Indexes below m_count walk the originals, the rest the translations. A text of length 5 at
    // offset 100 needs byte 105 to be its NUL, so the file must have at least 106 bytes.
    const std::uint64_t entry = (i < c.m_count ? c.m_originals + 8 * i : c.m_translations + 8 * (i - c.m_count));
    const std::uint64_t length = c.Word(entry), offset = c.Word(entry + 4);
    if (offset + length >= size || c.m_bytes[offset + length] != '\0') return fail("a damaged catalog: a text runs past its end");
  }
  // Only entry 0 is checked for the header, an original of length zero.
  if (c.m_count > 0 && c.Word(c.m_originals) == 0) {   // the header: the translation of ""
    const std::string_view header(c.m_bytes.data() + c.Word(c.m_translations + 4), c.Word(c.m_translations));
    std::string_view value;
    // A charset other than the two spellings of UTF-8 fails the catalog; a header with no charset
    // is accepted.
    if (HeaderField(header, "Content-Type", value) && value.find("charset=") != std::string_view::npos &&
        value.find("charset=UTF-8") == std::string_view::npos && value.find("charset=utf-8") == std::string_view::npos)
      return fail("a catalog not in UTF-8");
    if (HeaderField(header, "Language", value)) c.m_language = std::string(value);
    if (HeaderField(header, "Plural-Forms", value)) {
      std::string why;
      c.m_plural = PluralRule::Parse(value, &why);
      // An unreadable Plural-Forms fails the whole catalog with the parser's reason; it does not
      // fall back to the English rule.
      if (!c.m_plural) {
        if (error) *error = why;
        return nullptr;
      }
    }
  }
  if (!c.m_plural) c.m_plural = PluralRule::English();
  return catalog;
}

std::string_view MoCatalog::Lookup(const char* context, const char* text) const {
  if (!text) return {};
  std::string key;
  if (context) {
    // A context is joined to the text by the byte 4, forming the key that the originals are stored
    // under.
    key = context;
    key += '\4';
  }
  key += text;
  // A plural text's original is "one\0many": it is compared by its first form.
  std::uint32_t low = 0, high = m_count;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    // The search needs the originals in strcmp order; a miss or a null text gives an empty view.
    const int order = std::strcmp(m_bytes.data() + Word(m_originals + 8ull * mid + 4), key.c_str());
    if (order == 0) return std::string_view(m_bytes.data() + Word(m_translations + 8ull * mid + 4), Word(m_translations + 8ull * mid));
    if (order < 0) low = mid + 1;
    else high = mid;
  }
  return {};
}

const char* MoCatalog::Find(const char* context, const char* text) const {
  const std::string_view found = Lookup(context, text);
  // An empty translation counts as not found.
  return found.empty() || found[0] == '\0' ? nullptr : found.data();
}

const char* MoCatalog::FindPlural(const char* context, const char* one, const char*, std::uint64_t n) const {
  std::string_view forms = Lookup(context, one);
  int form = m_plural->FormFor(n);
  if (forms.empty() || form < 0) return nullptr;
  // The forms follow one another, each ended by a NUL (the last by the one after the text).
  std::size_t at = 0;
  // Each step skips past one NUL: in "file\0files", form 1 finds the NUL at 4 and starts at 5,
  // giving "files".
  for (; form > 0; --form) {
    at = forms.find('\0', at);
    if (at == std::string_view::npos) return nullptr;
    ++at;
  }
  // A form past the end or an empty form gives nullptr.
  return at < forms.size() && forms[at] != '\0' ? forms.data() + at : nullptr;
}

}  // namespace web
