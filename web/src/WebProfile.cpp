#include "WebProfile.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "PreferencesEdit.h"

EM_JS(char*, vtx_store_get, (const char* key), {
  let value = null;
  try { value = localStorage.getItem(UTF8ToString(key)); } catch (e) { value = null; }
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});
EM_JS(int, vtx_store_set, (const char* key, const char* value), {
  try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, vtx_store_delete, (const char* key), {
  try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

namespace {

std::string Key(const std::string& section, const std::string& entry) {
  std::string key = "Vantorix/";
  for (char c : section) key += c == '\\' ? '/' : c;
  return key + "/" + entry;
}

std::optional<std::string> Get(const std::string& section, const std::string& entry) {
  char* value = vtx_store_get(Key(section, entry).c_str());
  if (!value) return std::nullopt;
  std::string text = value;
  std::free(value);
  return text;
}

}  // namespace

int WebProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const std::optional<std::string> text = Get(section, entry);
  if (!text) return fallback;
  return vtrix::ParseWholeNumber(*text).value_or(fallback);
}

std::string WebProfile::ReadString(const std::string& section, const std::string& entry,
                                   const std::string& fallback) {
  return Get(section, entry).value_or(fallback);
}

void WebProfile::WriteInt(const std::string& section, const std::string& entry, int value) {
  WriteString(section, entry, std::to_string(value));
}

void WebProfile::WriteString(const std::string& section, const std::string& entry,
                             const std::string& value) {
  if (!vtx_store_set(Key(section, entry).c_str(), value.c_str())) m_bWritesOk = false;
}

void WebProfile::DeleteValue(const std::string& section, const std::string& entry) {
  vtx_store_delete(Key(section, entry).c_str());
}

bool WebProfile::TakeWritesOk() {
  const bool ok = m_bWritesOk;
  m_bWritesOk = true;
  return ok;
}
