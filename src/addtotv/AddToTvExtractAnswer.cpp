// Reading the answer of an extraction of embedded subtitles.
#include "addtotv/AddToTvExtractAnswer.h"

#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"

#include <QDir>
#include <QFileInfo>

namespace AddToTvExtractAnswerParser {

// Any empty argument refuses the path.
bool IsExtracted(const QString &path, const QString &folder, const QString &prefix)
{
  if (path.isEmpty() || folder.isEmpty() || prefix.isEmpty())
    return false;
  // A relative path is refused. Only the parent folder and the name's start count: prefix "subs_"
  // takes "subs_1.srt".
  const QFileInfo file(path);
  // Cleaned, so that "folder/../elsewhere" is not inside.
  return file.isAbsolute() && QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(folder)
         && file.fileName().startsWith(prefix);
}

AddToTvExtractAnswer Parse(const QString &output, const AddToTvExtractTag &tag)
{
  AddToTvExtractAnswer answer;
  // Trimmed first, so a trailing newline gives no empty line.
  for (const QString &line : HelperAnswer::Lines(output.trimmed())) {
    const QStringList f = HelperAnswer::Fields(line, tag.sDelimiter);
    if (HelperAnswer::IsKind(f, u"error")) {
      if (f.size() >= kErrorFields)
        answer.sMessage = ErrorParser::RowMessage(f.at(1), &answer.bOffline);
      // An error ends the reading; with too few fields it leaves no message.
      break;
    }
    if (!HelperAnswer::IsKind(f, u"extractsubs"))
      continue;
    if (f.size() < kExtractFields)
      break;
    // A state other than "saved" (in any case) is skipped.
    if (f.at(1).compare(QLatin1String("saved"), Qt::CaseInsensitive) != 0)
      continue;
    const QString path = QDir::toNativeSeparators(f.at(2));
    (IsExtracted(path, tag.sFolder, tag.sPrefix) ? answer.oSaved : answer.oRefused) << path;
  }
  return answer;
}

} // namespace AddToTvExtractAnswerParser
