/*
 * A save-mode file dialog whose accept builds the path itself when the typed name holds a double
 * quote, asks before replacing an existing file, and keeps that path for ChosenPath. Any other
 * name goes through Qt's own accept.
 */
#include "search/SubtitleSaveDialog.h"

#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

SubtitleSaveDialog::SubtitleSaveDialog(QWidget *parent, const QString &startPath, const QString &filter)
  : QFileDialog(parent, QString(), startPath, filter)
{
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  selectFile(QFileInfo(startPath).fileName());
}

QString SubtitleSaveDialog::ChosenPath() const
{
  if (!m_chosen.isEmpty())
    return m_chosen;
  return result() == QDialog::Accepted ? selectedFiles().value(0) : QString();
}

void SubtitleSaveDialog::accept()
{
  // The name field is found by its Qt object name; without it the typed text is empty and Qt's own
  // accept runs.
  const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  const QString typed = edit ? edit->text() : QString();
  if (!typed.contains(QLatin1Char('"'))) {
    QFileDialog::accept();
    return;
  }
  const QString path = QDir(directory()).absoluteFilePath(typed);
  const QFileInfo file(path);
  // A name that is a folder, or a folder that does not exist, leaves the dialog open without a
  // message.
  if (file.isDir() || !file.dir().exists())
    return;
  if (file.exists()
      && QMessageBox::warning(this, windowTitle(),
                              MethodsTools::ReplaceFirst(Loc::kGenReplaceExistingFile(), u"{filename}", file.fileName()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           != QMessageBox::Yes)
    return;
  m_chosen = path;
  QDialog::accept();
}
