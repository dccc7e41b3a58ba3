// The page's catalog reader: real catalogs from msgfmt, plural rules of real languages, and
// damaged or hostile files, which must be refused with a reason and never crash or hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "MoCatalog.h"
#include "Translate.h"

namespace {

using web::MoCatalog;
using web::PluralRule;

// A .mo file's bytes, laid out as msgfmt does (little-endian, the originals in order, no hash
// table); sorted=false keeps the order given.
std::string MoBytes(std::vector<std::pair<std::string, std::string>> entries, bool sorted = true) {
  if (sorted) std::sort(entries.begin(), entries.end());
  const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  std::string head, tables, strings;
  auto word = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  std::string origTable, transTable;
  for (const auto& [original, translation] : entries) {
    word(origTable, static_cast<std::uint32_t>(original.size()));
    word(origTable, at);
    strings += original + '\0';
    at += static_cast<std::uint32_t>(original.size() + 1);
  }
  for (const auto& [original, translation] : entries) {
    word(transTable, static_cast<std::uint32_t>(translation.size()));
    word(transTable, at);
    strings += translation + '\0';
    at += static_cast<std::uint32_t>(translation.size() + 1);
  }
  word(head, 0x950412de);
  word(head, 0);
  word(head, n);
  word(head, originals);
  word(head, translations);
  word(head, 0);
  word(head, at);
  return head + origTable + transTable + strings;
}

const std::string kPolishHeader =
    "Language: pl\nContent-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";

std::string Plural(const std::string& one, const std::string& many) { return one + '\0' + many; }
// A plural text's translated forms, as they stand in the file.
std::string Forms(std::initializer_list<std::string> forms) {
  std::string joined;
  for (const std::string& form : forms) joined += (joined.empty() ? "" : std::string(1, '\0')) + form;
  return joined;
}

TEST(PluralRuleTest, RealLanguagesPickTheirForms) {
  struct Case {
    const char* rule;
    std::vector<std::pair<std::uint64_t, int>> forms;   // n -> form
  };
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},   // French, Brazilian Portuguese
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {1000, 0}}},      // Japanese
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {21, 2}, {22, 1}, {24, 1}, {25, 2}, {112, 2}, {122, 1}, {0, 2}}},
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}, {111, 4}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto rule = PluralRule::Parse(c.rule, &error);
    ASSERT_TRUE(rule) << c.rule << ": " << error;
    for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->FormFor(n), form) << c.rule << " n=" << n;
  }
}

TEST(PluralRuleTest, PrecedenceAndArithmeticAreCs) {
  const std::pair<const char*, int> cases[] = {
      {"2 + 3 * 4 - 10", 4},        // * before +, - from the left
      {"(2 + 3) * 4 - 19", 1},
      {"20 / 3 % 4", 2},             // / and % from the left: (20/3)%4
      {"!0 + !!5", 2},
      {"1 || 0 && 0", 1},            // && binds tighter than ||
      {"0 ? 1 : 1 ? 2 : 3", 2},      // ?: groups to the right
      {"3 > 2 == 1", 1},             // > before ==
      {"n - 5 > 0", 1},              // unsigned, as gettext's own: 2-5 wraps to a large number
  };
  for (const auto& [expression, form] : cases) {
    std::string error;
    const auto rule = PluralRule::Parse(std::string("nplurals=5; plural=") + expression + ";", &error);
    ASSERT_TRUE(rule) << expression << ": " << error;
    EXPECT_EQ(rule->FormFor(2), form) << expression;
  }
}

TEST(PluralRuleTest, NoFormWhereTheRuleGivesNone) {
  const auto byZero = PluralRule::Parse("nplurals=2; plural=n % (n - 3);", nullptr);
  ASSERT_TRUE(byZero);
  EXPECT_EQ(byZero->FormFor(3), -1);
  EXPECT_EQ(byZero->FormFor(4), 0);   // 4 % 1
  const auto pastTheEnd = PluralRule::Parse("nplurals=2; plural=n;", nullptr);
  EXPECT_EQ(pastTheEnd->FormFor(1), 1);
  EXPECT_EQ(pastTheEnd->FormFor(7), -1);
  // The right side of && and || is not reached once the left decides.
  const auto shortCut = PluralRule::Parse("nplurals=2; plural=n == 0 || 1 / n == 0;", nullptr);
  EXPECT_EQ(shortCut->FormFor(0), 1);
}

TEST(PluralRuleTest, HostileRulesAreRefused) {
  const std::string deep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
  const std::string nots = "nplurals=2; plural=" + std::string(150, '!') + "n;";
  std::string chain = "nplurals=2; plural=n";
  while (chain.size() < 2000) chain += "+n";
  const std::string cases[] = {
      "", "nplurals=2;", "plural=n;", "nplurals=0; plural=0;", "nplurals=x; plural=0;",
      "nplurals=100000000000; plural=0;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=(n;",
      "nplurals=2; plural=n +;", "nplurals=2; plural=n; alert(1);", "nplurals=2; plural=99999999999999999999999;",
      "nplurals=2; plural=m;", deep, nots, chain + ";",
  };
  for (const std::string& forms : cases) {
    std::string error;
    EXPECT_FALSE(PluralRule::Parse(forms, &error)) << forms.substr(0, 60);
    EXPECT_FALSE(error.empty()) << forms.substr(0, 60);
  }
}

TEST(MoCatalogTest, FindsTextsContextsAndPolishPlurals) {
  const std::string bytes = MoBytes({
      {"", kPolishHeader},
      {"Jet", "Odlot"},
      {std::string("Cops") + '\4' + "Base Hit:", "Trafienie:"},
      {Plural("%1 day in jail", "%1 days in jail"), Forms({"%1 dzień w pace", "%1 dni w pace"})},   // a form short
      {Plural("%1 unit", "%1 units"), Forms({"%1 sztuka", "%1 sztuki", "%1 sztuk"})},
      {"Untranslated", ""},
  });
  std::string error;
  const auto catalog = MoCatalog::Read(bytes, &error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->Language(), "pl");
  vtrix::SetCatalog(catalog.get());
  EXPECT_STREQ(vtrix::Tr("Jet"), "Odlot");
  EXPECT_STREQ(vtrix::TrC("Cops", "Base Hit:"), "Trafienie:");
  EXPECT_STREQ(vtrix::Tr("Base Hit:"), "Base Hit:");         // the context tells them apart
  EXPECT_STREQ(vtrix::Tr("Untranslated"), "Untranslated");   // an empty translation is none
  EXPECT_STREQ(vtrix::Tr("Not in the catalog"), "Not in the catalog");
  const std::pair<long long, const char*> units[] = {
      {1, "%1 sztuka"}, {2, "%1 sztuki"}, {4, "%1 sztuki"}, {5, "%1 sztuk"}, {12, "%1 sztuk"},
      {22, "%1 sztuki"}, {25, "%1 sztuk"}, {0, "%1 sztuk"}, {-3, "%1 sztuki"}};
  for (const auto& [n, form] : units) EXPECT_STREQ(vtrix::TrN("%1 unit", "%1 units", n), form) << n;
  // A text with too few forms for the number: the English, not a missing text.
  EXPECT_STREQ(vtrix::TrN("%1 day in jail", "%1 days in jail", 5), "%1 days in jail");
  vtrix::SetCatalog(nullptr);
}

TEST(MoCatalogTest, WithoutPluralFormsTheEnglishRuleHolds) {
  const auto catalog = MoCatalog::Read(MoBytes({{Plural("a cop", "%1 cops"), Forms({"ein Bulle", "%1 Bullen"})}}), nullptr);
  ASSERT_TRUE(catalog);
  EXPECT_STREQ(catalog->FindPlural(nullptr, "a cop", "%1 cops", 1), "ein Bulle");
  EXPECT_STREQ(catalog->FindPlural(nullptr, "a cop", "%1 cops", 3), "%1 Bullen");
}

TEST(MoCatalogTest, DamagedFilesAreRefusedWithAReason) {
  const std::string good = MoBytes({{"", kPolishHeader}, {"Jet", "Odlot"}});
  auto damaged = [&](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
  };
  const std::string cases[] = {
      "", "abc", std::string(40, '\0'), "<!doctype html><html>Not found</html>",
      good.substr(0, 20), good.substr(0, good.size() - 3),
      damaged(8, 0x40000000),            // more texts than the file holds
      damaged(12, 0xfffffff0),           // a table past the end
      damaged(28 + 8 + 4, 0xfffffff0),   // a text's offset past the end
      damaged(28 + 8, 0xfffffff0),       // a text's length past the end
      damaged(4, 0x00020000),            // a revision this reader does not know
      MoBytes({{"", "Plural-Forms: nplurals=2; plural=n/;\n"}}),
      MoBytes({{"", "Content-Type: text/plain; charset=ISO-8859-2\n"}}),
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(MoCatalog::Read(bytes, &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
  // Every cut of a good file is refused or read, never read past its end (the sanitizer build).
  for (std::size_t size = 0; size <= good.size(); ++size) (void)MoCatalog::Read(good.substr(0, size), nullptr);
}

// A file out of order (not one msgfmt made) is read; a text the search misses shows its English.
TEST(MoCatalogTest, AFileOutOfOrderIsSafe) {
  const auto catalog = MoCatalog::Read(MoBytes({{"b", "B"}, {"a", "A"}, {"c", "C"}}, false), nullptr);
  ASSERT_TRUE(catalog);
  for (const char* text : {"a", "b", "c", "d", ""}) {
    const char* found = catalog->Find(nullptr, text);
    EXPECT_TRUE(!found || (found[0] == text[0] - 32 && found[1] == '\0')) << text;
  }
}

TEST(MoCatalogTest, BigEndianFilesRead) {
  std::string bytes = MoBytes({{"Jet", "Odlot"}});
  for (std::size_t at = 0; at < 28 + 16; at += 4) std::swap(bytes[at], bytes[at + 3]), std::swap(bytes[at + 1], bytes[at + 2]);
  const auto catalog = MoCatalog::Read(bytes, nullptr);
  ASSERT_TRUE(catalog);
  EXPECT_STREQ(catalog->Find(nullptr, "Jet"), "Odlot");
}

#ifdef VTRIX_MSGFMT
// What msgfmt itself makes from a .po file reads the same: contexts, plurals, the header's rule.
TEST(MoCatalogTest, ReadsWhatMsgfmtMakes) {
  const std::string dir = ::testing::TempDir();
  const std::string po = dir + "/vtrix-pl.po", mo = dir + "/vtrix-pl.mo";
  std::ofstream(po) << "msgid \"\"\nmsgstr \"\"\n\"Language: pl\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                       "\"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n\"\n\n"
                       "msgctxt \"Cops\"\nmsgid \"Base Hit:\"\nmsgstr \"Trafienie:\"\n\n"
                       "msgid \"%1 cop\"\nmsgid_plural \"%1 cops\"\nmsgstr[0] \"%1 glina\"\nmsgstr[1] \"%1 gliny\"\nmsgstr[2] \"%1 glin\"\n\n"
                       "#, fuzzy\nmsgid \"Jet\"\nmsgstr \"Odlot\"\n";
  ASSERT_EQ(std::system((std::string(VTRIX_MSGFMT) + " -o " + mo + " " + po).c_str()), 0);
  std::ifstream in(mo, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto catalog = MoCatalog::Read(bytes, &error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_STREQ(catalog->Find("Cops", "Base Hit:"), "Trafienie:");
  EXPECT_EQ(catalog->Find(nullptr, "Jet"), nullptr);   // fuzzy entries stay out of the file
  EXPECT_STREQ(catalog->FindPlural(nullptr, "%1 cop", "%1 cops", 1), "%1 glina");
  EXPECT_STREQ(catalog->FindPlural(nullptr, "%1 cop", "%1 cops", 3), "%1 gliny");
  EXPECT_STREQ(catalog->FindPlural(nullptr, "%1 cop", "%1 cops", 11), "%1 glin");
  std::remove(po.c_str());
  std::remove(mo.c_str());
}
#endif

}  // namespace
