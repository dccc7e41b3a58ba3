#pragma once
// What each number preference is when the player has set nothing: the document starts with
// these, the preference table falls back to them, and a visit to the bank copies the two loan
// figures from a document that holds them.
namespace vtrix::defaults {

// The police.
inline constexpr int kEscapeProb = 70;
inline constexpr int kDeputyEscape = 2;
inline constexpr int kHitProb = 65;
inline constexpr int kDeputyHit = 2;
inline constexpr int kCopDamage = 5;
inline constexpr int kCopToughness = 2;
inline constexpr int kDropProb = 30;
inline constexpr int kJailCard = 10;

// The game options.
inline constexpr int kShowMessages = 1;
inline constexpr int kMaxDragDrop = 1;
inline constexpr int kLoanMultiplier = 4;
inline constexpr int kMinLoanAmount = 5500;

}  // namespace vtrix::defaults
