#pragma once
// A file's bytes as the tests see them, read and written whole with plain QFile (never through
// the game's own safe-file code, which is what some of these tests check).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace vtrix_ui_test {

// The whole file, or nothing when it cannot be read.
inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes` as the whole file; a failure fails the calling test.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace vtrix_ui_test
