#pragma once
// A made-up language for the fit of the screens: each text about 40% longer, its letters
// accented and the whole in brackets, "[Ćàšĥ: ~ŀőŕéṁ]", so that a cut end, a text that never
// went through a translation call and a control pushed out of its window all show. What a
// program fills in stays as it is: %1..%9, %n and %L1, the mnemonic's "&", HTML tags and
// entities. Installed for the engine and for the screens by the test program when
// VTRIX_TEST_LANGUAGE=pseudo.
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <map>
#include <mutex>
#include <string>

#include "Translate.h"

namespace vtrix_ui_test {

// "&amp;", "&#160;": an HTML entity, not a mnemonic's "&".
inline bool IsEntityAt(const QString& text, qsizetype i) {
  if (text[i] != QLatin1Char('&')) return false;
  for (qsizetype k = i + 1; k < text.size() && k <= i + 8; ++k) {
    if (text[k] == QLatin1Char(';')) return k > i + 1;
    if (!text[k].isLetterOrNumber() && text[k] != QLatin1Char('#')) return false;
  }
  return false;
}

inline QString PseudoText(const QString& english) {
  if (english.isEmpty()) return english;
  static const QString plain = QStringLiteral("aceginorsuyzACEGINORSUYZ");
  static const QString accented = QStringLiteral("àćéĝíñóŕšúýžÀĆÉĜÍÑÓŔŠÚÝŽ");
  static const QString filler = QStringLiteral("ŀőŕéṁ ĩƥšũṁ ďőŀőŕ šĩţ àṁéţ ");
  QString out = QStringLiteral("[");
  int letters = 0;
  for (qsizetype i = 0; i < english.size(); ++i) {
    const QChar c = english[i];
    // What a program fills in or reads, copied whole.
    if (c == QLatin1Char('%') && i + 1 < english.size()) {
      qsizetype end = i + 1;
      if (english[end] == QLatin1Char('L')) ++end;
      if (end < english.size() && (english[end].isDigit() || english[end] == QLatin1Char('n'))) {
        out += english.mid(i, end - i + 1);
        i = end;
        continue;
      }
    }
    if (c == QLatin1Char('<') || IsEntityAt(english, i)) {
      const qsizetype end = english.indexOf(c == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char(';'), i);
      if (end > i) {
        out += english.mid(i, end - i + 1);
        i = end;
        continue;
      }
    }
    if (c == QLatin1Char('\n')) {
      // Each line longer by itself: a label's width is its longest line's.
      for (int k = 0; k < (letters * 2 + 4) / 5; ++k) out += filler[k % filler.size()];
      letters = 0;
      out += c;
      continue;
    }
    const qsizetype at = plain.indexOf(c);
    out += at >= 0 ? accented[at] : c;
    if (c.isLetterOrNumber() || c.isSpace() || c.isPunct()) ++letters;
  }
  for (int k = 0; k < (letters * 2 + 4) / 5; ++k) out += filler[k % filler.size()];
  out += QLatin1Char(']');
  return out;
}

// Every text in the made-up language, the engine's and the screens'.
class PseudoLanguage final : public QTranslator, public vtrix::Catalog {
 public:
  QString translate(const char*, const char* sourceText, const char*, int n) const override {
    if (sourceText == nullptr || *sourceText == '\0') return {};
    // Qt's own layout direction asks through here as well: it stays left to right.
    if (std::string_view(sourceText) == "QT_LAYOUT_DIRECTION") return {};
    (void)n;
    return PseudoText(QString::fromUtf8(sourceText));
  }
  bool isEmpty() const override { return false; }

  const char* Find(const char*, const char* text) const override { return Held(text); }
  const char* FindPlural(const char*, const char* one, const char* many,
                         std::uint64_t n) const override {
    return Held(n == 1 ? one : many);
  }

 private:
  const char* Held(const char* english) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto [it, made] = m_held.try_emplace(english);
    if (made) it->second = PseudoText(QString::fromUtf8(english)).toStdString();
    return it->second.c_str();
  }
  mutable std::mutex m_mutex;
  mutable std::map<std::string, std::string> m_held;
};

}  // namespace vtrix_ui_test
