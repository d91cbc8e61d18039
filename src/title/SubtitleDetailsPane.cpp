// The rows, colours, tooltips and links that the details panes of the
// Download and the Search pages share.
#include "title/SubtitleDetailsPane.h"

#include "state/Globals.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "title/TitleArtState.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>

// The pane draws no background of its own, so the page behind it shows through, and it never takes
// focus itself.
SubtitleDetailsPane::SubtitleDetailsPane(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntDetails"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
}

QLabel *SubtitleDetailsPane::PlainLabel(QWidget *parent, const QString &text)
{
  auto *label = new QLabel(text, parent);
  label->setFont(KxFonts::SmallSystem());
  label->setWordWrap(false);
  // Texts from answers show as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

KxLabel *SubtitleDetailsPane::LinkLabel(QWidget *parent, const QString &text)
{
  auto *label = new KxLabel(parent);
  label->setKxTextFont(QStringLiteral("SmallSystem"));
  label->setKxTextSize(0);
  label->setKxTextColor(QColor(0, 0, 0));
  label->setKxText(text);
  return label;
}

// The button starts disabled and is never a default or auto-default button; its text is set both
// on the button and through setKxText.
KxAutoSizeButton *SubtitleDetailsPane::Button(QWidget *parent, const QString &text)
{
  auto *btn = new KxAutoSizeButton(parent);
  btn->setFont(KxFonts::System());
  btn->setAutoDefault(false);
  btn->setDefault(false);
  btn->kxMinimumWidth = 140;
  btn->kxMargin = 0;
  btn->kxAutoSizeLock = 1;
  btn->setEnabled(false);
  btn->setText(text);
  btn->setKxText(text);
  return btn;
}

// Plain labels take their colour from the palette's window-text role; the palette is copied,
// changed and set back, so its other roles stay as they were.
void SubtitleDetailsPane::SetTextColor(QLabel *label, const QColor &color)
{
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// A link shows a pointing hand and bold text; with link false the label goes back to an arrow and
// normal weight.
void SubtitleDetailsPane::SetLink(KxLabel *label, bool link)
{
  label->kxMouseCursor = QCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  label->kxMouseCursorOnText = link;
  label->setKxBold(link);
}

// The row labels and the button must exist already, and each run adds another colon to every
// caption, so this runs once per pane. The event filter sees each mouse press on the two links
// before the labels do, so m_bContextualPress holds that press's kind when a MouseDown handler
// reads it.
void SubtitleDetailsPane::OpenSharedRows()
{
  for (QLabel *caption : {m_lblSubtitleFoundTxt, m_lblBestMatchTxt, m_lblLanguageTxt, m_lblHearingImpairedTxt,
                          m_lblImdbIdTxt, m_lblUploaderRankTxt, m_lblDownLoadsTxt})
    caption->setText(caption->text() + QLatin1Char(':'));
  // This caption is a drawn label, so its colon goes through setKxText with the translated text
  // instead of through the loop above.
  m_lblSubtitleSavedAsTxt->setKxText(Loc::kGenSavedAs() + QLatin1Char(':'));
  m_lblSubtitleSavedAs->setKxEllipsis(true);
  m_lblSubtitleSavedAs->setKxMouseDownOnText(true);
  m_lblSubtitleFound->setKxEllipsis(true);
  m_lblImdbId->setKxMouseDownOnText(true);
  m_btnSaveSubtitle->setFocusPolicy(Qt::StrongFocus);

  connect(m_lblSubtitleSavedAs, &KxLabel::MouseDown, this, &SubtitleDetailsPane::lblSubtitleSavedAs_MouseDown);
  connect(m_lblSubtitleSavedAs, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblSubtitleSavedAs); });
  connect(m_lblSubtitleSavedAsTxt, &KxLabel::MouseEnter, this,
          [this] { CaptionLabel_MouseEnter(m_lblSubtitleSavedAsTxt); });
  connect(m_btnSaveSubtitle, &QPushButton::clicked, this, &SubtitleDetailsPane::SaveSubtitle);
  connect(m_lblSubtitleFound, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblSubtitleFound); });
  connect(m_lblImdbId, &KxLabel::MouseDown, this, &SubtitleDetailsPane::lblImdbId_MouseDown);
  for (KxLabel *link : {m_lblSubtitleSavedAs, m_lblImdbId})
    link->installEventFilter(this);
  ExposeLink(m_lblSubtitleSavedAs, [this] { lblSubtitleSavedAs_MouseDown(); });
  ExposeLink(m_lblImdbId, [this] { lblImdbId_MouseDown(); });
}

// A press through assistive technology first clears m_bContextualPress, so an earlier context
// click cannot turn it into showing the file on disk. The label is reported as a link named by its
// drawn text, and the last callback is true only while that text is not empty.
void SubtitleDetailsPane::ExposeLink(KxLabel *label, std::function<void()> press)
{
  DrawnControlAccessible::Expose(label, {[this, press = std::move(press)] {
                                           m_bContextualPress = false;
                                           press();
                                         },
                                         [label] { return label->kxText(); }, QAccessible::Link,
                                         [label] { return !label->kxText().isEmpty(); }});
}

// This only records whether the press is contextual; the event always goes on to the base filter.
bool SubtitleDetailsPane::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    m_bContextualPress = DesktopOpen::IsContextualClick(*press);
  }
  return QWidget::eventFilter(watched, event);
}

// Both colours come from the title's art while one is set and fall back to the global grey and
// black otherwise.
QColor SubtitleDetailsPane::CaptionColor() const
{
  return m_art ? m_art->cArtTextColor4 : Globals::cGlbColorGreyDark1;
}

QColor SubtitleDetailsPane::ValueColor() const
{
  return m_art ? m_art->cArtTextColor1 : Globals::cGlbColorBlack;
}

// Drawn labels take their colour through setKxTextColor and plain ones through the palette; each
// caption gets the caption colour and each value the value colour.
void SubtitleDetailsPane::SetColors()
{
  const QColor caption = CaptionColor();
  const QColor value = ValueColor();
  SetTextColor(m_lblSubtitleFoundTxt, caption);
  m_lblSubtitleFound->setKxTextColor(value);
  m_lblSubtitleSavedAsTxt->setKxTextColor(caption);
  m_lblSubtitleSavedAs->setKxTextColor(value);
  const std::pair<QLabel *, QLabel *> plainRows[] = {
    {m_lblBestMatchTxt, m_lblBestMatch}, {m_lblLanguageTxt, m_lblLanguage},
    {m_lblHearingImpairedTxt, m_lblHearingImpaired}};
  for (const auto &[txt, val] : plainRows) {
    SetTextColor(txt, caption);
    SetTextColor(val, value);
  }
  SetTextColor(m_lblImdbIdTxt, caption);
  m_lblImdbId->setKxTextColor(value);
  SetTextColor(m_lblUploaderRankTxt, caption);
  SetTextColor(m_lblUploaderRank, value);
  SetTextColor(m_lblDownLoadsTxt, caption);
  SetTextColor(m_lblDownLoads, value);
}

void SubtitleDetailsPane::ShowValues(const SubtitleDetailsValues::Values &v)
{
  // The drawn values have no text of their own for assistive technology:
  // they are named by what they show.
  m_lblSubtitleFound->setAccessibleName(v.sSubtitleFound);
  m_lblSubtitleSavedAs->setAccessibleName(v.sSubtitleSavedAs);
  m_lblImdbId->setAccessibleName(v.sImdbId);
  m_lblSubtitleFound->setKxText(v.sSubtitleFound);
  // The saved file's path sits on both labels: the caption shows it as a tooltip and the value
  // opens it. An empty path leaves the value without the link look.
  m_lblSubtitleSavedAsTxt->kxFolderItemTag = v.sSavedFile;
  m_lblSubtitleSavedAs->setKxText(v.sSubtitleSavedAs);
  m_lblSubtitleSavedAs->kxFolderItemTag = v.sSavedFile;
  SetLink(m_lblSubtitleSavedAs, !v.sSavedFile.isEmpty());
  m_lblBestMatch->setText(v.sBestMatch);
  m_lblLanguage->setText(v.sLanguage);
  m_lblHearingImpaired->setText(v.sHearingImpaired);
  m_lblImdbId->setKxText(v.sImdbId);
  SetLink(m_lblImdbId, true);
  m_lblUploaderRank->setText(v.sUploaderRank);
  m_lblDownLoads->setText(v.sDownLoads);
}

// The full text appears as a tooltip only while the label cuts it short with an ellipsis;
// otherwise the tooltip is cleared.
void SubtitleDetailsPane::ValueLabel_MouseEnter(KxLabel *label)
{
  label->setKxToolTip(label->kxIsEllipsed ? label->kxText() : QString());
}

void SubtitleDetailsPane::CaptionLabel_MouseEnter(KxLabel *label)
{
  label->setKxToolTip(label->kxFolderItemTag.isEmpty() ? QString()
                                                       : QDir::toNativeSeparators(label->kxFolderItemTag));
}

void SubtitleDetailsPane::FileLink_MouseDown(KxLabel *label, bool bringToFront)
{
  const QString file = label->kxFolderItemTag;
  const bool saved = label == m_lblSubtitleSavedAs;
  // Any other label may always open its file, with OpenFile. For the saved file, a name that does
  // not open as a subtitle is shown on disk instead, and m_bSavedFileOnlyOtherApps chooses between
  // opening with the default app and OpenFile.
  OpenOrShowFile(file, m_bContextualPress, !saved || SubtitleDetailsValues::OpensAsSubtitle(file), bringToFront,
                 !saved || m_bSavedFileOnlyOtherApps);
}

void SubtitleDetailsPane::OpenOrShowFile(const QString &file, bool contextual, bool mayOpen, bool bringToFront,
                                         bool onlyOtherApps)
{
  // An empty path or a file that no longer exists does nothing, not even showing its folder.
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  if (contextual || !mayOpen) {
    MethodsTools::ShowFileOnDisk(file);
    return;
  }
  if (onlyOtherApps)
    DesktopOpen::OpenWithDefaultApp(file, bringToFront);
  else
    DesktopOpen::OpenFile(file, bringToFront);
}

void SubtitleDetailsPane::lblSubtitleSavedAs_MouseDown()
{
  // The saved subtitle always opens in front.
  FileLink_MouseDown(m_lblSubtitleSavedAs, true);
}

void SubtitleDetailsPane::lblImdbId_MouseDown()
{
  // A contextual press opens nothing; otherwise the label's text is taken as the title id for the
  // web address.
  if (!m_bContextualPress)
    DesktopOpen::OpenWebAddress(WebHosts::ImdbTitleAddress(m_lblImdbId->kxText()));
}
