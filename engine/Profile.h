#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The per-user settings store. Sections are written with backslashes, so that every part of the
// game names an entry the same way whatever the store underneath: "Preferences\\Drugs\\Drug0",
// "HiScores\\3". Reading never fails: a missing entry,
// or one that cannot be read as the asked kind, gives the fallback.
class Profile {
 public:
  virtual ~Profile() = default;
  virtual int ReadInt(const std::string& section, const std::string& entry, int fallback) = 0;
  virtual std::string ReadString(const std::string& section, const std::string& entry,
                                 const std::string& fallback) = 0;
  virtual void WriteInt(const std::string& section, const std::string& entry, int value) = 0;
  virtual void WriteString(const std::string& section, const std::string& entry,
                           const std::string& value) = 0;
  virtual void DeleteValue(const std::string& section, const std::string& entry) = 0;

  // Reads the store afresh, where another game may have written it since (this run's own
  // changes not yet stored stay on top). A store only this game uses has nothing to do.
  virtual void Refresh() {}
  // Runs `change` as one transaction: it reads the store as it stands (read afresh where
  // others write it too) and its writes land together, under whatever lock the store needs,
  // so that games ending at the same moment never undo each other. False when the writes
  // could not be stored; they then hold for this run only. A store only this game uses just
  // runs it.
  virtual bool Transact(const std::function<void(Profile&)>& change) {
    change(*this);
    return true;
  }
};

// A number as the settings store reads it from the text it holds: blanks around it (any
// Unicode space, tab to carriage return) are ignored, then an optional sign and ASCII digits
// that fit in 32 bits; a NUL character ends the text. Anything else (nothing, a sign alone,
// other characters, a value too large) is not a number, and the reader's fallback stands.
std::optional<int> ReadStoredNumber(std::string_view text);

// An in-memory Profile for tests and headless tools. A number is stored as its decimal text,
// and read back by ReadStoredNumber, so a string written where a number is read behaves as it
// does in a hand-edited settings file.
class MemoryProfile : public Profile {
 public:
  int ReadInt(const std::string& section, const std::string& entry, int fallback) override;
  std::string ReadString(const std::string& section, const std::string& entry,
                         const std::string& fallback) override;
  void WriteInt(const std::string& section, const std::string& entry, int value) override;
  void WriteString(const std::string& section, const std::string& entry,
                   const std::string& value) override;
  void DeleteValue(const std::string& section, const std::string& entry) override;

  bool Has(const std::string& section, const std::string& entry) const;
  std::size_t Size() const { return m_values.size(); }
  void Clear() { m_values.clear(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string> m_values;
};
