#pragma once
// Registers the saved-game type with the desktop for the current user, at every start: the
// MIME type for *.vtx and a desktop entry that opens such a file with this program, as it was
// started. Everything goes under the user's XDG data folder; a folder that cannot be written
// is skipped without a word, and the game starts all the same. Each file is written whole as a
// new regular file replacing whatever stood there; a failed write leaves the earlier one.
//
// An installed game leaves the desktop to its package: when a system-wide entry with the
// game's id names this very program, nothing is written for the user, and the entries an
// earlier start wrote are taken back. The game's own entries carry a mark with a digest of
// their text; an entry without it, or edited since, is the player's and is never touched.
#include <QString>
#include <QStringList>

#include "UserFolders.h"

namespace vtrix {

inline constexpr const char* kAppId = "org.norvessa.Vantorix";
inline constexpr const char* kSavedGameMimeType = "application/x-vantorix-game";
// The key that marks a desktop entry the game wrote; its value is the digest of the lines
// above it.
inline constexpr const char* kRegistrationKey = "X-Vantorix-Registration";

struct FileTypeRegistration {
  QString dataHome;        // the XDG data folder written to
  bool mimeWritten = false;
  bool desktopWritten = false;
  bool changed = false;    // a file differed from what was there before, or was removed
  bool leftToSystem = false;   // a system-wide entry names this program: nothing of the user's
  bool takenBack = false;      // an entry the game wrote earlier was removed
  QString problem;         // why no entry could be written, for standard error; else empty
};

// The Exec line for programPath: the program as a desktop entry requires it (quoted only when
// it holds a reserved character, "%" written "%%", started through `env` when it holds "%",
// so that a launcher finds it), then the file as a separate argument. Empty when no entry can
// start it (a control character, a byte that is not UTF-8, "%" with "="); `why` then says so.
QString DesktopExecLine(const QString& programPath, QString* why = nullptr);

// The program an entry's Exec line starts: its first word unquoted, `env` and its settings
// passed over, "%%" read as "%", a bare name looked up in $PATH. Empty when it names none.
QString ExecProgram(const QString& execValue);

// Writes both files under dataHome, or takes the game's own back when one of systemFolders
// (each holding applications/ and mime/, as $XDG_DATA_DIRS does) has an entry with the game's
// id that starts programPath; refreshes the desktop's caches when something changed and
// refreshCaches is set (the tools run detached, never through a shell).
FileTypeRegistration RegisterFileTypes(const QString& programPath, const QString& dataHome,
                                       bool refreshCaches = true,
                                       const QStringList& systemFolders = {});

}  // namespace vtrix
