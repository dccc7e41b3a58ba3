#include "IniFile.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>

#include <limits>

namespace vtrix {

namespace {

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// ---------------------------------------------------------------------------------------------
// Keys and section names: letters, digits, '_', '-' and '.' stand as they are, '/' becomes a
// backslash, any other character %XX (up to U+00FF) or %UXXXX.

void AppendEscapedKey(const QString& key, QByteArray* out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == '/') {
      *out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.') {
      *out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      *out += '%';
      *out += kHex[c >> 4];
      *out += kHex[c & 0xF];
    } else {
      *out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) *out += kHex[(c >> shift) & 0xF];
    }
  }
}

QString UnescapedKey(QByteArrayView escaped) {
  const QString text = QString::fromUtf8(escaped);
  QString key;
  key.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const char16_t c = text.at(i).unicode();
    if (c == '\\') {
      key += QLatin1Char('/');
      ++i;
      continue;
    }
    // %XX or %UXXXX; a '%' not followed by that stands for itself.
    if (c == '%' && i + 1 < text.size()) {
      const bool wide = text.at(i + 1) == QLatin1Char('U');
      const qsizetype first = i + (wide ? 2 : 1);
      const qsizetype digits = wide ? 4 : 2;
      if (first + digits <= text.size()) {
        char16_t value = 0;
        bool ok = true;
        for (qsizetype d = first; d < first + digits && ok; ++d) {
          const int h = HexValue(text.at(d).unicode());
          ok = h >= 0;
          value = static_cast<char16_t>(value * 16 + h);
        }
        if (ok) {
          key += QChar(value);
          i = first + digits;
          continue;
        }
      }
    }
    key += QChar(c);
    ++i;
  }
  return key;
}

// ---------------------------------------------------------------------------------------------
// Values. Control characters, quotes and backslashes are escaped C-style; a text holding ';', ','
// or '=', or starting or ending with a space, is quoted. Other characters are written as UTF-8,
// except in the @ByteArray, @Variant and @DateTime forms, whose bytes past ASCII are \x escapes.

void AppendEscapedText(const QString& text, QByteArray* out) {
  const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) ||
                      text.startsWith(QLatin1String("@Variant(")) ||
                      text.startsWith(QLatin1String("@DateTime(")));
  const qsizetype start = out->size();
  bool quote = false;
  // After \0 or \x.., a following hex digit would be read as part of the escape.
  bool escapeHexDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == ';' || c == ',' || c == '=') quote = true;
    if (escapeHexDigit && IsHexDigit(c)) {
      *out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeHexDigit = false;
    switch (c) {
      case '\0': *out += "\\0"; escapeHexDigit = true; break;
      case '\a': *out += "\\a"; break;
      case '\b': *out += "\\b"; break;
      case '\f': *out += "\\f"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      case '\t': *out += "\\t"; break;
      case '\v': *out += "\\v"; break;
      case '"':
      case '\\':
        *out += '\\';
        *out += static_cast<char>(c);
        break;
      default:
        // A lone surrogate (only a \x escape in a hand-edited file makes one) has no UTF-8
        // form: written as UTF-8 it would come back as '?'.
        const bool lone = QChar::isSurrogate(c) &&
                          !(QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
        if (c <= 0x1F || (c >= 0x7F && !utf8) || lone) {
          *out += "\\x" + QByteArray::number(c, 16);
          escapeHexDigit = true;
        } else if (c < 0x80) {
          *out += static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
          *out += text.mid(i, 2).toUtf8();
          ++i;
        } else {
          *out += QString(QChar(c)).toUtf8();
        }
    }
  }
  if (quote || (out->size() > start && (out->at(start) == ' ' || out->back() == ' '))) {
    out->insert(start, '"');
    *out += '"';
  }
}

void AppendEscapedValue(const QStringList& value, QByteArray* out) {
  // A list of nothing stands for no value, as QSettings writes it.
  if (value.isEmpty()) *out += "@Invalid()";
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (i > 0) *out += ", ";
    AppendEscapedText(value.at(i), out);
  }
}

// UTF-8 bytes as text, a U+FEFF at their start kept (QString::fromUtf8 drops it, and a value
// may hold one right after an escape or a quote).
QString Utf8Text(QByteArrayView bytes) {
  QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
  return decode(bytes);
}

void ChopBlanks(QString* text, qsizetype keep) {
  qsizetype n = text->size();
  while (n > keep && (text->at(n - 1) == QLatin1Char(' ') || text->at(n - 1) == QLatin1Char('\t'))) --n;
  text->truncate(n);
}

// The text after '=': escapes undone, quotes removed, blanks around an unquoted text dropped,
// and split at each comma outside quotes.
QStringList UnescapedValue(QByteArrayView s) {
  QStringList items;
  QString current;
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;      // the current item had quotes: its blanks stay
  bool chopAtEnd = true;    // a lone backslash or \x at the very end keeps the blanks before it
  qsizetype keep = 0;       // blanks before here are the item's own (escaped or quoted)
  qsizetype i = 0;
  const auto skipBlanks = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  };
  skipBlanks();
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\') {
      if (++i >= s.size()) {
        chopAtEnd = false;
        break;
      }
      const char e = s[i++];
      static const char kSimple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                         {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
      bool simple = false;
      for (const auto& code : kSimple) {
        if (e == code[0]) {
          current += QLatin1Char(code[1]);
          simple = true;
          break;
        }
      }
      if (!simple && e == 'x') {
        if (i >= s.size()) {
          chopAtEnd = false;
          break;
        }
        if (IsHexDigit(static_cast<unsigned char>(s[i]))) {
          char16_t value = 0;
          while (i < s.size() && IsHexDigit(static_cast<unsigned char>(s[i])))
            value = static_cast<char16_t>(value * 16 + HexValue(static_cast<unsigned char>(s[i++])));
          current += QChar(value);
        }
      } else if (!simple && IsOctalDigit(e)) {
        char16_t value = static_cast<char16_t>(e - '0');
        while (i < s.size() && IsOctalDigit(s[i])) value = static_cast<char16_t>(value * 8 + (s[i++] - '0'));
        current += QChar(value);
      } else if (!simple && (e == '\n' || e == '\r')) {
        // An escaped line end continues the value on the next line (\n, \r, \r\n or \n\r).
        if (i < s.size() && (s[i] == '\n' || s[i] == '\r') && s[i] != e) ++i;
      }
      // Any other escaped character is dropped.
      keep = current.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        keep = current.size();
      }
    } else if (c == ',' && !inQuotes) {
      if (!quoted) ChopBlanks(&current, keep);
      isList = true;
      items.append(current);
      current.clear();
      quoted = false;
      ++i;
      skipBlanks();
      keep = 0;
    } else {
      qsizetype j = i + 1;
      while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
      current += Utf8Text(s.sliced(i, j - i));
      i = j;
    }
  }
  if (!quoted && chopAtEnd) ChopBlanks(&current, keep);
  if (!isList) return {current};
  items.append(current);
  return items;
}

// ---------------------------------------------------------------------------------------------
// Lines. A line ends at a line break outside quotes; a backslash escapes the character after it
// (a line break too); a ';' outside quotes ends the line, and a line starting with ';' is a
// comment. `equals` is the first '=' outside quotes, or -1.

struct Line {
  qsizetype start = 0;
  qsizetype length = 0;
  qsizetype equals = -1;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool NextLine(QByteArrayView data, qsizetype* pos, Line* line) {
  qsizetype start = *pos;
  while (start < data.size() && IsSpace(data[start])) ++start;
  qsizetype i = start;
  qsizetype equals = -1;
  bool inQuotes = false;
  while (i < data.size()) {
    const char c = data[i++];
    if (c == '=') {
      if (!inQuotes && equals < 0) equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < data.size()) {
        const char escaped = data[i++];
        if (i < data.size()) {
          const char next = data[i];
          if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
        }
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';') {
      if (i == start + 1) {
        while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < data.size() && IsSpace(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  *pos = i;
  *line = Line{start, i - start, equals};
  return line->length > 0;
}

// A key as the game looks it up: no '/' at either end, none doubled. A file may hold any of
// those ("c\\=1", "\\c=1", "[a]" then "=1"); kept as they stand, they could not be written back
// (a trailing backslash escapes the '=' after it).
QString NormalizedKey(const QString& key) {
  QString out;
  out.reserve(key.size());
  for (const QChar c : key) {
    if (c == QLatin1Char('/') && (out.isEmpty() || out.back() == QLatin1Char('/'))) continue;
    out += c;
  }
  if (out.endsWith(QLatin1Char('/'))) out.chop(1);
  return out;
}

}  // namespace

bool ParseIni(QByteArrayView text, IniValues* values) {
  values->clear();
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  bool clean = true;
  QString prefix;   // the section's groups, each followed by '/'
  qsizetype pos = 0;
  Line line;
  while (NextLine(text, &pos, &line)) {
    const QByteArrayView content = text.sliced(line.start, line.length);
    if (content.startsWith('[')) {
      qsizetype close = content.indexOf(']');
      if (close < 0) {
        clean = false;
        close = content.size();
      }
      const QByteArrayView name = content.sliced(1, close - 1).trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0) {
        prefix.clear();
      } else if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        prefix = QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
      } else {
        prefix = UnescapedKey(name) + QLatin1Char('/');
      }
      continue;
    }
    if (line.equals < 0) {
      clean = false;
      continue;
    }
    const qsizetype equals = line.equals - line.start;
    const QString key = NormalizedKey(prefix + UnescapedKey(content.first(equals).trimmed()));
    values->insert(key, UnescapedValue(content.sliced(equals + 1)));
  }
  return clean;
}

QByteArray FormatIni(const IniValues& values) {
  // Sections by name, then their keys by name: the order QSettings writes.
  QMap<QString, QMap<QString, QStringList>> sections;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : it.key().left(slash);
    sections[section].insert(slash < 0 ? it.key() : it.key().mid(slash + 1), it.value());
  }
  QByteArray out;
  for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
    if (section != sections.cbegin()) out += '\n';
    QByteArray name;
    AppendEscapedKey(section.key(), &name);
    if (name.isEmpty()) name = "General";
    else if (name.compare("general", Qt::CaseInsensitive) == 0) name.prepend('%');
    out += '[' + name + "]\n";
    for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
      AppendEscapedKey(entry.key(), &out);
      out += '=';
      AppendEscapedValue(entry.value(), &out);
      out += '\n';
    }
  }
  return out;
}

namespace {

// The numbers of "@Rect(1 2 3 4)", split at each space; `open` is where '(' stands.
QStringList Arguments(const QString& text, qsizetype open) {
  return text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(' '));
}

}  // namespace

QVariant IniToVariant(const QStringList& value) {
  if (value.size() != 1) {
    QStringList items = value;
    for (QString& item : items) {
      if (item.startsWith(QLatin1String("@@"))) item.remove(0, 1);
    }
    return items;
  }
  const QString& text = value.front();
  if (text.startsWith(QLatin1Char('@')) && text.endsWith(QLatin1Char(')'))) {
    if (text.startsWith(QLatin1String("@String("))) return text.mid(8, text.size() - 9);
    if (text.startsWith(QLatin1String("@ByteArray("))) return text.mid(11, text.size() - 12).toLatin1();
    if (text == QLatin1String("@Invalid()")) return {};
    if (text.startsWith(QLatin1String("@Rect("))) {
      const QStringList n = Arguments(text, 5);
      // A place whose far edge lies past the ends of an int (only a hand-edited file has one)
      // is no place: it reads as its text, as a broken form does.
      // The rectangle is made from its corners: QRect's own width form adds before it takes
      // the one off, and overflows at the very ends.
      const auto far = [](const QString& at, const QString& extent) {
        return qint64{at.toInt()} + extent.toInt() - 1;
      };
      const auto fits = [](qint64 edge) {
        return edge >= std::numeric_limits<int>::min() && edge <= std::numeric_limits<int>::max();
      };
      if (n.size() == 4 && fits(far(n[0], n[2])) && fits(far(n[1], n[3])))
        return QRect(QPoint(n[0].toInt(), n[1].toInt()),
                     QPoint(static_cast<int>(far(n[0], n[2])), static_cast<int>(far(n[1], n[3]))));
    } else if (text.startsWith(QLatin1String("@Size("))) {
      const QStringList n = Arguments(text, 5);
      if (n.size() == 2) return QSize(n[0].toInt(), n[1].toInt());
    } else if (text.startsWith(QLatin1String("@Point("))) {
      const QStringList n = Arguments(text, 6);
      if (n.size() == 2) return QPoint(n[0].toInt(), n[1].toInt());
    }
  }
  if (text.startsWith(QLatin1String("@@"))) return text.mid(1);
  return text;
}

QStringList IniFromVariant(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
      return {QStringLiteral("@Invalid()")};
    case QMetaType::QByteArray:
      return {QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')')};
    case QMetaType::QRect: {
      const QRect r = value.toRect();
      return {QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height())};
    }
    case QMetaType::QSize: {
      const QSize s = value.toSize();
      return {QString::asprintf("@Size(%d %d)", s.width(), s.height())};
    }
    case QMetaType::QPoint: {
      const QPoint p = value.toPoint();
      return {QString::asprintf("@Point(%d %d)", p.x(), p.y())};
    }
    default: {
      QString text = value.toString();
      if (text.contains(QChar::Null)) return {QStringLiteral("@String(") + text + QLatin1Char(')')};
      if (text.startsWith(QLatin1Char('@'))) text.prepend(QLatin1Char('@'));
      return {text};
    }
  }
}

}  // namespace vtrix
