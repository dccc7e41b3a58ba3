#pragma once
// How large a game may grow: the message log in memory and in a file, and the whole saved game.
// Every bound is small enough that the longest log opens and shows in a fraction of a second.
#include <cstddef>
#include <string>

// The message log keeps at most this many bytes of UTF-8, the newest. A day of play adds a few
// hundred bytes, so a whole game of the usual length fits many times over; a log pasted into
// a file, or a game played for years, loses its oldest lines first.
inline constexpr std::size_t kMaxLogBytes = 64 * 1024;

// The largest file a save can write: the version and the 68 fields (276 bytes), the string
// tag (3), the longest length mark (7) and the log as UTF-16, which never has more code units
// than the UTF-8 it came from has bytes. Anything larger was not written by this game and is
// refused before it is read.
inline constexpr std::size_t kMaxSavedGameBytes = 276 + 3 + 7 + 2 * kMaxLogBytes;

// Cuts `log` to the newest kMaxLogBytes, starting at the beginning of a line when one begins in
// the part kept, and never inside a UTF-8 character. Returns whether anything was cut.
bool KeepNewestLog(std::string& log);
