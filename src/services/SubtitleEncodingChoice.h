// The encoding a subtitle's text is read in for a conversion: the user's
// pick, else a guess from the bytes, else the first valid default of the
// subtitle's language; and when that is no encoding the text is valid in,
// the preferred encoding, then a fixed list of single-byte encodings, then
// UTF-8. The preview of the page makes the same choice.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

struct SubtitleEncodingInput
{
  QByteArray oContent;                      // trimmed
  QHash<QString, QString> oValidEncodings;  // keys the text is valid in
  QString sEncodingSelected;
  QString sLang639_1;
  QHash<QString, QString> dicLangDefaults;  // two-letter code to "Key1,Key2"
  QString sPrefEncoding;
};

namespace SubtitleEncodingChoice {

QString Choose(const SubtitleEncodingInput &input);

// The valid encodings of a text, as the subtitle records keep them.
QHash<QString, QString> ValidEncodings(const QByteArray &content);

} // namespace SubtitleEncodingChoice
