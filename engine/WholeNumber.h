#pragma once
// The one reader of whole numbers typed by the player: an optional sign and at least one
// decimal digit, within the 32-bit range, with blanks allowed around it. Anything else gives
// nothing.
#include <optional>
#include <string_view>

namespace vtrix {

// Which blanks may stand around the number. The Options sheet's fields take spaces and tabs;
// the amount dialogs take any white space (a newline or a carriage return pasted with the
// number, too).
enum class Blanks { SpaceAndTab, AnyWhiteSpace };

std::optional<int> ParseWholeNumber(std::string_view text, Blanks blanks = Blanks::SpaceAndTab);

}  // namespace vtrix
