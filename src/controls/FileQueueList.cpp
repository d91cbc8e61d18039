// The shared parts of the pages' file queues.
#include "controls/FileQueueList.h"

#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/ListBoxModel.h"
#include "i18n/Loc.h"
#include "state/FileType.h"
#include "state/Globals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>

namespace FileQueueList {

namespace {
// Microseconds of a monotonic clock.
double NowUs()
{
  // Started on the first call, so times count from then.
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.nsecsElapsed()) / 1000.0;
}
} // namespace

void Open(ListBox *list, ListBoxModel *rows, const QString &widths)
{
  list->setAcceptDrops(true);
  list->viewport()->setAcceptDrops(true);
  list->setHeaderHidden(false);
  rows->SetHeading(1, Loc::kGenStatusShort());
  list->SetColumnWidths(widths);
}

void TakeDrop(ListBox *list, const QStringList &files, bool &dropping, int &selection,
              const std::function<void(const QString &file)> &fill)
{
  // While set, ShowNewRow only notes rows in selection, and -1 makes only this drop's rows count.
  dropping = true;
  selection = -1;
  for (const QString &file : files)
    fill(file);
  dropping = false;
  if (selection >= 0) {
    list->SetScrollPosition(selection);
    list->SetListIndex(selection);
  } else if (list->model()->rowCount() > 0 && list->ListIndex() < 0) {
    list->SetListIndex(0);
  }
}

void ShowNewRow(ListBox *list, int row, bool dropping, int &selection)
{
  if (dropping) {
    selection = row;
    return;
  }
  list->SetScrollPosition(row);
  list->SetListIndex(row);
}

void PaintStripe(QPainter &g, int row, const QRect &cell)
{
  // Rows 0, 2, 4 and so on get the colour.
  if (row % 2 == 0)
    g.fillRect(cell, Globals::cGlbColorAlternateRow);
}

void ShowStatusTip(const ListBox *list, const QPoint &pos, const std::function<QString(int row)> &statusText)
{
  const int row = list->RowFromXY(pos);
  // A tip needs a selection, a row that exists, and column 1; anything else hides the tip.
  const QString text = list->ListIndex() >= 0 && row >= 0 && row < list->model()->rowCount()
                           && list->ColumnFromXY(pos) == 1
                         ? statusText(row)
                         : QString();
  if (text.isEmpty())
    KxMouseTip::Hide();
  else
    KxMouseTip::Show(text, 0);
}

bool CountImport(qint64 &count, double &lastUs, double interval, bool reset)
{
  if (reset) {
    lastUs = 0;
    return false;
  }
  ++count;
  const double now = NowUs();
  // Sets the first report a second after now, since it is due once now passes lastUs plus
  // interval. With interval 250000 and the first item at 5000000, lastUs becomes 5750000, and the
  // heading is due after 6000000.
  if (lastUs == 0)
    lastUs = now + 1000000 - interval;
  if (now - lastUs <= interval)
    return false;
  lastUs = now;
  return true;
}

void ShowImportHeading(ListBox *list, ListBoxModel *rows, qint64 count)
{
  rows->SetHeading(0, Loc::kStsScanningFiles() + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"));
  list->header()->repaint();
}

QStringList ChooseFiles(QWidget *window, const QString &filterCaption, const QString &typeNames,
                        const Chooser &chooser)
{
  const QString last = Globals::sGlbLastOpenPath;
  // Falls back to the home folder when no folder is remembered or it no longer exists.
  const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
  const QString filter = filterCaption + QStringLiteral(" (")
                         + FileTypeRegistry::Patterns(typeNames).join(QLatin1Char(' ')) + QStringLiteral(")");
  const QStringList files =
    chooser ? chooser(folder, filter) : QFileDialog::getOpenFileNames(window, QString(), folder, filter);
  // A cancelled choice returns an empty list and keeps the remembered folder.
  if (!files.isEmpty())
    Globals::sGlbLastOpenPath = QDir::toNativeSeparators(QFileInfo(files.last()).absolutePath());
  return files;
}

} // namespace FileQueueList
