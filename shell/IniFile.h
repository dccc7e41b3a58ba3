#pragma once
// The settings file's text, in the INI form QSettings writes (QtCore only): files written by
// earlier versions of the game read unchanged, and a file read and written again comes out
// byte for byte as QSettings would write it.
//
// A key is its groups and its name joined by '/' ("Preferences/Cops/EscapeProb"); in the file
// the first group is the [section] and the rest are joined by backslashes
// ("Cops\EscapeProb=70"). A value is the text the file holds, unescaped; a value of several
// texts separated by commas outside quotes is a list ("3, 9").
//
// The file is written with its sections, and the keys in each, in sorted order (as QSettings
// does), one blank line between sections. Comments and the order of a hand-edited file are
// not kept.
#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vtrix {

// Every value of the file by its key. A value holds one text, or the items of a list.
using IniValues = QMap<QString, QStringList>;

// Reads the file's text. False when some of it is not INI (a line without '=', a section
// without ']'); the rest is read all the same. An entry given twice keeps its last value.
bool ParseIni(QByteArrayView text, IniValues* values);

// The file's text for `values`.
QByteArray FormatIni(const IniValues& values);

// A value as the game reads it: a number or a word as text, "@Rect(x y w h)" as a QRect
// (and @Size, @Point), "@String(..)" as the text inside, "@Invalid()" as nothing, a leading
// "@@" as one '@'. A list reads as a QStringList.
QVariant IniToVariant(const QStringList& value);

// A value as it is stored: text, numbers and true/false as text, a QRect, QSize or QPoint
// in the form above. Other types are not the game's and are stored as their text.
QStringList IniFromVariant(const QVariant& value);

}  // namespace vtrix
