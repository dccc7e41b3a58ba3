#include "TextColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace vtrix::ui {

namespace {

double Channel(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) +
         0.0722 * Channel(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
  if (ContrastRatio(colour, background) >= kReadableContrast) return colour;
  // Away from the background's luminance, one step of lightness at a time; white and black
  // end the walk, and one of them always reaches the contrast (or is the best there is).
  const bool lighten = Luminance(background) < 0.18;
  const QColor hsl = colour.toHsl();
  const float hue = hsl.hslHueF();
  const float saturation = hsl.hslSaturationF();
  float lightness = hsl.lightnessF();
  QColor tone = colour;
  for (int step = 0; step < 256; ++step) {
    lightness = std::clamp(lightness + (lighten ? 1.0f : -1.0f) / 255.0f, 0.0f, 1.0f);
    tone = QColor::fromHslF(hue, saturation, lightness).toRgb();
    if (ContrastRatio(tone, background) >= kReadableContrast) break;
  }
  return tone;
}

QColor SpikeTextColour(const QPalette& palette) {
  return ReadableOn(QColor(0, 0, 255), palette.color(QPalette::Active, QPalette::Base));
}

QColor CrashTextColour(const QPalette& palette) {
  return ReadableOn(QColor(255, 0, 0), palette.color(QPalette::Active, QPalette::Base));
}

}  // namespace vtrix::ui
