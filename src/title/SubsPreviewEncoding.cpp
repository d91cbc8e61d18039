#include "title/SubsPreviewEncoding.h"

#include "state/Globals.h"
#include "services/CharsetDetector.h"
#include "util/IcuCodec.h"
#include "util/MethodsTools.h"

#include <QStringList>

namespace SubsPreviewEncoding {
namespace {

const QString kNothingFound = QStringLiteral("Nothing Found");

bool isValidIn(const QMap<QString, QString> &valid, const QString &key)
{
  for (auto it = valid.keyBegin(); it != valid.keyEnd(); ++it)
    if (it->compare(key, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The first of the language's default encodings in which the bytes are
// valid; "Nothing Found" when the language has none or none fits.
QString languageDefault(const QMap<QString, QString> &valid, const QStringList &defaultEncodings)
{
  for (const QString &key : defaultEncodings) {
    if (isValidIn(valid, key))
      return key;
  }
  return kNothingFound;
}

} // namespace

QStringList LanguageDefaults(const QString &lang639_1)
{
  // The table's codes are lower case; a code may come in capitals ("CS").
  const auto mapping = Globals::dicGlbSupportedLangsDefaultsMapping.constFind(lang639_1.toLower());
  if (mapping == Globals::dicGlbSupportedLangsDefaultsMapping.constEnd())
    return {};
  QStringList names = mapping->split(QLatin1Char(','));
  for (QString &name : names)
    name = name.trimmed();
  return names;
}

Choice Choose(const QByteArray &body, const QStringList &defaultEncodings)
{
  const QMap<QString, QString> valid = MethodsTools::eGetValidEncodings(body);
  QString guess = MethodsTools::eGuessEncoding(body);
  // The detector is deterministic: one run serves both places that ask it.
  bool detected = false;
  QString charset;
  auto detect = [&] {
    if (!detected)
      charset = CharsetDetector::Detect(body);
    detected = true;
    return charset;
  };

  if (guess == kNothingFound && detect().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
    guess = QStringLiteral("UTF8");
  if (guess == kNothingFound)
    guess = languageDefault(valid, defaultEncodings);
  if (guess == kNothingFound || !isValidIn(valid, guess))
    return Choice{QString(), detect()};
  return Choice{guess, QString()};
}

QString Decode(const QByteArray &body, const Choice &choice)
{
  if (!choice.key.isEmpty())
    return MethodsTools::eDefineEncoding(body, choice.key).toString();
  const QByteArray charset = choice.detectedCharset.toLatin1();
  if (!charset.isEmpty() && IcuCodec::available(charset.constData()))
    return IcuCodec(charset.constData()).decode(body);
  return EncodedText(body, QString()).toString();
}

QString Read(const QByteArray &body, const QStringList &defaultEncodings)
{
  return Decode(body, Choose(body, defaultEncodings));
}

} // namespace SubsPreviewEncoding
