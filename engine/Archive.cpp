#include "Archive.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

// Strings cross the archive as 16-bit characters; the engine's own text is UTF-8. The
// conversions below never fail: a byte sequence that is not UTF-8, or a surrogate without
// its partner, becomes U+FFFD, so a damaged file or a damaged log can never stop a save or a
// load half-way.
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The one UTF-8 sequence starting at text[i], or U+FFFD for the lead byte alone when it does
// not start a complete, shortest-form sequence of a Unicode scalar value.
char32_t DecodeUtf8(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int more = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
    least = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + more >= text.size()) {  // cut short by the end of the text
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= more; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += more + 1;
  return cp;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeUtf8(text, i);
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// Bytes 0x80..0x9F of Windows-1252, the code page of the 8-bit strings the desktop builds of
// the framework wrote; the five bytes it leaves undefined keep their Latin-1 control value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(const std::vector<unsigned char>& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    AppendUtf8(out, (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char32_t{b});
  }
  return out;
}

// Read a damaged file's claimed length piece by piece, so that a length the stream cannot
// back up fails after reading what is there instead of reserving it all up front.
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

CArchive::CArchive(std::ostream& out) : m_out(&out) {}
CArchive::CArchive(std::istream& in) : m_in(&in) {}

void CArchive::WriteBytes(const void* src, std::size_t count) {
  if (m_failed || m_out == nullptr) {
    m_failed = true;
    return;
  }
  m_out->write(static_cast<const char*>(src), static_cast<std::streamsize>(count));
  if (!*m_out) m_failed = true;
}

bool CArchive::ReadBytes(void* dest, std::size_t count) {
  if (m_failed || m_in == nullptr) {
    m_failed = true;
    return false;
  }
  m_in->read(static_cast<char*>(dest), static_cast<std::streamsize>(count));
  if (static_cast<std::size_t>(m_in->gcount()) != count) {
    m_failed = true;
    return false;
  }
  return true;
}

void CArchive::WriteInt(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 24)};
  WriteBytes(bytes, 4);
}

void CArchive::WriteFloat(float value) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  WriteInt(static_cast<std::int32_t>(bits));
}

std::int32_t CArchive::ReadInt() {
  unsigned char bytes[4] = {};
  if (!ReadBytes(bytes, 4)) return 0;
  const std::uint32_t v = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                          (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
  return static_cast<std::int32_t>(v);
}

float CArchive::ReadFloat() {
  const auto bits = static_cast<std::uint32_t>(ReadInt());
  if (m_failed) return 0.0f;
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void CArchive::WriteString(const std::string& utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  const std::size_t n = text.size();
  // A log the reader would refuse is not written at all: the save reports failure rather
  // than leaving a file that cannot be opened again.
  if (n > kMaxStringChars) {
    m_failed = true;
    return;
  }
  const unsigned char tag[3] = {0xFF, 0xFE, 0xFF};
  WriteBytes(tag, 3);
  if (n < 0xFF) {
    const unsigned char b = static_cast<unsigned char>(n);
    WriteBytes(&b, 1);
  } else if (n < 0xFFFE) {
    const unsigned char mark[3] = {0xFF, static_cast<unsigned char>(n),
                                   static_cast<unsigned char>(n >> 8)};
    WriteBytes(mark, 3);
  } else {
    const unsigned char mark[3] = {0xFF, 0xFF, 0xFF};
    WriteBytes(mark, 3);
    WriteInt(static_cast<std::int32_t>(n));
  }
  std::vector<unsigned char> bytes(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[2 * i] = static_cast<unsigned char>(text[i]);
    bytes[2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
  }
  if (!bytes.empty()) WriteBytes(bytes.data(), bytes.size());
}

std::string CArchive::ReadString() {
  // The length mark: a byte below FF; else a 16-bit word below FFFE; else (word FFFF) a
  // 32-bit length. The word FFFE is not a length but the tag of 16-bit characters, after
  // which the mark follows again; it may appear once.
  bool wide = false;
  std::uint32_t length = 0;
  for (;;) {
    unsigned char b = 0;
    if (!ReadBytes(&b, 1)) return {};
    if (b < 0xFF) {
      length = b;
      break;
    }
    unsigned char w[2] = {};
    if (!ReadBytes(w, 2)) return {};
    const unsigned word = w[0] | (unsigned{w[1]} << 8);
    if (word == 0xFFFE) {
      if (wide) {
        m_failed = true;
        return {};
      }
      wide = true;
      continue;
    }
    if (word < 0xFFFE) {
      length = word;
      break;
    }
    length = static_cast<std::uint32_t>(ReadInt());
    if (m_failed) return {};
    break;
  }
  if (length > kMaxStringChars) {
    m_failed = true;
    return {};
  }

  const std::size_t byteCount = wide ? std::size_t{length} * 2 : std::size_t{length};
  std::vector<unsigned char> bytes;
  while (bytes.size() < byteCount) {
    const std::size_t start = bytes.size();
    const std::size_t piece = std::min(kReadChunk, byteCount - start);
    bytes.resize(start + piece);
    if (!ReadBytes(bytes.data() + start, piece)) return {};
  }
  if (!wide) return Cp1252ToUtf8(bytes);

  std::u16string text(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (unsigned{bytes[2 * i + 1]} << 8));
  }
  return Utf16ToUtf8(text);
}
