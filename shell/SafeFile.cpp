#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtrix {
namespace {

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString ReasonFor(int err) {
  const QString text = qt_error_string(err);
  return text.isEmpty() ? QCoreApplication::translate("vtrix::SafeFile", "Error %1").arg(err) : text;
}

// A write past the file-size limit would otherwise end the program with a core dump, and a
// half-written file is exactly what these functions exist to prevent. Ignoring the signal turns
// the overflow into an ordinary EFBIG failure of write(). Looked at on every call, as anything
// may have set the default back; a handler someone installed on purpose is left alone.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
}

bool WriteAll(int fd, const char* bytes, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // no progress and no reason: treat as a full disk rather than spin
      errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= n;
  }
  return true;
}

// The target's name as the start of its temporary's, cut so that ".<name>.<13 letters>.tmp"
// fits in the longest name the folder takes (a target named up to that limit saves too). A
// cut never splits a UTF-8 character.
QByteArray TemporaryStem(const QByteArray& folder, const QByteArray& base) {
  long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (longest <= 0 || longest > 255) longest = 255;
  const qsizetype room = static_cast<qsizetype>(longest) - 19;
  if (base.size() <= room) return base;
  qsizetype cut = qMax<qsizetype>(room, 1);
  while (cut > 1 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
  return base.left(cut);
}

// Opens a fresh file beside the target. O_EXCL and O_NOFOLLOW: nothing planted under the
// chosen name is ever written through. 0666 lets the umask decide, as for any new file.
int CreateTemporary(const QByteArray& folder, const QByteArray& base, QByteArray* tmpName) {
  const QByteArray stem = TemporaryStem(folder, base);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = folder + "/." + stem + '.' +
                            QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                            ".tmp";
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      *tmpName = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// The length of the well-formed UTF-8 sequence at bytes[i], or 0 when there is none.
int Utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
  const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;           // no overlong forms
    if (b == 0xED) high = 0x9F;          // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;          // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (int k = 2; k < length; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsEscapedByte(const QString& name, qsizetype i) {
  const char16_t c = name[i].unicode();
  return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

}  // namespace

QString DecodeFileName(const QByteArray& native) {
  if (native.isValidUtf8()) return QFile::decodeName(native);
  QString name;
  qsizetype i = 0;
  while (i < native.size()) {
    const int length = Utf8SequenceAt(native, i);
    if (length == 0) {
      name += QChar(char16_t(0xDC00 + static_cast<unsigned char>(native[i])));
      ++i;
    } else {
      name += QString::fromUtf8(native.constData() + i, length);
      i += length;
    }
  }
  return name;
}

QByteArray EncodeFileName(const QString& name) {
  bool escaped = false;
  for (qsizetype i = 0; i < name.size() && !escaped; ++i) escaped = IsEscapedByte(name, i);
  if (!escaped) return QFile::encodeName(name);
  QByteArray native;
  qsizetype start = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (!IsEscapedByte(name, i)) continue;
    native += name.mid(start, i - start).toUtf8();
    native += static_cast<char>(name[i].unicode() - 0xDC00);
    start = i + 1;
  }
  native += name.mid(start).toUtf8();
  return native;
}

QString FileNameArgument(const QString& parsed, int argc, char* argv[]) {
  if (!parsed.contains(QChar::ReplacementCharacter)) return parsed;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] && QString::fromLocal8Bit(argv[i]) == parsed)
      return DecodeFileName(QByteArray(argv[i]));
  }
  return parsed;
}

bool ReplaceFile(const QString& path, const QByteArray& data, QString* error, int mode) {
  IgnoreFileSizeSignal();
  if (path.isEmpty()) {
    SetError(error, ReasonFor(ENOENT));
    return false;
  }
  // The folder and name of the entry itself: a symlink at `path` is replaced, not followed.
  const QFileInfo info(path);
  const QByteArray folder = EncodeFileName(info.absolutePath());
  const QByteArray base = EncodeFileName(info.fileName());
  const QByteArray target = folder + '/' + base;
  if (base.isEmpty()) {
    SetError(error, ReasonFor(EISDIR));
    return false;
  }

  int keepMode = mode >= 0 ? (mode & 07777) : -1;
  struct stat earlier {};
  if (keepMode < 0 && ::lstat(target.constData(), &earlier) == 0 && S_ISREG(earlier.st_mode))
    keepMode = static_cast<int>(earlier.st_mode & 07777);

  QByteArray tmpName;
  const int fd = CreateTemporary(folder, base, &tmpName);
  if (fd < 0) {
    SetError(error, ReasonFor(errno));
    return false;
  }

  int failure = 0;
  if (keepMode >= 0 && ::fchmod(fd, static_cast<mode_t>(keepMode)) != 0) failure = errno;
  if (!failure && !WriteAll(fd, data.constData(), data.size())) failure = errno;
  if (!failure && ::fsync(fd) != 0) failure = errno;
  // close() can report a write that a network file system only failed at the end.
  if (::close(fd) != 0 && !failure && errno != EINTR) failure = errno;
  if (!failure && ::rename(tmpName.constData(), target.constData()) != 0) failure = errno;
  if (failure) {
    ::unlink(tmpName.constData());
    SetError(error, ReasonFor(failure));
    return false;
  }

  // The new name itself on the disk. Some file systems cannot sync a folder; the file has
  // already replaced the earlier one by now, so that is not a failure of the save.
  const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* data, QString* error) {
  if (data) data->clear();
  const QByteArray name = EncodeFileName(path);
  const auto notOrdinary = [&](const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
      SetError(error, QCoreApplication::translate("vtrix::SafeFile", "It is a folder, not a file."));
    } else {
      SetError(error, QCoreApplication::translate("vtrix::SafeFile", "It is not an ordinary file (it is a device, a pipe or a "
                                     "socket), so it cannot be read."));
    }
    return false;
  };
  const auto tooLarge = [&](qint64 size) {
    SetError(error, QCoreApplication::translate("vtrix::SafeFile", "The file is too large (%1 bytes; at most %2 bytes can be "
                                   "read).")
                        .arg(size)
                        .arg(maxBytes));
    return false;
  };

  // A look before opening, so that no device is even opened; the same check on the open file
  // below closes the race with a file swapped in between.
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    SetError(error, ReasonFor(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) return notOrdinary(st);
  if (st.st_size > maxBytes) return tooLarge(st.st_size);

  int fd;
  do {
    fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(error, ReasonFor(errno));
    return false;
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  if (::fstat(fd, &st) != 0) {
    SetError(error, ReasonFor(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) return notOrdinary(st);
  if (st.st_size > maxBytes) return tooLarge(st.st_size);

  // Read up to one byte past the bound: a file that grew meanwhile is refused, never read on.
  QByteArray bytes(static_cast<qsizetype>(st.st_size < maxBytes ? st.st_size + 1 : maxBytes + 1),
                   Qt::Uninitialized);
  qint64 got = 0;
  while (true) {
    if (got == bytes.size()) {
      if (got > maxBytes) return tooLarge(got);
      bytes.resize(static_cast<qsizetype>(qMin<qint64>(maxBytes + 1, got * 2 + 4096)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, ReasonFor(errno));
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes) return tooLarge(got);
  bytes.truncate(static_cast<qsizetype>(got));
  if (data) *data = bytes;
  return true;
}

}  // namespace vtrix
