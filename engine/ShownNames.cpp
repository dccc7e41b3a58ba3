#include "ShownNames.h"

#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

namespace {

// The table's text in the player's language when it is still the built-in one of its row
// (context may be nullptr), and as it stands otherwise.
std::string Shown(const char* context, const std::string& held, const std::string& builtIn) {
  if (CurrentCatalog() == nullptr || held.empty() || held != builtIn) return held;
  return TrLookup(context, builtIn.c_str());
}

template <typename Table>
bool InTable(const Table& table, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < table.size();
}

}  // namespace

std::string ShownDrugName(const CVTrixDoc& doc, int drug) {
  if (!InTable(doc.m_arrDrugs, drug)) return {};
  return Shown("drug", doc.m_arrDrugs[drug].Name, CVTrixDoc::DefaultDrugs()[drug].Name);
}

std::string ShownCheapText(const CVTrixDoc& doc, int drug) {
  if (!InTable(doc.m_arrDrugs, drug)) return {};
  return Shown(nullptr, doc.m_arrDrugs[drug].CheapStr, CVTrixDoc::DefaultDrugs()[drug].CheapStr);
}

std::string ShownDistrictName(const CVTrixDoc& doc, int district) {
  if (!InTable(doc.m_arrDistricts, district)) return {};
  return Shown("district", doc.m_arrDistricts[district].Name,
               CVTrixDoc::DefaultDistricts()[district].Name);
}

std::string ShownGunName(const CVTrixDoc& doc, int gun) {
  if (!InTable(doc.m_arrGuns, gun)) return {};
  return Shown("gun", doc.m_arrGuns[gun].Name, CVTrixDoc::DefaultGuns()[gun].Name);
}

std::string ShownStopTo(const CVTrixDoc& doc, int phrase) {
  if (!InTable(doc.m_strStopTo, phrase)) return {};
  return Shown("stop to", doc.m_strStopTo[phrase], CVTrixDoc::DefaultStopTo()[phrase]);
}

std::string ShownAlive(const std::string& alive) {
  // TRANSLATORS: the Alive column of the high scores: did the player live to the end?
  if (alive == "Yes") return TrC("high score", "Yes");
  if (alive == "No") return TrC("high score", "No");
  return alive;
}

}  // namespace vtrix
