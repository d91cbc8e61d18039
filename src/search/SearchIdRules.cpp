/*
 * Tells whether an id-field text is an IMDb id by its length and its digits, and gets an id's
 * 7-digit form from HelperAnswer.
 */
#include "search/SearchIdRules.h"

#include "helpers/HelperAnswer.h"

#include <algorithm>

namespace SearchIdRules {

bool IsDigits(const QString &text)
{
  // Only the ASCII digits 0 to 9 count; any other character, Unicode digits included, makes the
  // text fail.
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool Accepts(const QString &text)
{
  return text.size() >= 7 && text.size() <= 8 && text != QLatin1String("00000000") && IsDigits(text);
}

QString Id7(const QString &text)
{
  return HelperAnswer::ImdbId7(text);
}

} // namespace SearchIdRules
