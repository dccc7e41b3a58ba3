#include "Profile.h"

#include <cstdint>
#include <limits>

namespace {

// The code point that starts text (UTF-8) and its length in bytes; nothing for a byte that
// does not start a well-formed sequence.
struct CodePoint {
  char32_t value;
  std::size_t length;
};
std::optional<CodePoint> DecodeFirst(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return CodePoint{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
    return std::nullopt;
  return CodePoint{value, length};
}

// The blanks the settings store trims from a number: the ASCII controls tab to carriage
// return, and the spaces and line and paragraph separators of Unicode.
bool IsBlank(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view TrimFront(std::string_view text) {
  while (true) {
    const auto first = DecodeFirst(text);
    if (!first || !IsBlank(first->value)) return text;
    text.remove_prefix(first->length);
  }
}

// Blanks at the end, found by decoding forward: a UTF-8 sequence cannot be told apart from
// its continuation bytes backwards without the same care.
std::string_view TrimBack(std::string_view text) {
  std::size_t keep = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto next = DecodeFirst(text.substr(at));
    const std::size_t length = next ? next->length : 1;
    at += length;
    if (!next || !IsBlank(next->value)) keep = at;
  }
  return text.substr(0, keep);
}

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<int> ReadStoredNumber(std::string_view text) {
  text = TrimBack(TrimFront(text));
  // The store converts the number as a C string: a NUL character ends it, and blanks before
  // that NUL are skipped as well.
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Counted in 64 bits, stopping as soon as the value leaves the 32-bit range.
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                      : std::int64_t{std::numeric_limits<int>::max()};
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int MemoryProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const auto it = m_values.find({section, entry});
  if (it == m_values.end()) return fallback;
  return ReadStoredNumber(it->second).value_or(fallback);
}

std::string MemoryProfile::ReadString(const std::string& section, const std::string& entry,
                                      const std::string& fallback) {
  const auto it = m_values.find({section, entry});
  return it == m_values.end() ? fallback : it->second;
}

void MemoryProfile::WriteInt(const std::string& section, const std::string& entry, int value) {
  m_values[{section, entry}] = std::to_string(value);
}

void MemoryProfile::WriteString(const std::string& section, const std::string& entry,
                                const std::string& value) {
  m_values[{section, entry}] = value;
}

void MemoryProfile::DeleteValue(const std::string& section, const std::string& entry) {
  m_values.erase({section, entry});
}

bool MemoryProfile::Has(const std::string& section, const std::string& entry) const {
  return m_values.count({section, entry}) != 0;
}
