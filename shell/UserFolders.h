// Where this user's files and the program's own files are. Every folder comes from the
// environment or the system byte for byte: names are in the form of vtrix::DecodeFileName (a
// byte that is not UTF-8 survives), and only absolute folders count, so nothing is ever looked
// up relative to the folder the game was started in. QtCore only.
#pragma once

#include <QString>
#include <QStringList>

namespace vtrix {

// The folder an environment variable names, or empty when it is unset, empty or relative.
QString FolderFromEnvironment(const char* variable);

// $HOME, else the user's entry in the password database; empty when neither is absolute.
QString HomeFolder();

// The XDG base folders: the variable when it names an absolute folder, else the default
// under the home folder (~/.config, ~/.local/share, ~/.cache).
QString UserConfigHome();
QString UserDataHome();
QString UserCacheHome();

// $XDG_DATA_DIRS (its absolute entries), else /usr/local/share and /usr/share.
QStringList SystemDataFolders();

// The running program's file as the system knows it (/proc/self/exe), and its folder. Empty
// where the system does not say.
QString ProgramFile();
QString ProgramFolder();

// `name` made absolute against the current folder (taken byte for byte), not cleaned up.
QString AbsolutePath(const QString& name);

// Makes `path` and any missing folder above it, each new one with `mode` (less the umask).
// True when a folder stands there at the end.
bool MakeFolders(const QString& path, int mode = 0777);

// What stands at `path` itself, a symlink not followed: false when nothing does.
bool Exists(const QString& path);
bool IsRegularFile(const QString& path);
// The same through symlinks.
bool IsFileOrLinkToFile(const QString& path);

}  // namespace vtrix
