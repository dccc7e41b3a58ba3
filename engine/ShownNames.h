#pragma once
// The names and fixed phrases of the game's tables as the player sees them. The tables keep
// their English (saved games, settings and high scores never depend on the language); a name
// the table still holds as it came with the game is shown in the player's language, and a name
// the player typed in the Options is shown exactly as typed.
//
// Contexts in the catalog: "drug", "district", "gun", "stop to" (the phrases after "You stopped
// to"), "high score" (the Alive column's "Yes" and "No"). A drug's price-crash text has none.
#include <string>

class CVTrixDoc;

namespace vtrix {

std::string ShownDrugName(const CVTrixDoc& doc, int drug);
std::string ShownCheapText(const CVTrixDoc& doc, int drug);
std::string ShownDistrictName(const CVTrixDoc& doc, int district);
std::string ShownGunName(const CVTrixDoc& doc, int gun);
std::string ShownStopTo(const CVTrixDoc& doc, int phrase);
// The Alive column of the high-score table: the stored "Yes" or "No" in the player's language.
std::string ShownAlive(const std::string& alive);

}  // namespace vtrix
