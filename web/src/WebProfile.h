#pragma once
// Preferences and high scores in the browser's storage, one item a value, named
// "Vantorix/" + section (backslashes as "/") + "/" + entry, so the page's store holds the
// desktop's sections and entries. Numbers are kept as decimal text and read back as a
// hand-edited desktop settings file is: a value that is not a whole number gives the fallback.
#include <string>

#include "Profile.h"

class WebProfile : public Profile {
 public:
  int ReadInt(const std::string& section, const std::string& entry, int fallback) override;
  std::string ReadString(const std::string& section, const std::string& entry,
                         const std::string& fallback) override;
  void WriteInt(const std::string& section, const std::string& entry, int value) override;
  void WriteString(const std::string& section, const std::string& entry,
                   const std::string& value) override;
  void DeleteValue(const std::string& section, const std::string& entry) override;

  // False once a write was refused (storage full or switched off) since the last call.
  bool TakeWritesOk();

 private:
  bool m_bWritesOk = true;
};
