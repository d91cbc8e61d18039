/*
 * Turns a chosen result row into a preview. OpenRecord finds the record by its id and passes its
 * file id and release name to Open. Open then does one of three things: it leaves a window that
 * already shows this subtitle alone, fills the window from the cache, or shows the loading text,
 * adds a cache entry and requests the page.
 */
#include "title/SubsPreviewOpener.h"

#include "state/Globals.h"
#include "state/records/structSubList.h"
#include "controls/KxLabel.h"
#include "title/SubsPreviewCache.h"
#include "title/clsMyGetSubsPreview.h"
#include "title/frmSubsPreview.h"
#include "i18n/Loc.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace SubsPreviewOpener {

void Open(QWidget *resultList, const QString &subtitleId, const QString &releaseName,
          const QString &lang639_1)
{
  if (resultList)
    resultList->setFocus(Qt::OtherFocusReason);
  if (frmSubsPreview::IsOpenOn(subtitleId))
    return;
  // The cache is checked before the window's state changes, and only an entry that has text
  // counts; an entry without text leads to a new request below.
  const bool cached = SubsPreviewCache::EntryWithText(subtitleId) != nullptr;
  frmSubsPreview *window = frmSubsPreview::instance();
  if (!Globals::bGlbSubsPreviewWindowIsOpen)
    window->Show();
  window->sCurrentSubtitleID = subtitleId;
  if (cached) {
    window->LoadPreview(subtitleId);
  } else {
    window->txtPreview()->setPlainText(Loc::kGenLoading() + QStringLiteral("..."));
    // The new entry carries the subtitle's language code, which the cleaning of the page uses once
    // the page arrives.
    SubsPreviewCache::Append(subtitleId, lang639_1);
    clsMyGetSubsPreview::GetSubsPreview(subtitleId);
  }
  window->txtSubName()->setKxText(releaseName);
}

void OpenRecord(QWidget *resultList, const QList<std::shared_ptr<structSubList>> &records,
                qint64 recordNumber, const QString &lang639_1)
{
  for (const auto &record : records) {
    if (record->iId == recordNumber) {
      Open(resultList, record->sIdSubtitleFile, record->sMovieReleaseName, lang639_1);
      return;
    }
  }
  Open(resultList, QString(), QString(), lang639_1);
}

} // namespace SubsPreviewOpener
