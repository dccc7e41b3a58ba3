// The settings file's reader and writer on any bytes. The settings file is the player's to edit
// by hand (and other programs' to damage), so its text is outside input: it is read, in part if
// need be, never with a crash, a read outside the text, undefined behaviour or a hang.
//
// What is checked beyond the sanitizers, on two kinds of values:
// - The values read from the input: whatever the reader made of the bytes, the writer writes in
//   a form the reader takes cleanly, reads back to the same values, and writing those again
//   gives the same bytes.
// - Values as the game stores them, made from the input: keys of one to four groups of any
//   text, values of any text, number, true/false, place, size or point (the game stores no
//   lists; a list from a hand-edited file is among the values read, above). The written file
//   reads back cleanly, every value comes back as the game gave it, and writing again gives the
//   same bytes.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "IniFile.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** broken rule: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string Shown(const QString& text) {
  std::string shown;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F) shown += static_cast<char>(u);
    else shown += "<" + QString::number(u, 16).toStdString() + ">";
  }
  return shown;
}

std::string Shown(const QStringList& value) {
  std::string shown = "{";
  for (const QString& item : value) shown += "\"" + Shown(item) + "\" ";
  return shown + "}";
}

// The first entry in which two sets of values differ, for the report.
std::string FirstDifference(const vtrix::IniValues& a, const vtrix::IniValues& b) {
  for (auto it = a.cbegin(); it != a.cend(); ++it) {
    if (!b.contains(it.key())) return "key \"" + Shown(it.key()) + "\" is lost";
    if (b.value(it.key()) != it.value())
      return "key \"" + Shown(it.key()) + "\": " + Shown(it.value()) + " / " +
             Shown(b.value(it.key()));
  }
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    if (!a.contains(it.key())) return "key \"" + Shown(it.key()) + "\" is new";
  return "none";
}

// Writes `values`, reads them back and writes again.
void CheckRoundTrip(const vtrix::IniValues& values, const char* what) {
  const QByteArray written = vtrix::FormatIni(values);
  vtrix::IniValues back;
  if (!vtrix::ParseIni(written, &back)) Fail(std::string(what) + ": what we wrote does not read cleanly");
  if (back != values)
    Fail(std::string(what) + ": what we wrote reads back to other values: " +
         FirstDifference(values, back));
  if (vtrix::FormatIni(back) != written)
    Fail(std::string(what) + ": writing the values read back changed the bytes");
}

// The input's bytes as a stream of choices; past the end every read gives 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool Empty() const { return m_at >= m_size; }
  std::uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }
  int Int() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= std::uint32_t{Byte()} << (8 * k);
    return static_cast<int>(v);
  }
  // A text of up to 31 bytes, as UTF-8: what a player may type as a name, or a broken file gives.
  QString Text() {
    const std::size_t length = Byte() % 32;
    QByteArray text;
    for (std::size_t k = 0; k < length && !Empty(); ++k) text += static_cast<char>(Byte());
    return QString::fromUtf8(text);
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

QVariant MakeValue(Bytes& in) {
  switch (in.Byte() % 6) {
    case 0: return in.Int();
    case 1: return in.Byte() % 2 == 0;
    case 2: {
      // A window's place: the numbers of a screen, well away from the ends of an int.
      const auto n = [&] { return static_cast<int>(static_cast<std::int16_t>(in.Int())); };
      return QRect(n(), n(), n(), n());
    }
    case 3: return QSize(in.Int(), in.Int());
    case 4: return QPoint(in.Int(), in.Int());
    default: return in.Text();
  }
}

// The value as the game reads it back from what it stored.
QVariant Expected(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int: return QString::number(value.toInt());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return value;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  // The input as a settings file.
  vtrix::IniValues read;
  vtrix::ParseIni(bytes, &read);
  for (auto it = read.cbegin(); it != read.cend(); ++it) {
    if (it.value().isEmpty()) Fail("an entry read as no value at all");
    vtrix::IniToVariant(it.value());
  }
  CheckRoundTrip(read, "the values read from the input");

  // The input as values the game stores.
  Bytes in(data, size);
  vtrix::IniValues stored;
  QMap<QString, QVariant> given;
  while (!in.Empty()) {
    QStringList groups;
    const int depth = 1 + in.Byte() % 4;
    for (int k = 0; k < depth; ++k) {
      QString group = in.Text().remove(QLatin1Char('/'));   // '/' parts the groups
      if (group.isEmpty()) group = QStringLiteral("g");
      groups.append(group);
    }
    const QString key = groups.join(QLatin1Char('/'));
    const QVariant value = MakeValue(in);
    stored.insert(key, vtrix::IniFromVariant(value));
    given.insert(key, Expected(value));
  }
  CheckRoundTrip(stored, "the values the game stores");
  vtrix::IniValues back;
  vtrix::ParseIni(vtrix::FormatIni(stored), &back);
  for (auto it = given.cbegin(); it != given.cend(); ++it) {
    const QVariant got = vtrix::IniToVariant(back.value(it.key()));
    if (got != it.value())
      Fail("the game's value of \"" + Shown(it.key()) + "\" (" + it.value().typeName() + " \"" +
           Shown(it.value().toString()) + "\") came back as " + got.typeName() + " \"" +
           Shown(got.toString()) + "\", stored as " + Shown(stored.value(it.key())));
  }
  return 0;
}
