// The archive's byte forms: little-endian numbers, the tagged 16-bit string with its three
// length marks, the untagged 8-bit string, text conversion, and failure on damaged input.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Archive.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Runs `write` against an archive over a string stream, expects no failure, and returns the bytes
// exactly as they landed, so each test compares raw output.
template <typename Write>
Bytes Written(Write write) {
  std::ostringstream out;
  CArchive ar(out);
  write(ar);
  EXPECT_FALSE(ar.Failed());
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

// Wraps a byte vector in an input stream so the same bytes can be read back.
std::istringstream Stream(const Bytes& b) { return std::istringstream(std::string(b.begin(), b.end())); }

// Reads a single string from `b`. When `failed` is given, it receives the archive's failure flag
// after that one read.
std::string ReadOneString(const Bytes& b, bool* failed = nullptr) {
  std::istringstream in = Stream(b);
  CArchive ar(in);
  std::string s = ar.ReadString();
  if (failed) *failed = ar.Failed();
  return s;
}

TEST(ArchiveTest, NumbersAreLittleEndian) {
  const Bytes b = Written([](CArchive& ar) {
    ar.WriteFloat(1.0f);
    ar.WriteInt(-2);
    ar.WriteInt(0x12345678);
  });
  // Each number is four bytes, low byte first: -2 gives FE FF FF FF, and 0x12345678 gives 78 56 34
  // 12.
  EXPECT_EQ(b, (Bytes{0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));

  std::istringstream in = Stream(b);
  CArchive ar(in);
  // An archive built on an input stream is in loading mode.
  EXPECT_FALSE(ar.IsStoring());
  EXPECT_EQ(ar.ReadFloat(), 1.0f);
  EXPECT_EQ(ar.ReadInt(), -2);
  EXPECT_EQ(ar.ReadInt(), 0x12345678);
  EXPECT_FALSE(ar.Failed());
}

// The length is counted in 16-bit characters and its mark changes form at 255 and at 65534.
TEST(ArchiveTest, StringLengthMarksAtEachBoundary) {
  // Each `mark` is the tag FF FE FF followed by a length form. Below 255 the length is one byte.
  // Below 65534 it is 0xFF then two bytes. Beyond that it is 0xFF, then FF FF, then four bytes.
  const struct {
    std::size_t chars;
    Bytes mark;
  } cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.chars) + " characters");
    std::string text(c.chars, 'q');
    // A different last character shows where the final 16-bit unit lands: it must be the last two
    // bytes, 'Z' then 0x00.
    if (c.chars > 0) text.back() = 'Z';
    const Bytes b = Written([&](CArchive& ar) { ar.WriteString(text); });
    // Every character takes two bytes after the mark. For 70000 the mark ends 70 11 01 00, which
    // is 0x00011170 with the low byte first.
    ASSERT_EQ(b.size(), c.mark.size() + 2 * c.chars);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + c.mark.size()), c.mark);
    if (c.chars > 0) {
      EXPECT_EQ((Bytes{b[b.size() - 2], b.back()}), (Bytes{'Z', 0x00}));
    }
    // Starts true, so a read that never sets the flag fails the check.
    bool failed = true;
    EXPECT_EQ(ReadOneString(b, &failed), text);
    EXPECT_FALSE(failed);
  }
}

TEST(ArchiveTest, TextBecomesUtf16WithSurrogatePairs) {
  // "é€🎲": one, one and two 16-bit characters.
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2";
  const Bytes b = Written([&](CArchive& ar) { ar.WriteString(text); });
  // The mark gives a length of 4. é and € are one unit each, and the die becomes the surrogate
  // pair D83C DFB2, each unit stored low byte first.
  EXPECT_EQ(b, (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0xE9, 0x00, 0xAC, 0x20, 0x3C, 0xD8, 0xB2, 0xDF}));
  EXPECT_EQ(ReadOneString(b), text);
}

TEST(ArchiveTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"a stray byte", "a\xFF" "b", "a" + fffd + "b"},
      {"a lone continuation byte", "\x80", fffd},
      {"an overlong form", "\xC0\xAF", fffd + fffd},
      {"an encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"cut short at the end", "ok\xE2\x82", "ok" + fffd + fffd},
      {"cut short by the next character", "\xE2\x82" "A", fffd + fffd + "A"},
      {"a NUL is kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  // The expected outputs show one U+FFFD per byte of a bad or cut-short sequence, not one per
  // sequence. So the four-byte form past U+10FFFF becomes four replacements, while a NUL byte
  // passes through untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes b = Written([&](CArchive& ar) { ar.WriteString(c.in); });
    EXPECT_EQ(ReadOneString(b), c.out);
  }
}

TEST(ArchiveTest, LoneSurrogatesInAFileReadAsReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* what;
    Bytes units;  // UTF-16LE
    std::string out;
  } cases[] = {
      {"a high surrogate before a letter", {0x3C, 0xD8, 'A', 0x00}, fffd + "A"},
      {"a high surrogate at the end", {'A', 0x00, 0x3C, 0xD8}, "A" + fffd},
      {"a low surrogate alone", {0xB2, 0xDF}, fffd},
      {"a pair in the wrong order", {0xB2, 0xDF, 0x3C, 0xD8}, fffd + fffd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a tagged string by hand. The one-byte length counts 16-bit units, so this form holds
    // only while there are fewer than 255 units.
    Bytes b = {0xFF, 0xFE, 0xFF, static_cast<unsigned char>(c.units.size() / 2)};
    b.insert(b.end(), c.units.begin(), c.units.end());
    bool failed = true;
    // Each unpaired surrogate, high or low, reads as one U+FFFD, and the read still succeeds.
    EXPECT_EQ(ReadOneString(b, &failed), c.out);
    EXPECT_FALSE(failed);
  }
}

// Untagged strings are 8-bit Windows-1252 text.
TEST(ArchiveTest, ReadsTheUntaggedEightBitForm) {
  // The untagged form has no FF FE FF tag. It has one length byte, or 0xFF then a two-byte length,
  // and each byte maps through Windows-1252 into UTF-8.
  const struct {
    const char* what;
    Bytes in;
    std::string out;
  } cases[] = {
      {"short", {0x05, 'H', 'e', 'l', 'l', 'o'}, "Hello"},
      {"empty", {0x00}, ""},
      {"Windows-1252 letters", {0x04, 0xE9, 0x80, 0x99, 0x81},
       "\xC3\xA9\xE2\x82\xAC\xE2\x84\xA2\xC2\x81"},  // é € ™ and undefined 81 as U+0081
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadOneString(c.in), c.out);
  }

  // 0xFF announces a two-byte length, and 2C 01 is 300 with the low byte first.
  Bytes longForm = {0xFF, 0x2C, 0x01};  // 300
  longForm.insert(longForm.end(), 300, 'x');
  EXPECT_EQ(ReadOneString(longForm), std::string(300, 'x'));
}

TEST(ArchiveTest, DamagedStringsFail) {
  const struct {
    const char* what;
    Bytes in;
  } cases[] = {
      {"no length mark", {}},
      {"16-bit mark cut short", {0xFF, 0x01}},
      {"tag without a length", {0xFF, 0xFE, 0xFF}},
      {"characters cut short", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}},
      {"claims more than the stream holds", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 'a'}},
      {"claims more than the largest string", {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01}},
      {"64-bit length mark", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}},
      {"tag twice", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts false, so only a real failure passes.
    bool failed = false;
    // Every damaged input reads as an empty string and sets the failure flag, whether the length,
    // the characters or the tag is at fault.
    EXPECT_EQ(ReadOneString(c.in, &failed), "");
    EXPECT_TRUE(failed);
  }
}

TEST(ArchiveTest, AfterAFailureEveryReadGivesNothing) {
  // A length beyond the largest string, then good data that must not be read.
  const Bytes b = {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01, 0x07, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x80, 0x3F, 0x01, 'a'};
  std::istringstream in = Stream(b);
  CArchive ar(in);
  // Past the bad length, the bytes would read as the int 7, the float 1.0 and the string "a". Each
  // read after the failure instead returns zero or empty.
  EXPECT_EQ(ar.ReadString(), "");
  EXPECT_EQ(ar.ReadInt(), 0);
  EXPECT_EQ(ar.ReadFloat(), 0.0f);
  EXPECT_EQ(ar.ReadString(), "");
  EXPECT_TRUE(ar.Failed());
}

TEST(ArchiveTest, ANumberCutShortFails) {
  // Three bytes cannot make a four-byte int.
  const Bytes b = {0x01, 0x02, 0x03};
  std::istringstream in = Stream(b);
  CArchive ar(in);
  EXPECT_EQ(ar.ReadInt(), 0);
  EXPECT_TRUE(ar.Failed());
}

TEST(ArchiveTest, AWriteThatCannotLandFails) {
  std::ostringstream out;
  // badbit makes the stream reject output, so the write cannot land and the archive reports
  // failure.
  out.setstate(std::ios::badbit);
  CArchive ar(out);
  ar.WriteInt(1);
  EXPECT_TRUE(ar.Failed());
}

// The writer refuses what its own reader would refuse, rather than leave an unreadable file.
TEST(ArchiveTest, AStringLongerThanAReaderAcceptsIsNotWritten) {
  std::ostringstream out;
  CArchive ar(out);
  // One character past kMaxStringChars is refused before any byte is written, not even the tag.
  ar.WriteString(std::string(CArchive::kMaxStringChars + 1, 'a'));
  EXPECT_TRUE(ar.Failed());
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
