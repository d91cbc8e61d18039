// The Sync page's saving and its undo. Save writes the cues as the preview
// shows them as SRT, in UTF-8 or the file's current encoding, over the file
// or under a name chosen in a dialog; a copy of the file as it was goes to
// the temporary folder first, and the saved file is then read again. Undo
// puts that copy back. Neither ever loses a file: the new content is
// written beside the target and replaces it only when complete, an
// overwrite whose copy could not be made is not made, and the copy is
// deleted only once it is back in place.
#include "sync/cntSync.h"

#include "controls/CuePreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/SyncSrtFile.h"

#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "util/MethodsTools.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace {

const QString kSaveTypeKey = QStringLiteral("iSyncEncodingSave");

bool InOwnEncoding(int saveType)
{
  return saveType == 2 || saveType == 3;
}

bool Overwrites(int saveType)
{
  return saveType == 1 || saveType == 3;
}

} // namespace

void cntSync::FillSaveTypes()
{
  const QString utf8 = QStringLiteral("UTF8 ") + Loc::kGenEncoding();
  const QString overwrite = QStringLiteral(" - ") + Loc::kGenOverwrite();
  m_popSaveType->addItems({utf8, utf8 + overwrite, Loc::kGenCurrentTextEncoding(),
                           Loc::kGenCurrentTextEncoding() + overwrite});
  const qint64 stored = Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(kSaveTypeKey, qint64(0)) : 0;
  m_popSaveType->setCurrentIndex(stored >= 0 && stored < m_popSaveType->count() ? int(stored) : 0);
}

QString cntSync::ChooseSaveTarget(const QString &subtitle)
{
  const QString prompt = Loc::kGenImportant() + QStringLiteral("!\n") + Loc::kSyncSavedAsDisplayed()
                         + QStringLiteral(".");
  if (fnChooseSaveTarget)
    return fnChooseSaveTarget(subtitle, prompt);
  const QString filter = Loc::kGenSubtitleFiles() + QStringLiteral(" (")
                         + FileTypeRegistry::Patterns(DropTypes::Subrip()->Name).join(QLatin1Char(' '))
                         + QStringLiteral(")");
  QFileDialog dialog(window(), prompt, subtitle, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::Accept, Loc::kGenSave());
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
           ? QDir::toNativeSeparators(dialog.selectedFiles().constFirst())
           : QString();
}

void cntSync::btnSaveSubtitle_Action()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (m_previewRows->Count() == 0 || row < 0 || oSyncSubs.isEmpty())
    return;
  if (!bIsFullyLoaded) {
    Refuse();
    return;
  }
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record)
    return;
  const int saveType = m_popSaveType->currentIndex();
  const QString encoding = InOwnEncoding(saveType) ? record->sEncodingCurrent : QStringLiteral("UTF8");
  const std::optional<QByteArray> bytes = SyncSrtFile::Encoded(PreviewSrt(*record), encoding);
  const QString subtitle = record->fiSubFile;
  const QString target = Overwrites(saveType) ? subtitle : ChooseSaveTarget(subtitle);
  if (target.isEmpty())
    return;
  MethodsTools::TempFolderCreate();
  record->sAutoCalculated.clear();
  if (!bytes || !WriteSaved(*record, target, *bytes)) {
    ShowStatus(Loc::kGenThereWasAnErrorSavingFile().replace(QStringLiteral("{filename}"),
                                                            QFileInfo(target).fileName()));
    MethodsTools::SoundPlay(QStringLiteral("Submarine"));
    return;
  }
  ShowStatus(Loc::kStsSaved() + QStringLiteral(": ") + QFileInfo(target).fileName() + QStringLiteral(" - ")
             + Loc::kGenEncoding() + QStringLiteral(": ")
             + (InOwnEncoding(saveType) ? m_popEncodings->currentText() : QStringLiteral("UTF-8 (UTF-8)")));
  FollowSavedFile(record, row, target, encoding);
  if (Globals::oGlbPrefs)
    Globals::oGlbPrefs->SaveKey(kSaveTypeKey, saveType);
}

bool cntSync::WriteSaved(structSyncSubs &record, const QString &target, const QByteArray &bytes)
{
  const QString folder = Globals::fiGlbTempFolder;
  if (QFileInfo::exists(record.fiSubFile)) {
    const QString backup = SyncSrtFile::CopyInto(record.fiSubFile, folder, QStringLiteral(".bck"));
    // Without its copy an overwrite could not be taken back: it is not made.
    if (backup.isEmpty() && target == record.fiSubFile)
      return false;
    if (!backup.isEmpty())
      record.fiSubFileBackup = backup;
  }
  // Another file at a chosen name is kept aside in the temporary folder.
  if (target != record.fiSubFile && QFileInfo::exists(target)
      && SyncSrtFile::CopyInto(target, folder, QString()).isEmpty())
    return false;
  return SyncSrtFile::WriteReplacing(target, bytes);
}

void cntSync::FollowSavedFile(const std::shared_ptr<structSyncSubs> &record, int row, const QString &target,
                              const QString &encoding)
{
  record->sEncodingCurrent = encoding;
  sPrefSyncEncodingOpen = encoding;
  m_queue->Rename(row, target);
  record->fiSubFile = target;
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  record->sContent.clear();
  record->sEncodingSelected = encoding;
  record->dicValidEncodings.clear();
  ResetPreview();
  ShellLaunchSubFileRead(record);
}

void cntSync::btnUndoSave_Action()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (m_previewRows->Count() == 0 || row < 0 || oSyncSubs.isEmpty())
    return;
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record || record->fiSubFileBackup.isEmpty() || !QFileInfo::exists(record->fiSubFileBackup))
    return;
  QString error;
  if (!SyncSrtFile::Restore(record->fiSubFileBackup, record->fiSubFile, &error)) {
    ShowStatus(Loc::kGenThereWasAnErrorSavingFile().replace(QStringLiteral("{filename}"),
                                                            QFileInfo(record->fiSubFile).fileName()));
    MethodsTools::SoundPlay(QStringLiteral("Submarine"));
    return;
  }
  record->fiSubFileBackup.clear();
  m_btnUndoSave->setEnabled(false);
  ReloadItem(row);
}
