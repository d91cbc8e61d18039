// The character references of HTML that a preview page may use: the named
// entities of HTML 4 (with "apos" and the upper-case forms of the four
// markup characters) and numeric references. Plain functions on immutable
// data, safe on any thread.
#pragma once

#include <QString>
#include <QStringView>

namespace SubsPreviewEntities {

// The longest name of a named entity ("thetasym").
inline constexpr qsizetype kMaxNameLength = 8;

// The characters a reference stands for, given what stands between "&" and
// ";": a name ("eacute", case counts) or "#" with decimal digits or "#x"
// with hexadecimal ones; numbers 128 to 159 stand for the characters of
// Windows-1252 there. A number that is no Unicode scalar value gives
// U+FFFD; an unknown name or a malformed number gives a null string.
QString Decode(QStringView reference);

} // namespace SubsPreviewEntities
