#pragma once
// Coloured text that stays readable on any theme. The market's blue and red rows keep their
// hues everywhere; where a tone does not stand out enough from the list's background (a dark
// theme, or red on white) a lighter or darker tone of the same hue takes its place.
#include <QColor>

class QPalette;

namespace vtrix::ui {

// The contrast between two colours as the web's accessibility guidelines define it: from 1
// (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast any coloured text of the game keeps against its background.
inline constexpr double kReadableContrast = 4.5;

// colour itself when it reaches kReadableContrast on background; otherwise the tone of the
// same hue nearest to it that does (lighter on a dark background, darker on a light one).
QColor ReadableOn(const QColor& colour, const QColor& background);

// The text of a drug on sale whose price spiked (blue) or crashed (red), on the list
// background of palette.
QColor SpikeTextColour(const QPalette& palette);
QColor CrashTextColour(const QPalette& palette);

}  // namespace vtrix::ui
