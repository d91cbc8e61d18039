// The character-set detector (uchardet) behind one call: the whole text is
// fed to a fresh detector in one piece and its answer is read.
#pragma once

#include <QByteArray>
#include <QString>

namespace CharsetDetector {

// The detector's name for the bytes' character set, an IANA-style name such
// as "UTF-8" or "WINDOWS-1251"; empty when it recognises none.
QString Detect(const QByteArray &bytes);

} // namespace CharsetDetector
