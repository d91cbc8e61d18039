/*
 * Copies on the main thread what a job reads from the globals: its record, the cached metadata and
 * cover for its IMDb id, the supported languages, the delimiter, the language defaults and the
 * temporary folder's path.
 */
#include "addtotv/ConversionSnapshot.h"

#include "helpers/HelperAnswer.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "util/MethodsTools.h"
#include "util/structCoverArt.h"

QString ConversionSnapshot::CoverAddress(const structMetaData &meta)
{
  if (!meta.sSeriesPosterUrlSquared.isEmpty())
    return meta.sSeriesPosterUrlSquared;
  if (!meta.sSeriesPosterUrl.isEmpty())
    return meta.sSeriesPosterUrl;
  return meta.sPosterUrl;
}

ConversionSnapshot ConversionSnapshot::FromCaches(const structMetaDataConversion &record)
{
  ConversionSnapshot snapshot;
  snapshot.oRecord = record;
  // Without cached metadata the snapshot has none and its cover stays null; the cover is looked up
  // only under the address CoverAddress picks.
  if (const auto meta = Globals::dicGlbMetaData.value(record.sImdbID)) {
    snapshot.oMetaData = *meta;
    if (const auto art = Globals::dicGlbCoverArt.value(CoverAddress(*meta)))
      snapshot.pCover = art->oPosterImage;
  }
  for (const auto &language : Globals::oGlbSupportedLangs) {
    if (language)
      snapshot.oLanguages.append({language->sLangName, language->sLang639_2T});
  }
  snapshot.sDelimiter = HelperAnswer::Delimiter();
  snapshot.dicLangDefaults = Globals::dicGlbSupportedLangsDefaultsMapping;
  // The folder is made before its path is copied, so the job can write there.
  MethodsTools::TempFolderCreate();
  snapshot.sTempFolder = Globals::fiGlbTempFolder;
  return snapshot;
}
