#include "title/cntDownloadDetails.h"

#include "state/Globals.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "services/DesktopOpen.h"
#include "title/TitleArtState.h"
#include "controls/EdgeLocks.h"
#include "services/WebHosts.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kLeftTop = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kLeftTopRight = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
constexpr int kRightBottom = EdgeLocks::Right | EdgeLocks::Bottom;
constexpr int kAll = EdgeLocks::All;

QLabel *plainLabel(QWidget *parent, const QString &text)
{
  auto *label = new QLabel(text, parent);
  label->setFont(KxFonts::SmallSystem());
  label->setWordWrap(false);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

KxLabel *kxLabel(QWidget *parent, const QString &text)
{
  auto *label = new KxLabel(parent);
  label->setKxTextFont(QStringLiteral("SmallSystem"));
  label->setKxTextSize(0);
  label->setKxTextColor(QColor(0, 0, 0));
  label->setKxText(text);
  return label;
}

KxAutoSizeButton *button(QWidget *parent)
{
  auto *btn = new KxAutoSizeButton(parent);
  btn->setFont(KxFonts::System());
  btn->setAutoDefault(false);
  btn->setDefault(false);
  btn->kxMinimumWidth = 140;
  btn->kxMargin = 0;
  btn->kxAutoSizeLock = 1;
  btn->setEnabled(false);
  return btn;
}

void setTextColor(QLabel *label, const QColor &color)
{
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

} // namespace

cntDownloadDetails::cntDownloadDetails(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntDetails"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
  resize(kDesignWidth, kDesignHeight);
  CreateControls();
  OpenControls();
}

template <class Control>
Control *cntDownloadDetails::Add(Control *control, const char *name, const QRect &design, int edges)
{
  control->setObjectName(QLatin1String(name));
  control->setGeometry(design);
  if (!qobject_cast<QAbstractButton *>(control))
    control->setFocusPolicy(Qt::NoFocus);
  EdgeLocks::Lock(control, edges);
  return control;
}

void cntDownloadDetails::CreateControls()
{
  m_gbSubDetails = Add(new QGroupBox(this), "gbSubDetails", {0, 0, 534, 192}, kAll);
  m_gbSubDetails->setFont(KxFonts::System());
  m_gbSubDetails->setFlat(false);
  QWidget *gb = m_gbSubDetails;

  m_lblDownLoads = Add(plainLabel(gb, {}), "lblDownLoads", {158, 166, 240, 20}, kLeftTopRight);
  m_lblUploaderRank = Add(plainLabel(gb, {}), "lblUploaderRank", {158, 146, 250, 20}, kLeftTopRight);
  m_lblHearingImpaired = Add(plainLabel(gb, {}), "lblHearingImpaired", {158, 106, 370, 20}, kLeftTopRight);
  m_lblLanguage = Add(plainLabel(gb, {}), "lblLanguage", {158, 86, 370, 20}, kLeftTopRight);
  m_lblBestMatch = Add(plainLabel(gb, {}), "lblBestMatch", {158, 66, 370, 20}, kLeftTopRight);
  m_lblSubtitleFoundTxt = Add(plainLabel(gb, Loc::kGenSubtitleFound()), "lblSubtitleFoundTxt",
                              {6, 26, 150, 20}, kLeftTop);
  m_lblBestMatchTxt = Add(plainLabel(gb, Loc::kGenBestMatch()), "lblBestMatchTxt", {6, 66, 150, 20}, kLeftTop);
  m_lblLanguageTxt = Add(plainLabel(gb, Loc::kGenLanguage()), "lblLanguageTxt", {6, 86, 150, 20}, kLeftTop);
  m_lblHearingImpairedTxt = Add(plainLabel(gb, Loc::kGenHearingImpaired()), "lblHearingImpairedTxt",
                                {6, 106, 150, 20}, kLeftTop);
  m_lblImdbIdTxt = Add(plainLabel(gb, Loc::kGenIMDbID()), "lblImdbIdTxt", {6, 126, 150, 20}, kLeftTop);
  m_lblUploaderRankTxt = Add(plainLabel(gb, Loc::kGenUploaderRank()), "lblUploaderRankTxt",
                             {6, 146, 150, 20}, kLeftTop);
  m_lblDownLoadsTxt = Add(plainLabel(gb, Loc::kGenNumberOfDownloads()), "lblDownLoadsTxt",
                          {6, 166, 150, 20}, kLeftTop);
  m_lblSubtitleSavedAs = Add(kxLabel(gb, {}), "lblSubtitleSavedAs", {158, 47, 370, 20}, kLeftTopRight);
  m_lblSubtitleSavedAsTxt = Add(kxLabel(gb, {}), "lblSubtitleSavedAsTxt", {6, 47, 150, 20}, kLeftTop);
  m_btnSaveSubtitle = Add(button(gb), "btnSaveSubtitle", {388, 166, 140, 20}, kRightBottom);
  m_btnSaveSubtitle->setFocusPolicy(Qt::StrongFocus);
  m_btnSaveSubtitle->setText(Loc::kGenSaveSubtitle());
  m_btnSaveSubtitle->setKxText(Loc::kGenSaveSubtitle());
  m_btnPlayVideo = Add(button(gb), "btnPlayVideo", {388, 144, 140, 20}, kRightBottom);
  m_btnPlayVideo->setFocusPolicy(Qt::NoFocus);
  m_btnPlayVideo->setText(Loc::kGenPlayVideo());
  m_btnPlayVideo->setKxText(Loc::kGenPlayVideo());
  m_lblSubtitleFound = Add(kxLabel(gb, {}), "lblSubtitleFound", {158, 27, 370, 20}, kLeftTopRight);
  m_lblImdbId = Add(kxLabel(gb, {}), "lblImdbId", {158, 127, 224, 20}, kLeftTopRight);
  m_lblYourVideo = Add(kxLabel(gb, {}), "lblYourVideo", {158, 7, 370, 20}, kLeftTopRight);
  m_lblYourVideoTxt = Add(kxLabel(gb, Loc::kGenVideoFile()), "lblYourVideoTxt", {6, 7, 150, 20}, kLeftTop);

  connect(m_lblSubtitleSavedAs, &KxLabel::MouseDown, this, &cntDownloadDetails::lblSubtitleSavedAs_MouseDown);
  connect(m_lblSubtitleSavedAs, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblSubtitleSavedAs); });
  connect(m_lblSubtitleSavedAsTxt, &KxLabel::MouseEnter, this,
          [this] { CaptionLabel_MouseEnter(m_lblSubtitleSavedAsTxt); });
  connect(m_btnSaveSubtitle, &QPushButton::clicked, this, &cntDownloadDetails::SaveSubtitle);
  connect(m_btnPlayVideo, &QPushButton::clicked, this, &cntDownloadDetails::btnPlayVideo_Action);
  connect(m_lblSubtitleFound, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblSubtitleFound); });
  connect(m_lblImdbId, &KxLabel::MouseDown, this, &cntDownloadDetails::lblImdbId_MouseDown);
  connect(m_lblYourVideo, &KxLabel::MouseDown, this, &cntDownloadDetails::lblYourVideo_MouseDown);
  connect(m_lblYourVideo, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblYourVideo); });
  connect(m_lblYourVideoTxt, &KxLabel::MouseEnter, this, [this] { CaptionLabel_MouseEnter(m_lblYourVideoTxt); });
  for (KxLabel *link : {m_lblSubtitleSavedAs, m_lblImdbId, m_lblYourVideo})
    link->installEventFilter(this);
}

// What each label sets up on itself once it exists: the colon of the
// captions, and the ellipsis and click-on-text of the value labels.
void cntDownloadDetails::OpenControls()
{
  for (QLabel *caption : {m_lblSubtitleFoundTxt, m_lblBestMatchTxt, m_lblLanguageTxt, m_lblHearingImpairedTxt,
                          m_lblImdbIdTxt, m_lblUploaderRankTxt, m_lblDownLoadsTxt})
    caption->setText(caption->text() + QLatin1Char(':'));
  m_lblYourVideoTxt->setKxText(m_lblYourVideoTxt->kxText() + QLatin1Char(':'));
  m_lblSubtitleSavedAsTxt->setKxText(Loc::kGenSavedAs() + QLatin1Char(':'));
  for (KxLabel *link : {m_lblYourVideo, m_lblSubtitleSavedAs}) {
    link->setKxEllipsis(true);
    link->setKxMouseDownOnText(true);
  }
  m_lblSubtitleFound->setKxEllipsis(true);
  m_lblImdbId->setKxMouseDownOnText(true);
}

bool cntDownloadDetails::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseButtonPress)
    m_bContextualPress = DesktopOpen::IsContextualClick(static_cast<QMouseEvent *>(event)->button());
  return QWidget::eventFilter(watched, event);
}

void cntDownloadDetails::SetColors()
{
  const QColor caption = m_art ? m_art->cArtTextColor4 : Globals::cGlbColorGreyDark1;
  const QColor value = m_art ? m_art->cArtTextColor1 : Globals::cGlbColorBlack;
  m_lblYourVideoTxt->setKxTextColor(caption);
  m_lblYourVideo->setKxTextColor(value);
  setTextColor(m_lblSubtitleFoundTxt, caption);
  m_lblSubtitleFound->setKxTextColor(value);
  m_lblSubtitleSavedAsTxt->setKxTextColor(caption);
  m_lblSubtitleSavedAs->setKxTextColor(value);
  const std::pair<QLabel *, QLabel *> plainRows[] = {
    {m_lblBestMatchTxt, m_lblBestMatch}, {m_lblLanguageTxt, m_lblLanguage},
    {m_lblHearingImpairedTxt, m_lblHearingImpaired}};
  for (const auto &[txt, val] : plainRows) {
    setTextColor(txt, caption);
    setTextColor(val, value);
  }
  setTextColor(m_lblImdbIdTxt, caption);
  m_lblImdbId->setKxTextColor(value);
  setTextColor(m_lblUploaderRankTxt, caption);
  setTextColor(m_lblUploaderRank, value);
  setTextColor(m_lblDownLoadsTxt, caption);
  setTextColor(m_lblDownLoads, value);
}

void cntDownloadDetails::ValueLabel_MouseEnter(KxLabel *label)
{
  label->setKxToolTip(label->kxIsEllipsed ? label->kxText() : QString());
}

void cntDownloadDetails::CaptionLabel_MouseEnter(KxLabel *label)
{
  label->setKxToolTip(label->kxFolderItemTag.isEmpty() ? QString()
                                                       : QDir::toNativeSeparators(label->kxFolderItemTag));
}

void cntDownloadDetails::FileLink_MouseDown(KxLabel *label, bool bringToFront)
{
  const QString file = label->kxFolderItemTag;
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  if (m_bContextualPress) {
    MethodsTools::ShowFileOnDisk(file);
    return;
  }
  DesktopOpen::OpenWithDefaultApp(file, bringToFront);
}

void cntDownloadDetails::lblYourVideo_MouseDown()
{
  FileLink_MouseDown(m_lblYourVideo, Globals::bGlbPlayerForeground);
}

void cntDownloadDetails::lblSubtitleSavedAs_MouseDown()
{
  FileLink_MouseDown(m_lblSubtitleSavedAs, true);
}

void cntDownloadDetails::lblImdbId_MouseDown()
{
  if (!m_bContextualPress)
    DesktopOpen::OpenWebAddress(WebHosts::ImdbTitleAddress(m_lblImdbId->kxText()));
}

void cntDownloadDetails::btnPlayVideo_Action()
{
  DesktopOpen::OpenWithDefaultApp(m_lblYourVideo->kxFolderItemTag, Globals::bGlbPlayerForeground);
}
