/*
 * Builds JSON text by appending each token to one string. Sep writes the comma between siblings:
 * m_first is true right after an opening bracket or a key's colon, so the next item gets no comma,
 * and false after anything else. Nothing checks that opens and closes balance or that keys stand
 * only inside objects; the caller's order of calls alone makes the text valid.
 */
#pragma once
// A small JSON writer for what the page's binding returns as one value (rows, figures,
// questions): the page parses the text.
#include <string>

namespace web {

struct JsonText {
  std::string text;
};

class Json {
 public:
  Json& Open() { Sep(); m_text += '{'; m_first = true; return *this; }
  Json& Close() { m_text += '}'; m_first = false; return *this; }
  Json& OpenList() { Sep(); m_text += '['; m_first = true; return *this; }
  Json& CloseList() { m_text += ']'; m_first = false; return *this; }
  Json& Key(const char* key) { Sep(); Str(key); m_text += ':'; m_first = true; return *this; }
  Json& Value(const std::string& text) { Sep(); Str(text); return *this; }
  Json& Value(const char* text) { return Value(std::string(text)); }
  Json& Value(int n) { Sep(); m_text += std::to_string(n); return *this; }
  Json& Value(bool b) { Sep(); m_text += b ? "true" : "false"; return *this; }
  Json& Null() { Sep(); m_text += "null"; return *this; }
  template <class T>
  Json& Field(const char* key, const T& value) { return Key(key).Value(value); }
  JsonText Done() const { return JsonText{m_text}; }
  static JsonText None() { return JsonText{"null"}; }

 private:
  void Sep() {
    if (!m_first) m_text += ',';
    m_first = false;
  }
  void Str(const std::string& s) {
    m_text += '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        m_text += '\\';
        m_text += static_cast<char>(c);
      } else if (c < 0x20) {
        static const char digits[] = "0123456789abcdef";
        m_text += "\\u00";
        m_text += digits[c >> 4];
        m_text += digits[c & 15];
      } else {
        m_text += static_cast<char>(c);
      }
    }
    m_text += '"';
  }
  std::string m_text;
  bool m_first = true;
};

}  // namespace web
