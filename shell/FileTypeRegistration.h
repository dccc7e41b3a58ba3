#pragma once
// Registers the saved-game type with the desktop for the current user, at every start: the
// MIME type for *.vtx and a desktop entry that opens such a file with this program, as it was
// started. Everything goes under the user's XDG data folder; a folder that cannot be written
// is skipped without a word, and the game starts all the same. Each file is written whole as a
// new regular file replacing whatever stood there; a failed write leaves the earlier one.
#include <QString>

namespace vtrix {

inline constexpr const char* kAppId = "org.norvessa.Vantorix";
inline constexpr const char* kSavedGameMimeType = "application/x-vantorix-game";

struct FileTypeRegistration {
  QString dataHome;        // the XDG data folder written to
  bool mimeWritten = false;
  bool desktopWritten = false;
  bool changed = false;    // a file differed from what was there before
};

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString UserDataHome();

// The Exec line for programPath: the path quoted and escaped as desktop entries require, then
// the file as a separate argument (a path with a percent sign is started through `env`, so that
// a launcher finds the program). Empty when the path cannot be written safely (control
// characters), in which case no desktop entry is written.
QString DesktopExecLine(const QString& programPath);

// Writes both files under dataHome; refreshes the desktop's caches when something changed and
// refreshCaches is set (the tools run detached, never through a shell).
FileTypeRegistration RegisterFileTypes(const QString& programPath, const QString& dataHome,
                                       bool refreshCaches = true);

}  // namespace vtrix
