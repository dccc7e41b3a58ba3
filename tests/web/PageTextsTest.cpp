// The words the page gets from the engine: the desktop's forms' texts as the generated table
// carries them, and every one of them translated at the moment the page asks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "PageTexts.h"
#include "Translate.h"

namespace {

// A language with a few texts, each under its context ("" for none).
class TestCatalog : public vtrix::Catalog {
 public:
  explicit TestCatalog(std::map<std::pair<std::string, std::string>, std::string> texts) : m_texts(std::move(texts)) {}
  const char* Find(const char* context, const char* text) const override {
    const auto at = m_texts.find({context ? context : "", text});
    return at == m_texts.end() ? nullptr : at->second.c_str();
  }
  const char* FindPlural(const char*, const char*, const char*, std::uint64_t) const override { return nullptr; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> m_texts;
};

// Installs a catalog for one test, and English again after it.
struct Installed {
  explicit Installed(const vtrix::Catalog* catalog) { vtrix::SetCatalog(catalog); }
  ~Installed() { vtrix::SetCatalog(nullptr); }
};

TEST(PageTexts, MnemonicMarksAreDroppedAsTheButtonShowsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Run", "Run"},           {"D&rop", "Drop"},   {"<-- &Sell ", "<-- Sell "}, {"R&&D", "R&D"},
      {"Fuir(&R)", "Fuir"},      {"Cash:", "Cash:"},  {"trailing&", "trailing&"},  {"", ""},
      {"&&&Both", "&Both"},      {"買う(&B) -->", "買う -->"}, {"開く(&O)...", "開く..."},
      {"(&", "(&"},              {"a (&&) b", "a (&) b"},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(web::WithoutMnemonic(given), shown) << given;
}

TEST(PageTexts, AFormCarriesItsTextsWholeByWidgetName) {
  EXPECT_EQ(web::FormTexts("CFixtureForm").text,
            R"({"windowTitle":"Fixture \"quoted\" \\ title","firstTab.title":"First Tab","group":"Group",)"
            R"("twoLines":"One line\u000aAnother – café","twoLines.toolTip":"A tip",)"
            R"("table.accessibleName":"The table","table.columns":["Name","R&D"]})");
  EXPECT_EQ(web::FormTexts("CNoSuchForm").text, "{}");
}

TEST(PageTexts, TheDesktopsFormsReachThePageInTheirOrder) {
  const std::string cops = web::FormTexts("CPageConfigCops").text;
  EXPECT_NE(cops.find(R"("windowTitle":"Cops")"), std::string::npos) << cops;
  EXPECT_NE(cops.find(R"("labelCopDamage":"Cop Damage:")"), std::string::npos) << cops;
  const std::string guns = web::FormTexts("CGunShopDlg").text;
  EXPECT_NE(guns.find(R"("forSaleList.columns":["Name","Price","S","D"])"), std::string::npos) << guns;
  EXPECT_NE(guns.find(R"("sellButton":"<-- Sell ")"), std::string::npos) << guns;
}

// The same English is two entries under two forms' contexts (as the desktop's translations
// have it), and a language installed after the page first asked shows at its next ask.
TEST(PageTexts, EachTextIsTranslatedInItsFormsContextWhenHandedOver) {
  const std::string english = web::FormTexts("CCopChaseDlg").text;
  const TestCatalog french({{{"CCopChaseDlg", "&Run"}, "Fuir(&R)"},
                            {{"CAmountDlg", "&OK"}, "&Valider"},
                            {{"CFixtureForm", "R&&D"}, "R&&D (fr)"},
                            {{"", "The game could not be saved."}, "La partie n'a pas pu être enregistrée."}});
  Installed installed(&french);
  const std::string chase = web::FormTexts("CCopChaseDlg").text;
  EXPECT_NE(chase, english);
  EXPECT_NE(chase.find(R"("runButton":"Fuir")"), std::string::npos) << chase;
  EXPECT_NE(chase.find(R"("stayButton":"Stay")"), std::string::npos) << chase;
  EXPECT_NE(web::FormTexts("CAmountDlg").text.find(R"("okButton":"Valider")"), std::string::npos);
  EXPECT_NE(web::FormTexts("CJetDlg").text.find(R"("okButton":"OK")"), std::string::npos);
  EXPECT_NE(web::FormTexts("CFixtureForm").text.find(R"x(["Name","R&D (fr)"])x"), std::string::npos);

  web::Json j;
  j.Open();
  web::AddPageTexts(j);
  const std::string page = j.Close().Done().text;
  EXPECT_NE(page.find(R"("saveFailed":"La partie n'a pas pu être enregistrée.")"), std::string::npos) << page;
  EXPECT_NE(page.find(R"("saveFull":"The game could not be saved: the browser's storage is full.")"), std::string::npos);
}

}  // namespace
