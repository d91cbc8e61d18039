// The encoding the Sync preview reads a subtitle's cues in. The candidates,
// in order: the one chosen for the file, else the guess from its bytes;
// when the guess failed, the first valid one of the language's default
// encodings; then the page's preferred encoding and a fixed list of common
// ones. Only encodings the bytes are valid in are taken; when none is,
// UTF-8.
#pragma once

#include <QMap>
#include <QString>

namespace SyncEncodingChoice {

struct Inputs
{
  QString sSelected;        // chosen for the file; empty for none
  QString sGuess;           // from the bytes ("Nothing Found" when none)
  QString sLanguageDefaults;  // the language's encodings, separated by ","
  QString sPreferred;       // the page's preferred encoding
};

// The key to read in; `valid` maps the valid keys to their labels (keys
// compared ignoring case; the key returned is spelled as in `valid`).
QString Choose(const Inputs &inputs, const QMap<QString, QString> &valid);

} // namespace SyncEncodingChoice
