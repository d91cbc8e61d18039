#include "controls/PreviewRowsFit.h"

#include "controls/CueRowsModel.h"
#include "controls/ListBox.h"
#include "util/MethodsTools.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>

PreviewRowsFit::PreviewRowsFit(ListBox *list, CueRowsModel *rows, std::function<QString(int)> textOf)
  : QObject(list), m_list(list), m_viewport(list->viewport()), m_rows(rows), m_textOf(std::move(textOf))
{
  connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviewRowsFit::FitRowsInView);
  connect(rows, &QAbstractItemModel::rowsInserted, this, &PreviewRowsFit::FitRowsInView);
  m_viewport->installEventFilter(this);
  // The list's destruction deletes its viewport before this object: from
  // its start nothing of the list is asked again.
  connect(list, &QObject::destroyed, this, [this] { m_viewport->removeEventFilter(this); });
}

int PreviewRowsFit::NeededRowHeight(const QString &cueText, const QFont &font)
{
  return int(MethodsTools::GetStringHeight(cueText, font) * 1.15);
}

void PreviewRowsFit::FitRowsInView()
{
  const int top = m_list->RowFromXY(QPoint(1, 1));
  if (top < 0)
    return;
  // Below the last row the list shows no row.
  const int bottom = m_list->RowFromXY(QPoint(1, m_list->viewport()->height() - 1));
  FitRows(top, bottom < 0 ? m_rows->Count() - 1 : bottom);
}

void PreviewRowsFit::FitRows(int first, int last)
{
  // A cue of no more lines than one measured already, none of them as wide
  // as the wrapping width, needs no more height: only the others are
  // measured, so that a pass over a whole file stays quick. Width, not the
  // count of characters, tells whether a line wraps: wide scripts wrap much
  // sooner.
  const QFont font = m_list->font();
  const QFontMetricsF metrics(font);
  qsizetype measuredLines = 0;
  for (int row = qMax(0, first); row <= last && row < m_rows->Count(); ++row) {
    const QString text = m_textOf(row);
    const QStringList textLines = text.split(QLatin1Char('\n'));
    const qsizetype lines = textLines.size();
    const bool wraps = std::any_of(textLines.cbegin(), textLines.cend(), [&metrics](const QString &line) {
      return metrics.horizontalAdvance(line) >= MethodsTools::kStringHeightWrapWidth;
    });
    if (lines <= measuredLines && !wraps)
      continue;
    measuredLines = qMax(measuredLines, lines);
    m_rows->GrowRowHeight(NeededRowHeight(text, font));
  }
}

bool PreviewRowsFit::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::Resize && watched == m_viewport)
    FitRowsInView();
  return QObject::eventFilter(watched, event);
}
