// A lock file beside a file of the player's, taken without ever waiting inside a system call.
// QtCore only.
//
// The lock is a small regular file made with O_EXCL that names its holder (pid, program,
// machine, as QLockFile writes it, so games of earlier versions sharing the folder respect it
// and are respected) and that its holder keeps flock()ed. What a caller may rely on:
//  - TryLock never blocks: nothing is opened but a regular file, never through a symlink, and
//    never a FIFO or a device; what stands at the path and is not a lock file of this user's
//    (a folder, a FIFO, a link, another user's file) is left alone and reported as NotALock.
//  - A lock whose holder is gone (a game that crashed, on this machine) is taken over; one whose
//    holder still runs, or that another machine wrote less than kStaleMs ago, is not.
//  - Names are in the form of vtrix::DecodeFileName: any bytes.
#pragma once

#include <QString>

namespace vtrix {

class FileLock {
 public:
  enum class State {
    Locked,          // this object holds the lock
    HeldHere,        // a program on this machine holds it
    HeldElsewhere,   // another machine wrote it recently (a home folder shared over a network)
    NotALock,        // what stands at the path is not a lock file of ours; it is left alone
    Failed,          // it cannot be made (permissions, a full disk): see Why()
  };
  // A lock written this long ago by a holder that cannot be asked is taken to be left over.
  static constexpr qint64 kStaleMs = 30000;

  explicit FileLock(QString path);
  ~FileLock();   // unlocks
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State TryLock();
  void Unlock();
  bool Locked() const { return m_fd >= 0; }
  // Who holds it (machine and pid) after HeldHere or HeldElsewhere: a new holder gives a new
  // text.
  const QString& Holder() const { return m_holder; }
  // Why it could not be had, in words.
  const QString& Why() const { return m_why; }
  const QString& Path() const { return m_path; }

 private:
  State Judge(int fd);

  QString m_path;
  int m_fd = -1;
  QString m_holder;
  QString m_why;
};

}  // namespace vtrix
