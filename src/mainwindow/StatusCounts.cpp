/*
 * Formats the recount's figures into the status bar's single line of labelled counts.
 */
#include "mainwindow/StatusCounts.h"

#include "i18n/Loc.h"

QString StatusCounts::WorkerText(qint64 workers)
{
  if (workers <= 0)
    return QStringLiteral("0");
  // Field width 2 padded with '0': 5 gives "05", while 123 stays "123"; zero and below were
  // already "0".
  return QStringLiteral("%1").arg(workers, 2, 10, QLatin1Char('0'));
}

QString StatusCounts::Line() const
{
  const QString colon = QStringLiteral(": ");
  const QString bar = QStringLiteral(" | ");
  const QString dash = QStringLiteral(" - ");
  return Loc::kStsWorkers() + colon + WorkerText(iWorkers)
         + bar + Loc::kGenSubtitlesFound() + colon + QString::number(iFound)
         + dash + Loc::kStsSaved() + colon + QString::number(iSaved)
         + dash + Loc::kStsLoaded() + colon + QString::number(iLoaded)
         + bar + Loc::kMetaMetadata() + colon + QString::number(iMetadata)
         + bar + Loc::kStsConverting() + colon + QString::number(iConverting);
}
