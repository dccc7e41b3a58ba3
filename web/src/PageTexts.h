#pragma once
// The words the page shows, handed over in the player's language at the moment the page asks:
// the desktop's forms' own texts (made from its .ui files at build time), and the few texts only
// the page has (its storage, its saved games, its chart).
#include <string>

#include "JsonText.h"

namespace web {

// A form's texts by key (see web/tools/form-texts.py), each translated in the form's class as
// its context and without its mnemonic: {"windowTitle": "Cops", "labelCopDamage": "Cop Damage:",
// "forSaleList.columns": ["Drug", "Price"], ...}. An unknown form gives {}.
JsonText FormTexts(std::string formClass);

// Adds the page's own texts to the object being written, one field each.
void AddPageTexts(Json& j);

// The text as a button or label shows it: "&Run" -> "Run", "&&" -> "&", and a language's
// "(&R)" after the text dropped whole.
std::string WithoutMnemonic(const std::string& text);

}  // namespace web
