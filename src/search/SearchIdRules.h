// Which texts of the Search page's IMDb id field stand for an id, and the
// form under which the page keeps an id's results and metadata. The field
// holds at most eight digits; the helper is asked with the text unchanged,
// while its answers and the metadata cache use the 7-digit form, so an
// 8-character id with a leading zero finds its own results.
#pragma once

#include <QString>

namespace SearchIdRules {

// Seven or eight digits and not eight zeros ("0000000" stands for a title
// all the same: the service answers it).
bool Accepts(const QString &text);

// Decimal digits only, at least one: also what a subtitle file id must be
// before it goes to the helper, where anything else could read as an option.
bool IsDigits(const QString &text);

// The 7-digit form: the digits' value, at least seven digits.
QString Id7(const QString &text);

} // namespace SearchIdRules
