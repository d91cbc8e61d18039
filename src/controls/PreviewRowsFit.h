// The shared row height of a cue preview (the Sync and Add-to-TV pages)
// grows for the cues on screen: when rows are added, when the list scrolls
// and when it is resized. A taller cue out of view changes nothing until it
// comes into view, as if the rows were measured when they are painted; a
// page measures the rows of a whole pass at once with FitRows.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CueRowsModel;
class QFont;
class ListBox;

class PreviewRowsFit : public QObject
{
  Q_OBJECT
public:
  // textOf gives a row's cue text, as the list shows it.
  PreviewRowsFit(ListBox *list, CueRowsModel *rows, std::function<QString(int)> textOf);

  // The height a cue's text needs in the list's font.
  static int NeededRowHeight(const QString &cueText, const QFont &font);

  void FitRowsInView();
  // Grows the row height for the tallest cue of rows first to last.
  void FitRows(int first, int last);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  ListBox *m_list;
  // The list's viewport, whose resizing is watched. The filter compares the
  // watched object with it and asks nothing of the list: the viewport still
  // gets events while the list is being destroyed, when the list is no
  // longer a list.
  QObject *m_viewport;
  CueRowsModel *m_rows;
  std::function<QString(int)> m_textOf;
};
