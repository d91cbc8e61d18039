// The title caches of Globals (dicGlbMetaData, dicGlbCoverArt,
// oGlbMetaDataEpisodes) announce what they stored, so that every page that
// waits for a title's record, poster or episodes refreshes itself:
//
//   connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, [this](const QString &id) { ... });
//
// The writer stores the value first, then calls the matching Announce on the
// main thread.
#pragma once

#include <QObject>
#include <QString>

class TitleCaches : public QObject
{
  Q_OBJECT
public:
  // The one instance, made on first use; it lives as long as the program.
  static TitleCaches *instance();

  void AnnounceMetaData(const QString &lastStoredId) { emit MetaDataStored(lastStoredId); }
  void AnnounceCoverArt(const QString &address) { emit CoverArtStored(address); }
  void AnnounceEpisodes(const QString &seriesId) { emit EpisodesStored(seriesId); }

signals:
  // A "meta" answer was stored; the id of the last record stored, empty when none.
  void MetaDataStored(const QString &lastStoredId);
  // A poster was stored in the cover-art cache under its address.
  void CoverArtStored(const QString &address);
  // A series' episode list is complete (its 7-digit id).
  void EpisodesStored(const QString &seriesId);

private:
  TitleCaches() = default;
};
