// The saved-game reader on any bytes. Saved games are swapped between players, so a file is
// outside input: it is read whole or refused with a message, never a crash, a read outside a
// table, undefined behaviour or a hang.
//
// What is checked beyond the sanitizers:
// - A refused file of the right version leaves the game in progress exactly as it was, and the
//   player is told why. A wrong version starts a new game in the first district, since nothing
//   of such a file can be trusted.
// - An accepted file gives a game that keeps every rule of a game state (FuzzSupport.h).
// - An accepted file writes back to the same bytes it was read from (bytes after the log are
//   not read and not compared). Our writer has one form of the log string: the 16-bit tagged
//   form with the shortest length mark, holding well-formed UTF-16. A file whose log is in any
//   other form the reader takes (the untagged 8-bit form, a longer length mark than needed,
//   UTF-16 with a lone surrogate, which reads as U+FFFD) cannot come back byte for byte; for
//   those the fields must still come back byte for byte, the rewritten file must read back to
//   the same game and log, and writing that again must give the rewritten bytes unchanged.
// - The log of an accepted file is held to the log's bound, keeping the newest part, and no
//   game is ever written larger than the largest file the game opens. A file whose log was cut
//   cannot come back byte for byte either; the same rules as above hold for it.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Archive.h"
#include "CopChase.h"
#include "FuzzSupport.h"
#include "GameLimits.h"
#include "HeadlessHost.h"
#include "RandomRange.h"
#include "VTrixDoc.h"

namespace {

using vtrix_fuzz::Fail;

constexpr std::size_t kFieldsEnd = 276;   // the version and the 68 fields before the log

// The screens, as far as reading a file reaches them: the log, the messages, and the new
// game of a wrong version (whose chase is given up at once, whose offers are declined).
class FileHost : public HeadlessHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::vector<std::string> messages;
};

// Whether the log string starting at bytes[at] is in the one form our writer produces.
bool IsWrittenForm(const std::string& bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return static_cast<unsigned char>(bytes.at(at + k));
  };
  if (bytes.size() < at + 4 || byte(0) != 0xFF || byte(1) != 0xFE || byte(2) != 0xFF) return false;
  std::size_t length = 0;
  std::size_t text = 0;
  if (byte(3) < 0xFF) {
    length = byte(3);
    text = at + 4;
  } else {
    if (bytes.size() < at + 6) return false;
    const unsigned word = byte(4) | (byte(5) << 8);
    if (word < 0xFFFE) {
      if (word < 0xFF) return false;
      length = word;
      text = at + 6;
    } else {
      if (word != 0xFFFF || bytes.size() < at + 10) return false;
      length = byte(6) | (byte(7) << 8) | (byte(8) << 16) | (std::size_t{byte(9)} << 24);
      if (length < 0xFFFE) return false;
      text = at + 10;
    }
  }
  if (bytes.size() < text + 2 * length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned unit = static_cast<unsigned char>(bytes[text + 2 * i]) |
                          (static_cast<unsigned char>(bytes[text + 2 * i + 1]) << 8);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= length) return false;
      const unsigned next = static_cast<unsigned char>(bytes[text + 2 * i + 2]) |
                            (static_cast<unsigned char>(bytes[text + 2 * i + 3]) << 8);
      if (next < 0xDC00 || next > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

std::string Write(CVTrixDoc& doc, const char* what) {
  std::ostringstream out;
  CArchive ar(out);
  if (!doc.SerializeGame(ar)) Fail(std::string(what) + ": an accepted game could not be written");
  return out.str();
}

// Reads bytes into a fresh document; fails unless they are accepted.
vtrix_fuzz::GameState ReadBack(const std::string& bytes, const char* what) {
  FileHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  std::istringstream in(bytes);
  CArchive ar(in);
  if (!doc.SerializeGame(ar))
    Fail(std::string(what) + ": a file we wrote was refused" +
         (host.messages.empty() ? std::string() : ": " + host.messages.back()));
  vtrix_fuzz::CheckInvariants(doc, what);
  return vtrix_fuzz::Snapshot(doc, host.LogText());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // A game in progress, away from the first district, with a log of its own.
  SeedRandom(20240601u);
  FileHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  doc.m_nLocation = 3;
  doc.NewGame();
  host.AppendLog("the game in progress\r\n");
  const vtrix_fuzz::GameState before = vtrix_fuzz::Snapshot(doc, host.LogText());

  std::istringstream in(bytes);
  CArchive ar(in);
  const bool accepted = doc.SerializeGame(ar);

  float version = 0.0f;
  if (size >= 4) std::memcpy(&version, data, 4);
  const bool rightVersion = size >= 4 && version == 1.0f;

  if (!accepted) {
    if (host.messages.empty()) Fail("a file was refused without a word to the player");
    if (rightVersion || size < 4) {
      if (const auto after = vtrix_fuzz::Snapshot(doc, host.LogText()); after != before)
        Fail("a refused file changed the game in progress (" +
             vtrix_fuzz::FirstDifference(before, after) + "): " + host.messages.back());
    } else {
      if (doc.m_nLocation != 0) Fail("a wrong version did not start over in the first district");
      vtrix_fuzz::CheckInvariants(doc, "new game after a wrong version");
    }
    return 0;
  }
  if (!rightVersion) Fail("a file of another version was accepted");
  if (doc.m_bGameOver != 0) Fail("reading a game left m_bGameOver set");
  vtrix_fuzz::CheckInvariants(doc, "accepted file");
  const vtrix_fuzz::GameState loaded = vtrix_fuzz::Snapshot(doc, host.LogText());

  // Only what the reader took is compared: anything after the log is not part of the game.
  const auto consumed = static_cast<std::size_t>(in.tellg());
  if (consumed < kFieldsEnd || consumed > size) Fail("the reader's position is off");
  const std::string taken = bytes.substr(0, consumed);

  // The log as the file holds it, before the bound.
  std::istringstream logIn(bytes.substr(kFieldsEnd));
  CArchive logReader(logIn);
  std::string fileLog = logReader.ReadString();
  if (logReader.Failed()) Fail("the log of an accepted file does not read on its own");
  const bool cut = KeepNewestLog(fileLog);
  if (host.LogText().size() > kMaxLogBytes) Fail("an accepted file's log is over the bound");
  if (host.LogText() != fileLog) Fail("an accepted file's log is not the newest part of the file's");

  const std::string rewritten = Write(doc, "rewrite");
  if (rewritten.size() > kMaxSavedGameBytes) Fail("a game was written larger than the game opens");
  if (rewritten == taken) return 0;
  if (IsWrittenForm(bytes, kFieldsEnd) && !cut)
    Fail("a file in our own form did not write back to the same bytes");
  if (rewritten.compare(0, kFieldsEnd, taken, 0, kFieldsEnd) != 0)
    Fail("the fields of an accepted file did not write back to the same bytes");
  if (const auto back = ReadBack(rewritten, "reading the rewritten file"); back != loaded)
    Fail("the rewritten file reads back to another game or log: " +
         vtrix_fuzz::FirstDifference(loaded, back));

  FileHost againHost;
  CVTrixDoc again;
  again.SetHost(&againHost);
  std::istringstream in2(rewritten);
  CArchive ar2(in2);
  if (!again.SerializeGame(ar2)) Fail("the rewritten file was refused");
  if (Write(again, "second rewrite") != rewritten)
    Fail("writing the rewritten file again changed its bytes");
  return 0;
}
