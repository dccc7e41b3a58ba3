#pragma once
// The page's language: the catalog it fetched for the player's choice, handed to the engine.
#include <string>

#include "Binding.h"
#include "JsonText.h"

namespace web {

// Reads a catalog's bytes and installs it for every later text; no bytes: English. Gives "" when
// the catalog is in use, or why it was refused (the English stays in use then).
std::string UseCatalog(Bytes bytes);

// The page's own texts about languages and help, in the language in use.
JsonText LanguageTexts();

}  // namespace web
