#pragma once
// The moments of the game that have a sound, and the one table that names their files. The
// engine plays its sounds through GameHost::PlaySound with these paths; the screens play theirs
// (and look the files up) from the same table, so a sound is renamed here and nowhere else.
// A path is relative to the program's folder, with backslashes, as saved sound settings and
// the shipped Sounds folder have always had it.
#include <array>
#include <cstddef>

#include "GameHost.h"

namespace vtrix {

enum class GameSound { Dump, CopChase, JailDoor, CashRegister, Store, Clap, Hospital };

struct GameSoundFile {
  GameSound sound;
  const char* path;
};

// In the order of the enumeration: SoundPath indexes it.
inline constexpr GameSoundFile kGameSoundFiles[] = {
    {GameSound::Dump, "Sounds\\dump.wav"},           // drugs are dropped
    {GameSound::CopChase, "Sounds\\CopChase.wav"},   // a police chase opens
    {GameSound::JailDoor, "Sounds\\jaildoor.wav"},   // the player is taken to jail
    {GameSound::CashRegister, "Sounds\\CashReg.wav"},  // the finances open
    {GameSound::Store, "Sounds\\Store.wav"},         // the gun shop opens
    {GameSound::Clap, "Sounds\\Clap.wav"},           // a new high score asks for a name
    {GameSound::Hospital, "Sounds\\Hospital.wav"},   // the Hospital button is pressed
};
inline constexpr std::size_t kNumGameSounds = std::size(kGameSoundFiles);

consteval bool TableFollowsEnum() {
  for (std::size_t i = 0; i < kNumGameSounds; ++i)
    if (kGameSoundFiles[i].sound != static_cast<GameSound>(i)) return false;
  return true;
}
static_assert(TableFollowsEnum(), "kGameSoundFiles must list the sounds in enum order");

// Every sound, for code that goes through them all.
inline constexpr std::array<GameSound, kNumGameSounds> kGameSounds = [] {
  std::array<GameSound, kNumGameSounds> all{};
  for (std::size_t i = 0; i < kNumGameSounds; ++i) all[i] = kGameSoundFiles[i].sound;
  return all;
}();

// "Sounds\\dump.wav" for GameSound::Dump, and so on.
constexpr const char* SoundPath(GameSound sound) {
  return kGameSoundFiles[static_cast<std::size_t>(sound)].path;
}

// Plays a sound through the screens, when there are any.
inline void PlayGameSound(GameHost* host, GameSound sound) {
  if (host != nullptr) host->PlaySound(SoundPath(sound));
}

}  // namespace vtrix
