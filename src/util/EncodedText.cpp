/*
 * Converts Unicode text to labelled UTF-8 bytes, and decodes bytes with the converter of the
 * catalogue entry found for their key.
 */
#include "util/EncodedText.h"

#include "util/EncodingCatalogue.h"
#include "util/IcuCodec.h"

EncodedText EncodedText::fromString(const QString &text)
{
  return EncodedText(text.toUtf8(), QStringLiteral("UTF8"));
}

QString EncodedText::toString() const
{
  if (m_key.isEmpty())
    return QString::fromUtf8(m_bytes);
  const EncodingCatalogue::Entry *entry = EncodingCatalogue::find(m_key);
  // An unknown key, or an entry without a converter, yields an empty string.
  if (!entry || !entry->converter)
    return QString();
  return IcuCodec(entry->converter).decode(m_bytes);
}
