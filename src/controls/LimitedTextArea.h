// A plain text area that holds at most a given number of characters. What
// is typed, pasted, dropped or composed beyond it is refused: the insertion
// is cut to what fits in place of the selection, at the cursor, so the text
// already there, the caret and the undo history stay as they were.
#pragma once

#include <QPlainTextEdit>

class LimitedTextArea : public QPlainTextEdit
{
  Q_OBJECT
public:
  explicit LimitedTextArea(int limit, QWidget *parent = nullptr);

  // The part of an insertion that fits in place of the selection.
  QString Fitting(const QString &insertion) const;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;

private:
  int m_limit;
};
