#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

// A saved-game archive over a byte stream: a writer or a reader, never both. Numbers are
// little-endian; a string is written in the 16-bit tagged form the handheld's framework used
// (FF, FE FF, the length mark, UTF-16LE), and both that form and the untagged 8-bit form are
// read. Nothing throws: a short or malformed stream sets the failure flag, after which every
// read gives 0 or empty and every write is dropped.
class CArchive {
 public:
  explicit CArchive(std::ostream& out);
  explicit CArchive(std::istream& in);

  bool IsStoring() const { return m_out != nullptr; }
  bool Failed() const { return m_failed; }

  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteString(const std::string& utf8);

  std::int32_t ReadInt();
  float ReadFloat();
  std::string ReadString();

  // Longest string a reader accepts, in characters; a longer length mark fails the archive
  // rather than allocating what a damaged file claims.
  static constexpr std::uint32_t kMaxStringChars = 16u * 1024u * 1024u;

 private:
  bool ReadBytes(void* dest, std::size_t count);
  void WriteBytes(const void* src, std::size_t count);

  std::ostream* m_out = nullptr;
  std::istream* m_in = nullptr;
  bool m_failed = false;
};
