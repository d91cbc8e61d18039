// What a conversion job works from: a copy of everything it reads, taken on
// the main thread when the job is handed its video, so that the job touches
// no shared state while it runs on a worker. The page fills the subtitles
// and the conversion settings; FromCaches fills the rest from the shared
// caches and the language catalogue.
#pragma once
#include "state/records/structMetaData.h"
#include "state/records/structMetaDataConversion.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One subtitle attached to the video, as the page holds it.
struct ConversionSubtitle
{
  QString sSubFile;
  QString sVidFile;                          // the video it belongs to
  QByteArray oContent;                       // the dump text, its bytes as read
  QHash<QString, QString> oValidEncodings;   // empty: not yet built
  QString sEncodingSelected;                 // the user's pick; empty for none
  QString sLang639_1;
  QString sLangName;
};

// One row of the language table: English name and ISO 639-2/T code.
struct ConversionLanguage
{
  QString sLangName;
  QString sLang639_2T;
};

struct ConversionSnapshot
{
  structMetaDataConversion oRecord;          // fiInputFile, strip switches, sImdbID
  QList<ConversionSubtitle> oSubtitles;      // in the page's order; other videos' are passed over
  std::optional<QStringList> oConversionInfo;  // kind, probe value, chapter minutes, optimise flag
  QString sPrefEncoding;                     // the encoding last picked in the preview
  std::optional<structMetaData> oMetaData;   // none without cached metadata
  QImage pCover;                             // the cached poster of the cover address; null for none
  QList<ConversionLanguage> oLanguages;
  QHash<QString, QString> dicLangDefaults;   // two-letter code to "Key1,Key2"
  QString sTempFolder;                       // the application's temporary folder
  QString sTvAppName = QStringLiteral("TV"); // the TV application on Linux
  QString sDelimiter = QStringLiteral("{|}"); // the field delimiter of the dump text

  // The cover address of a title: the squared series poster, else the series
  // poster, else the poster.
  static QString CoverAddress(const structMetaData &meta);

  // A snapshot of the record with the metadata and cover cached for its
  // IMDb id, the language table and the temporary folder (made if missing).
  static ConversionSnapshot FromCaches(const structMetaDataConversion &record);
};
