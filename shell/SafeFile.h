// Files the player owns, written all or nothing and read with a bound. QtCore only, so that a
// headless tool can use it too.
#pragma once

#include <QByteArray>
#include <QString>

namespace vtrix {

// Replaces the file at `path` with `data`, all or nothing: the bytes go to a new file in the same
// folder, every write is checked, the file is flushed and fsync'ed, then renamed over `path` (and
// the folder fsync'ed). Whatever stood at `path` (a symlink, a FIFO, a device) is replaced, never
// written through or read. A new file gets the earlier file's permission bits when it was a
// regular file, else 0666 less the umask (pass `mode` to force, e.g. 0600). On failure the earlier
// file is byte-for-byte intact, no temporary file is left behind, and `error` (when given) holds the
// system's reason in words, e.g. "No space left on device" or "File too large". Never raises SIGXFSZ
// trouble: a write past RLIMIT_FSIZE is a failure like any other (the game ignores SIGXFSZ).
bool ReplaceFile(const QString& path, const QByteArray& data, QString* error = nullptr,
                 int mode = -1);

// Reads a whole regular file of at most `maxBytes`. Never blocks on a FIFO (open non-blocking, then
// fstat), refuses anything that is not a regular file after following symlinks (FIFO, device,
// directory, socket), refuses a file larger than maxBytes without reading it, and never reads past
// maxBytes+1 even if the file grows. `error` gets a message fit for the player.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* data,
                     QString* error = nullptr);

// A file name is bytes, and a name that is not valid UTF-8 does not survive Qt's own decoding
// (QFile::decodeName turns such bytes into U+FFFD, which names no file). These two keep every
// name: each byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF and
// back again. Valid UTF-8 gives exactly what QFile::decodeName gives. ReplaceFile and
// ReadRegularFile take names in this form.
QString DecodeFileName(const QByteArray& native);
QByteArray EncodeFileName(const QString& name);

// A file named on the command line: `parsed` as QCommandLineParser gave it, in the form above,
// found again among the program's own arguments when its bytes did not decode cleanly.
QString FileNameArgument(const QString& parsed, int argc, char* argv[]);

}  // namespace vtrix
