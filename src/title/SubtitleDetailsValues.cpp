/*
 * Turns one subtitle record (structSubList) into the texts a details pane shows. For fills each
 * field of Values from the record: SavedFile keeps only an absolute path of an existing regular
 * file, LanguageText looks the language up in Globals::oGlbSupportedLangs, TitleCase reshapes the
 * uploader rank, and a yes/no mapping handles the two flag fields. OpensAsSubtitle is a separate
 * test that judges a path only by its file type and its suffix.
 */
#include "title/SubtitleDetailsValues.h"

#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "state/records/structSubList.h"
#include "i18n/Loc.h"

#include <QFileInfo>
#include <QStringList>

namespace SubtitleDetailsValues {
namespace {

QString yesNo(const QString &flag)
{
  // Only the exact string "1" reads as yes; "0", an empty flag or any other value such as "true"
  // gives No.
  return flag == QLatin1String("1") ? Loc::kGenYes() : Loc::kGenNo();
}

} // namespace

QString SavedFile(const QString &path)
{
  if (path.isEmpty())
    return QString();
  const QFileInfo file(path);
  // A relative path, or one naming a folder, gives empty even when it exists on disk.
  return file.isAbsolute() && file.isFile() ? file.absoluteFilePath() : QString();
}

QString LanguageText(const QString &langId, const QString &iso639)
{
  QString name;
  for (const auto &language : std::as_const(Globals::oGlbSupportedLangs)) {
    if (language && language->sLang639_2.compare(langId, Qt::CaseInsensitive) == 0) {
      name = language->sLangName;
      break;
    }
  }
  // An unknown id leaves the name empty: langId "xyz" with iso639 "xy" gives " (xyz-xy)", with a
  // leading space.
  return name + QStringLiteral(" (") + langId + QLatin1Char('-') + iso639 + QLatin1Char(')');
}

QString TitleCase(const QString &text)
{
  QString out = text;
  bool wordStart = true;
  for (QChar &c : out) {
    if (c.isSpace()) {
      wordStart = true;
      continue;
    }
    c = wordStart ? c.toUpper() : c.toLower();
    wordStart = false;
  }
  return out;
}

bool OpensAsSubtitle(const QString &path)
{
  static const QStringList kSubtitleSuffixes{QStringLiteral("srt"), QStringLiteral("sub"), QStringLiteral("ssa"),
                                             QStringLiteral("ass"), QStringLiteral("vtt"), QStringLiteral("smi")};
  const QFileInfo file(path);
  return !path.isEmpty() && file.isFile() && !file.isSymLink()
         && kSubtitleSuffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

Values For(const structSubList &candidate, const QString &videoName, const QString &releaseText)
{
  Values v;
  v.sYourVideo = videoName;
  v.sSubtitleFound = releaseText;
  v.sSavedFile = SavedFile(candidate.sSaveFile);
  v.sSubtitleSavedAs =
    v.sSavedFile.isEmpty() ? Loc::kGenNotApplicableAbbreviation() : QFileInfo(v.sSavedFile).fileName();
  v.sBestMatch = yesNo(candidate.sBest);
  v.sLanguage = LanguageText(candidate.sLangId, candidate.sIso639);
  v.sHearingImpaired = yesNo(candidate.sHearingImp);
  v.sImdbId = candidate.sIdImdb;
  v.sUploaderRank = candidate.sUserRank.isEmpty() ? Loc::kGenUnknown() : TitleCase(candidate.sUserRank);
  v.sDownLoads = candidate.sDownlds;
  return v;
}

} // namespace SubtitleDetailsValues
