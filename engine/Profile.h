#pragma once
#include <map>
#include <string>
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
};

// An in-memory Profile for tests and headless tools. A number is stored as its decimal text,
// so a string written where a number is read back behaves as a hand-edited settings file does.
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
