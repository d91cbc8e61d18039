// The Save dialog of a search result. Qt's own file dialog reads a typed
// name holding double quotes as a list of names and keeps only one of them
// (`a "q".srt` becomes `q`); a subtitle is saved under the name the user
// typed, so such a name is taken whole, in the folder the dialog shows,
// after the usual question when that file exists.
#pragma once

#include <QFileDialog>

class SubtitleSaveDialog : public QFileDialog
{
  Q_OBJECT
public:
  SubtitleSaveDialog(QWidget *parent, const QString &startPath, const QString &filter);

  // The file chosen; empty before the dialog was accepted.
  QString ChosenPath() const;

  void accept() override;

private:
  QString m_chosen;
};
