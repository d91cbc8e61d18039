// The Sync page's saving and its undo. Save writes the cues as the preview
// shows them as SRT, in UTF-8 or the file's current encoding, over the file
// or under a name chosen in a dialog; a copy of the file as it was goes to
// the temporary folder first, and the saved file is then read again. Undo
// puts that copy back. Neither ever loses a file: the new content is
// written beside the target and replaces it only when complete, an
// overwrite whose copy could not be made is not made, and the copy is
// deleted only once it is back in place. The text, its encoding and the
// files are done on the shared pool from a copy of the cues, so that a long
// subtitle never holds up the window; the outcome is applied on the main
// thread to the record saved, which keeps its cues until then.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/SyncSrtFile.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "util/MethodsTools.h"
#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "controls/MethodsToolsWidgets.h"
#include "i18n/Loc.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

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
  // The prompt is the dialog's title, which shows one line: its two parts
  // are apart by a blank.
  const QString prompt = Loc::kGenImportant() + QStringLiteral("! ") + Loc::kSyncSavedAsDisplayed()
                         + QStringLiteral(".");
  if (fnChooseSaveTarget)
    return fnChooseSaveTarget(subtitle, prompt);
  QFileDialog dialog(window(), prompt, subtitle, MethodsTools::SubtitleFilter());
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
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!bIsFullyLoaded || (record && IsSaving(record.get()))) {
    Refuse();
    return;
  }
  if (!record)
    return;
  const int saveType = m_popSaveType->currentIndex();
  const QString subtitle = record->fiSubFile;
  const QString target = Overwrites(saveType) ? subtitle : ChooseSaveTarget(subtitle);
  if (target.isEmpty())
    return;
  MethodsTools::TempFolderCreate();
  record->sAutoCalculated.clear();
  SavedAs saved;
  saved.sTarget = target;
  saved.sEncoding = InOwnEncoding(saveType) ? record->sEncodingCurrent : QStringLiteral("UTF8");
  saved.sEncodingShown = InOwnEncoding(saveType) ? m_popEncodings->currentText() : QStringLiteral("UTF-8 (UTF-8)");
  saved.iSaveType = saveType;
  const SyncSrtFile::SaveRequest request{PreviewSrt(*record, saved.sEncoding), subtitle, target,
                                         Globals::fiGlbTempFolder};
  m_savingRecords.insert(record.get());
  QtConcurrent::run([request] { return SyncSrtFile::Save(request); })
    .then(this, [this, record, saved](const SyncSrtFile::SaveOutcome &outcome) { SaveFinished(record, saved, outcome); });
}

void cntSync::SaveFinished(const std::shared_ptr<structSyncSubs> &record, const SavedAs &saved,
                           const SyncSrtFile::SaveOutcome &outcome)
{
  m_savingRecords.remove(record.get());
  // Undo puts back the copy this save made. One that could not be made
  // leaves its name, where no file stands: Undo then does nothing, rather
  // than put an older save's copy over the file just written.
  // Without a temporary folder of its own the name is still taken where
  // that folder should be; nothing is ever written there.
  QString backup = outcome.sBackup;
  if (outcome.bBackupFailed && backup.isEmpty())
    backup = SyncSrtFile::FreeNameIn(MethodsTools::TempFolderItem(), QStringLiteral(".bck"));
  if (!backup.isEmpty() || outcome.bBackupFailed)
    record->fiSubFileBackup = backup;
  const QString name = QFileInfo(saved.sTarget).fileName();
  if (!outcome.bWritten) {
    ShowStatus(MethodsTools::ReplaceFirst(Loc::kGenThereWasAnErrorSavingFile(), u"{filename}", name));
    MethodsTools::SoundPlay(QStringLiteral("Submarine"));
    return;
  }
  ShowStatus(Loc::kStsSaved() + QStringLiteral(": ") + name + QStringLiteral(" - ") + Loc::kGenEncoding()
             + QStringLiteral(": ") + saved.sEncodingShown);
  // A row removed meanwhile has nothing left to follow the file.
  const int row = m_queue->FindRecord(record.get());
  if (row >= 0)
    FollowSavedFile(record, row, saved.sTarget, saved.sEncoding);
  if (Globals::oGlbPrefs)
    Globals::oGlbPrefs->SaveKey(kSaveTypeKey, saved.iSaveType);
}

void cntSync::FollowSavedFile(const std::shared_ptr<structSyncSubs> &record, int row, const QString &target,
                              const QString &encoding)
{
  const bool shown = SelectedRecord() == record;
  record->sEncodingCurrent = encoding;
  sPrefSyncEncodingOpen = encoding;
  m_queue->Rename(row, target);
  record->fiSubFile = target;
  if (shown)
    iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  record->sContent.clear();
  record->sEncodingSelected = encoding;
  record->dicValidEncodings.clear();
  if (shown)
    EmptyPreviewRows();
  // A saved file gone before it could be read again fails its row, as a
  // first read's does: it has no cues to show, and the preview and details
  // say so at once. The scroll position kept for its cues has none to
  // restore.
  if (ShellLaunchSubFileRead(record) == 0) {
    m_queue->SetStatus(row, SyncQueueModel::kFailed, Loc::kErrorSubtitleFileNotFound() + QLatin1Char('.'));
    if (shown) {
      iScrollPosition = 0;
      UpdSubsPreview(false);
    }
    UpdSyncDetails();
  }
}

void cntSync::btnUndoSave_Action()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (m_previewRows->Count() == 0 || row < 0 || oSyncSubs.isEmpty())
    return;
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (record && IsSaving(record.get())) {
    Refuse();
    return;
  }
  if (!record || record->fiSubFileBackup.isEmpty() || !QFileInfo::exists(record->fiSubFileBackup))
    return;
  QString error;
  if (!SyncSrtFile::Restore(record->fiSubFileBackup, record->fiSubFile, &error)) {
    ShowStatus(MethodsTools::ReplaceFirst(Loc::kGenThereWasAnErrorSavingFile(), u"{filename}",
                                          QFileInfo(record->fiSubFile).fileName()));
    MethodsTools::SoundPlay(QStringLiteral("Submarine"));
    return;
  }
  record->fiSubFileBackup.clear();
  FocusMoves::SetEnabledInPlace(m_btnUndoSave, false);
  ReloadItem(row);
}
