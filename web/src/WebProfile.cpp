/*
 * Keeps the Profile's values as text items in the page's Module.store, one per section and entry;
 * strings from the store arrive allocated with _malloc and are freed here. Put clears m_bWritesOk
 * when the store reports a change as not kept, TakeWritesOk reports and resets that flag, and
 * Transact runs a change under the page's cross-tab lock.
 */
#include "WebProfile.h"

#include <emscripten.h>

#include <cstdlib>

#include "PreferencesEdit.h"

// Module.store: get(key) gives the text or null; set(key, text) and remove(key) give whether
// the browser kept the change (the store keeps it in memory when not).
EM_JS(char*, vtx_store_get, (const char* key), {
  const value = Module.store.get(UTF8ToString(key));
  if (value === null || value === undefined) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});
EM_JS(int, vtx_store_set, (const char* key, const char* value), {
  return Module.store.set(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
});
EM_JS(int, vtx_store_delete, (const char* key), {
  return Module.store.remove(UTF8ToString(key)) ? 1 : 0;
});

// The lock across the page's tabs, held while a transaction runs.
EM_ASYNC_JS(void, vtx_store_lock, (), {
  if (Module.host.lockScores) await Module.host.lockScores();
});
EM_JS(void, vtx_store_unlock, (), {
  if (Module.host.unlockScores) Module.host.unlockScores();
});

namespace {

// Section "Scores\Top" with entry "1" gives "Vantorix/Scores/Top/1"; only the section's
// backslashes are rewritten.
std::string Key(const std::string& section, const std::string& entry) {
  std::string key = "Vantorix/";
  for (char c : section) key += c == '\\' ? '/' : c;
  return key + "/" + entry;
}

}  // namespace

std::optional<std::string> WebProfile::Get(const std::string& key) const {
  char* value = vtx_store_get(key.c_str());
  // Null means no item, unlike an item holding empty text; the text is copied before the buffer is
  // freed.
  if (!value) return std::nullopt;
  std::string text = value;
  std::free(value);
  return text;
}

void WebProfile::Put(const std::string& key, std::optional<std::string> value) {
  // An absent value removes the item; a refusal clears the flag, and success never sets it back.
  const bool kept = value ? vtx_store_set(key.c_str(), value->c_str()) : vtx_store_delete(key.c_str());
  if (!kept) m_bWritesOk = false;
}

int WebProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const std::optional<std::string> text = Get(Key(section, entry));
  if (!text) return fallback;
  // A missing item and text that ParseWholeNumber rejects both give the fallback.
  return vtrix::ParseWholeNumber(*text).value_or(fallback);
}

std::string WebProfile::ReadString(const std::string& section, const std::string& entry,
                                   const std::string& fallback) {
  return Get(Key(section, entry)).value_or(fallback);
}

void WebProfile::WriteInt(const std::string& section, const std::string& entry, int value) {
  WriteString(section, entry, std::to_string(value));
}

void WebProfile::WriteString(const std::string& section, const std::string& entry,
                             const std::string& value) {
  Put(Key(section, entry), value);
}

void WebProfile::DeleteValue(const std::string& section, const std::string& entry) {
  Put(Key(section, entry), std::nullopt);
}

bool WebProfile::Transact(const std::function<void(Profile&)>& change) {
  // The flag starts true so kept reflects only this change's writes, then is combined with the
  // earlier state; earlier false with every write kept returns true but leaves the flag false for
  // TakeWritesOk.
  const bool earlier = m_bWritesOk;
  m_bWritesOk = true;
  // Waits until this tab holds the page's lock, when the page provides one.
  vtx_store_lock();
  change(*this);
  vtx_store_unlock();
  const bool kept = m_bWritesOk;
  m_bWritesOk = earlier && kept;   // still told by TakeWritesOk
  return kept;
}

bool WebProfile::TakeWritesOk() {
  const bool ok = m_bWritesOk;
  m_bWritesOk = true;
  return ok;
}
