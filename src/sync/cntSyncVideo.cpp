// The Sync page's file rows in the details: choosing the video of the
// selected subtitle in an open dialog (the row then counts as read with its
// video, and the video is identified while signed on), opening or revealing
// a file from its name, playing the video, and the hover texts of the names
// and their captions.
#include "sync/cntSync.h"

#include "sync/SyncQueueModel.h"

#include "services/DesktopOpen.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "util/MethodsExtendsFiles.h"
#include "util/MethodsTools.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString cntSync::ChooseVideo(const QString &subtitle)
{
  const QString folder = QFileInfo(subtitle).absolutePath();
  const QString prompt = Loc::kUpldSelectVideoForSubtitle() + QStringLiteral(": \"") + QFileInfo(subtitle).fileName()
                         + QStringLiteral("\"");
  if (fnChooseVideo)
    return fnChooseVideo(folder, prompt);
  const QString filter = Loc::kGenVideoFile() + QStringLiteral(" (")
                         + FileTypeRegistry::Patterns(DropTypes::AllVideos()).join(QLatin1Char(' '))
                         + QStringLiteral(")");
  const QString chosen = QFileDialog::getOpenFileName(window(), prompt, folder, filter);
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

void cntSync::btnSelectVideo_Action()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  const QString video = ChooseVideo(m_queue->Row(row).sPath);
  if (video.isEmpty())
    return;
  // The row selected once the dialog has closed.
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record)
    return;
  record->iStatus = SyncQueueModel::kLoadedWithVideo;
  record->fiVidFile = video;
  m_queue->SetStatus(m_lbxFileDrop->ListIndex(), SyncQueueModel::kLoadedWithVideo);
  if (Globals::bGlbVcConnected)
    ShellLaunchGetImdb(record);
  m_lbxFileDrop->viewport()->update();
  UpdSyncDetails();
}

void cntSync::FileLabel_MouseDown(KxLabel *label, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
  const QString file = label->kxFolderItemTag;
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  if (DesktopOpen::IsContextualClick(button, modifiers)) {
    MethodsTools::ShowFileOnDisk(file);
    return;
  }
  if (MethodsExtends::fiFileHasDefaultApp(file, true))
    DesktopOpen::OpenWithDefaultApp(file, label == m_lblSubtitle || Globals::bGlbPlayerForeground);
}

void cntSync::btnPlayVideo_Action()
{
  const QString video = m_lblVideo->kxFolderItemTag;
  if (video.isEmpty() || !QFileInfo::exists(video))
    return;
  DesktopOpen::OpenWithDefaultApp(video, Globals::bGlbPlayerForeground);
}

void cntSync::ConnectFileLabels()
{
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo}) {
    label->setKxEllipsis(true);
    label->setKxMouseDownOnText(true);
    connect(label, &KxLabel::MouseDown, this, [this, label] {
      KxMouseTip::Hide();
      FileLabel_MouseDown(label, m_lastLabelButton, m_lastLabelModifiers);
    });
    label->installEventFilter(this);
  }
  m_lblAnalyzeResult->setKxEllipsis(true);
  // A name drawn cut shows itself whole; a caption shows its file's path.
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo, m_lblAnalyzeResult})
    connect(label, &KxLabel::MouseEnter, this,
            [label] { label->setKxToolTip(label->kxIsEllipsed ? label->kxText() : QString()); });
  for (KxLabel *caption : {m_lblSubtitleTxt, m_lblVideoTxt})
    connect(caption, &KxLabel::MouseEnter, this, [caption] {
      caption->setKxToolTip(caption->kxFolderItemTag.isEmpty() ? QString()
                                                               : QDir::toNativeSeparators(caption->kxFolderItemTag));
    });
}
