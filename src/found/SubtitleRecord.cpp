/*
 * Copies one answer record into a subtitle record by field position: fields 2 to 13 map one to
 * one, and field 7 passes through HelperAnswer::ImdbId7. The tag and process id come from the
 * caller; fields 0, 1 and 14 are not read.
 */
#include "found/SubtitleRecord.h"

#include "helpers/HelperAnswer.h"

namespace SubtitleRecord {

structSubList Read(const QStringList &f, const QString &tag, qint64 pid)
{
  structSubList sub;
  sub.sTag = tag;
  sub.sShellId = QString::number(pid);
  sub.sBest = f.at(2);
  sub.sIdSubtitleFile = f.at(3);
  sub.sSubTSGroupHash = f.at(4);
  sub.sLangId = f.at(5);
  sub.sIso639 = f.at(6);
  sub.sIdImdb = HelperAnswer::ImdbId7(f.at(7));
  sub.sMovieReleaseName = f.at(8);
  sub.sDownlds = f.at(9);
  sub.sUserRank = f.at(10);
  sub.sHearingImp = f.at(11);
  sub.sUtf8Converted = f.at(12);
  sub.sSaveFile = f.at(13);
  return sub;
}

} // namespace SubtitleRecord
