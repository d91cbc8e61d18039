/*
 * Picks a subtitle encoding: the user's selection or a guess from the content, the language's
 * default list when that yields Nothing Found, then the preferred encoding, a fixed list of
 * single-byte encodings and finally UTF8; every candidate before UTF8 must be valid for the
 * content.
 */
#include "services/SubtitleEncodingChoice.h"

#include "util/MethodsTools.h"

#include <QStringList>

namespace SubtitleEncodingChoice {
namespace {

const QString kNothingFound = QStringLiteral("Nothing Found");

QString LanguageDefault(const SubtitleEncodingInput &input)
{
  // The table's codes are lower case; a code from a file name keeps its own
  // ("Film.CS.srt").
  const auto it = input.dicLangDefaults.constFind(input.sLang639_1.toLower());
  if (it == input.dicLangDefaults.cend())
    return kNothingFound;
  // The table's value is a comma-separated list; the first trimmed entry the content allows wins,
  // so "A, B" with only B valid gives B.
  const QStringList parts = it->split(QLatin1Char(','));
  for (const QString &part : parts) {
    if (input.oValidEncodings.contains(part.trimmed()))
      return part.trimmed();
  }
  return kNothingFound;
}

QString Fallback(const SubtitleEncodingInput &input)
{
  if (input.oValidEncodings.contains(input.sPrefEncoding))
    return input.sPrefEncoding;
  for (const char *key : {"WindowsANSI", "WindowsLatin1", "WindowsLatin2", "WindowsLatin5", "MacRoman"}) {
    if (input.oValidEncodings.contains(QLatin1String(key)))
      return QLatin1String(key);
  }
  return QStringLiteral("UTF8");
}

} // namespace

QString Choose(const SubtitleEncodingInput &input)
{
  QString candidate = !input.sEncodingSelected.isEmpty() ? input.sEncodingSelected
                                                          : MethodsTools::eGuessEncoding(input.oContent);
  if (candidate.compare(kNothingFound, Qt::CaseInsensitive) == 0)
    candidate = LanguageDefault(input);
  // A selection or guess that is not valid for the content skips the language default and goes
  // straight to the fallbacks.
  if (candidate.compare(kNothingFound, Qt::CaseInsensitive) != 0 && input.oValidEncodings.contains(candidate))
    return candidate;
  return Fallback(input);
}

QHash<QString, QString> ValidEncodings(const QByteArray &content)
{
  QHash<QString, QString> valid;
  const QMap<QString, QString> found = MethodsTools::eGetValidEncodings(content);
  for (auto it = found.cbegin(); it != found.cend(); ++it)
    valid.insert(it.key(), it.value());
  return valid;
}

} // namespace SubtitleEncodingChoice
