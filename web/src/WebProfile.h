#pragma once
// Preferences and high scores in the browser's storage, one item a value, named
// "Vantorix/" + section (backslashes as "/") + "/" + entry, so the page's store holds the
// desktop's sections and entries. Numbers are kept as decimal text and read back as a
// hand-edited desktop settings file is: a value that is not a whole number gives the fallback.
//
// The page's store (Module.store) does the storage: a value the browser refuses to keep (its
// storage full or switched off) stays in the page's memory, so what was written reads back
// for as long as the page is open, and TakeWritesOk tells that it was not kept.
#include <functional>
#include <optional>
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

  // Under the page's lock across its tabs (it waits until this tab holds it). False when a
  // write in it was not kept by the browser.
  bool Transact(const std::function<void(Profile&)>& change) override;

  // False once a write was not kept by the browser since the last call.
  bool TakeWritesOk();

 private:
  std::optional<std::string> Get(const std::string& key) const;
  void Put(const std::string& key, std::optional<std::string> value);

  bool m_bWritesOk = true;
};
