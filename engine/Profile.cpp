#include "Profile.h"

#include <charconv>

int MemoryProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const auto it = m_values.find({section, entry});
  if (it == m_values.end()) return fallback;
  // Only a whole number in the 32-bit range, and nothing around it, is a number; any other
  // text reads as missing, as a hand-edited value the store cannot convert does.
  const std::string& text = it->second;
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return fallback;
  return value;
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
