// IMDb ids as numbers, and their 7-digit text form (123 gives "0000123").
#pragma once
#include <QString>

namespace ImdbId {

// The leading number of the text, after an optional "tt"; 0 when none.
qint64 parse(const QString &text);
QString sevenDigits(qint64 id);

} // namespace ImdbId
