// The Add-to-TV details pane: its controls, their places and looks, the
// colours of its labels and the facts' texts.
#include "addtotv/cntAddToTVDetails.h"

#include "addtotv/AddToTvRequests.h"

#include "controls/AccessibleName.h"
#include "controls/CaptionedCombo.h"
#include "controls/Canvas.h"
#include "controls/TypingLimit.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/EdgeLocks.h"
#include "controls/FocusMoves.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "found/SubsFoundList.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "state/Globals.h"
#include "title/TitleArtState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

// Labels are made with this colour; SetColors gives them the page's.
const QColor kCreatedText(240, 240, 240);

// Works on a copy of the label's palette, so the new WindowText colour takes effect only once the
// copy is set back.
void setLabelColor(QLabel *label, const QColor &colour)
{
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// Sets the control's rectangle and then the edges it keeps to its parent, so every layout call
// here states both together.
void place(QWidget *control, const QRect &rect, int edges)
{
  control->setGeometry(rect);
  EdgeLocks::Lock(control, edges);
}

// kLT keeps a control's place at the top left, kLTR also stretches it with the pane's width, and
// kRB keeps it at the bottom right with the conversion controls.
constexpr int kLT = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kLTR = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
constexpr int kRB = EdgeLocks::Right | EdgeLocks::Bottom;

} // namespace

// The build order matters: lbxIMDbSearch_Open reads the search field's geometry from BuildIdRow
// and Start's top from BuildConversionControls, so it must run after both. Tab then goes from the
// id and search fields to the episodes, to Start All, and last to Start.
cntAddToTVDetails::cntAddToTVDetails(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntDetails"));
  resize(534, 182);
  // Only the controls inside take the focus; the pane itself never does.
  setFocusPolicy(Qt::NoFocus);
  m_gbVideo = new QGroupBox(this);
  m_gbVideo->setObjectName(QStringLiteral("gbVideo"));
  m_gbVideo->setFont(KxFonts::System());
  // The group box fills the pane with all four edges locked, so it resizes with the pane and
  // carries the other controls.
  place(m_gbVideo, QRect(0, 0, 534, 182), EdgeLocks::All);
  BuildIdRow();
  BuildFacts();
  BuildConversionControls();
  lbxIMDbSearch_Open();
  setTabOrder(m_txtIMDb, m_txtIMDbSearch);
  setTabOrder(m_txtIMDbSearch, m_popEpisodes);
  setTabOrder(m_popEpisodes, m_btnConvertAllVideos);
  setTabOrder(m_btnConvertAllVideos, m_btnConvertVideo);
}

// Plain labels go into the group box in the small system font, with the created colour until
// SetColors gives them the page's colours.
QLabel *cntAddToTVDetails::MakeLabel(const QString &name, const QString &text, const QRect &rect, int edges)
{
  auto *label = new QLabel(text, m_gbVideo);
  label->setObjectName(name);
  label->setFont(KxFonts::SmallSystem());
  setLabelColor(label, kCreatedText);
  place(label, rect, edges);
  return label;
}

// A drawn label, with its font given by name and the created colour until SetColors runs.
KxLabel *cntAddToTVDetails::MakeKxLabel(const QString &name, const QRect &rect, int edges)
{
  auto *label = new KxLabel(m_gbVideo);
  label->setObjectName(name);
  label->setKxTextFont(QStringLiteral("SmallSystem"));
  label->setKxTextSize(0);
  label->setKxTextColor(kCreatedText);
  place(label, rect, edges);
  return label;
}

// Captions sit in a 150-pixel column at x 6 and values start at x 158, on rows at y 7, 26 and 46.
void cntAddToTVDetails::BuildIdRow()
{
  const QString colon = QStringLiteral(":");
  m_lblVideoTxt = MakeKxLabel(QStringLiteral("lblVideoTxt"), QRect(6, 7, 150, 20), kLT);
  m_lblVideoTxt->setKxText(Loc::kGenVideoFile() + colon);
  // The value stretches with the pane and shortens its text with an ellipsis; on Enter,
  // eventFilter gives it a tooltip holding the whole text, but only while the text is shortened.
  m_lblVideo = MakeKxLabel(QStringLiteral("lblVideo"), QRect(158, 7, 370, 20), kLTR);
  m_lblVideo->setKxEllipsis(true);
  m_lblVideo->setKxMouseDownOnText(true);
  // Named by its caption, the video's name read as its value.
  m_lblVideo->setAccessibleName(Loc::kGenVideoFile());
  // The lambda reads the label's text each time it is asked, so assistive technology gets the
  // current video and not the one shown at build time.
  DrawnControlAccessible::Expose(
    m_lblVideo, {{}, {}, QAccessible::StaticText, {}, [label = m_lblVideo] { return label->kxText(); }});
  // These filters let eventFilter record whether a press was contextual and set both labels'
  // tooltips on Enter.
  m_lblVideo->installEventFilter(this);
  m_lblVideoTxt->installEventFilter(this);
  // The label reports presses on its text only; whether the press was
  // contextual was seen by the event filter just before. A press made
  // without a mouse (assistive technology) is a plain one.
  connect(m_lblVideo, &KxLabel::MouseDown, this,
          [this] { emit VideoPressed(std::exchange(m_bContextualPress, false)); });

  m_lblIMDbTxt = MakeLabel(QStringLiteral("lblIMDbTxt"), Loc::kGenIMDbID() + colon, QRect(6, 26, 150, 20), kLT);
  m_txtIMDb = new QLineEdit(m_gbVideo);
  m_txtIMDb->setObjectName(QStringLiteral("txtIMDb"));
  m_txtIMDb->setAccessibleName(Loc::kGenIMDbID());
  m_txtIMDb->setFont(KxFonts::SmallSystem());
  m_txtIMDb->setPlaceholderText(Loc::kGenNotApplicableAbbreviation());
  // Digits only, at most eight, whether typed or pasted; an id set by code
  // is shown whole.
  TypingLimit::Apply(m_txtIMDb, 8, QStringLiteral("\\d"));
  // Key presses reach txtIMDb_KeyDown through eventFilter; only Escape is consumed there.
  m_txtIMDb->installEventFilter(this);
  place(m_txtIMDb, QRect(158, 26, 68, 20), kLT);
  connect(m_txtIMDb, &QLineEdit::textChanged, this, &cntAddToTVDetails::ImdbTextChanged);

  m_lblIMDbSearchTxt = MakeLabel(QStringLiteral("lblIMDbSearchTxt"), Loc::kGenSearch() + colon,
                                 QRect(224, 26, 73, 20), kLT);
  // Right-aligned, the caption ends at x 297, next to the field that starts at x 302.
  m_lblIMDbSearchTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_txtIMDbSearch = new QLineEdit(m_gbVideo);
  m_txtIMDbSearch->setObjectName(QStringLiteral("txtIMDbSearch"));
  m_txtIMDbSearch->setAccessibleName(Loc::kGenSearch());
  m_txtIMDbSearch->setFont(KxFonts::SmallSystem());
  m_txtIMDbSearch->setPlaceholderText(Loc::kMetaMovieOrTvShow());
  TypingLimit::Apply(m_txtIMDbSearch, 254);
  place(m_txtIMDbSearch, QRect(302, 26, 226, 20), kLTR);

  m_lblEpisodeTxt = MakeLabel(QStringLiteral("lblEpisodeTxt"), Loc::kMetaEpisode() + colon, QRect(6, 46, 150, 20),
                              kLT);
  // The combo starts disabled and empty of rows.
  m_popEpisodes = new CaptionedCombo(m_gbVideo);
  m_popEpisodes->setObjectName(QStringLiteral("popEpisodes"));
  CaptionedCombo::Mark(m_popEpisodes, Loc::kMetaEpisode());
  m_popEpisodes->setFont(KxFonts::SmallSystem());
  m_popEpisodes->setEnabled(false);
  // The filter turns a press on the enabled combo, or the focus moving to it, into
  // EpisodesReached, and the pointer entering it into EpisodesEntered.
  m_popEpisodes->installEventFilter(this);
  place(m_popEpisodes, QRect(158, 47, 139, 20), kLT);
}

// Chapters sit on the row at y 106, above optimisation at y 126, although they are made after it.
// The optimisation value is 112 pixels wide and ends at x 270, clear of the progress text at x 284
// on the same row.
void cntAddToTVDetails::BuildFacts()
{
  const QString colon = QStringLiteral(":");
  const QString na = Loc::kGenNotApplicableAbbreviation();
  m_lblConvSpeedTxt = MakeLabel(QStringLiteral("lblConvSpeedTxt"), Loc::kAddToIConversionSpeed() + colon,
                                QRect(6, 66, 150, 20), kLT);
  m_lblFileSizeTxt = MakeLabel(QStringLiteral("lblFileSizeTxt"), Loc::kMetaFileSize() + colon,
                               QRect(6, 86, 150, 20), kLT);
  m_lblOptimizationTxt = MakeLabel(QStringLiteral("lblOptimizationTxt"), Loc::kAddToIVideoOptimization() + colon,
                                   QRect(6, 126, 150, 20), kLT);
  m_lblChaptersTxt = MakeLabel(QStringLiteral("lblChaptersTxt"), Loc::kAddToIChapters() + colon,
                               QRect(6, 106, 150, 20), kLT);
  m_lblConvSpeed = MakeLabel(QStringLiteral("lblConvSpeed"), na, QRect(158, 66, 139, 20), kLT);
  m_lblFileSize = MakeLabel(QStringLiteral("lblFileSize"), na, QRect(158, 86, 140, 20), kLT);
  m_lblChapters = MakeLabel(QStringLiteral("lblChapters"), na, QRect(158, 106, 139, 20), kLT);
  m_lblOptimization = MakeLabel(QStringLiteral("lblOptimization"), na, QRect(158, 126, 112, 20), kLT);
}

void cntAddToTVDetails::BuildConversionControls()
{
  // The progress text, the bar and both buttons keep to the bottom right, so they follow the
  // pane's lower right corner when it resizes.
  m_lblProgress = MakeKxLabel(QStringLiteral("lblProgress"), QRect(284, 125, 246, 20), kRB);
  m_lblProgress->setKxEllipsis(true);
  m_lblProgress->setKxTextCenterH(true);
  m_lblProgress->setKxTextCenterV(true);
  // The time remaining shows while the pointer is over the progress text.
  m_lblProgress->setKxTooltipOnText(true);
  // A text to assistive technology, named (as the bar below it) by the text
  // it shows when the conversion controls set it.
  DrawnControlAccessible::Expose(m_lblProgress, {{}, {}, QAccessible::StaticText, {}});
  m_pbProgress = new QProgressBar(m_gbVideo);
  m_pbProgress->setObjectName(QStringLiteral("pbProgress"));
  // Hidden until ShowConversionControls shows it; ShowConversionBar sets its range and value again
  // every time.
  m_pbProgress->setRange(0, 100);
  m_pbProgress->setValue(100);
  m_pbProgress->setTextVisible(false);
  m_pbProgress->hide();
  place(m_pbProgress, QRect(284, 144, 245, 10), kRB);
  m_cvsAdvanced = new Canvas(m_gbVideo);
  m_cvsAdvanced->setObjectName(QStringLiteral("cvsAdvanced"));
  m_cvsAdvanced->setFocusPolicy(Qt::NoFocus);
  // This place is only a starting point: cvsAdvanced_Paint moves the canvas at each paint, making
  // it 20 by 20, 8 pixels left of Start and 6 above the group's bottom.
  place(m_cvsAdvanced, QRect(256, 154, 24, 24), EdgeLocks::Left | EdgeLocks::Bottom);
  m_btnConvertVideo = new QPushButton(Loc::kAddToIStart(), m_gbVideo);
  m_btnConvertVideo->setObjectName(QStringLiteral("btnConvertVideo"));
  m_btnConvertVideo->setAccessibleName(Loc::kAddToIStart());
  m_btnConvertVideo->setFont(KxFonts::System());
  // Neither button becomes the default one when it gets the focus.
  m_btnConvertVideo->setAutoDefault(false);
  m_btnConvertVideo->setEnabled(false);
  place(m_btnConvertVideo, QRect(284, 156, 120, 20), kRB);
  m_btnConvertAllVideos = new QPushButton(Loc::kAddToIStartAll(), m_gbVideo);
  m_btnConvertAllVideos->setObjectName(QStringLiteral("btnConvertAllVideos"));
  m_btnConvertAllVideos->setAccessibleName(Loc::kAddToIStartAll());
  m_btnConvertAllVideos->setFont(KxFonts::System());
  m_btnConvertAllVideos->setAutoDefault(false);
  m_btnConvertAllVideos->setEnabled(false);
  place(m_btnConvertAllVideos, QRect(408, 156, 120, 20), kRB);
  // eventFilter turns a press on either enabled button into ConvertButtonPressed; the page then
  // gives the button the focus and closes the title suggestion list.
  m_btnConvertVideo->installEventFilter(this);
  m_btnConvertAllVideos->installEventFilter(this);
}

// The page changes the button captions between Start, Stop and OK through here, so the accessible
// name changes along with the text shown.
void cntAddToTVDetails::SetCaption(QPushButton *button, const QString &caption)
{
  button->setText(caption);
  AccessibleName::Follow(button, caption);
}

// The list hangs from the search field, one pixel in from each side, and ends 6 above Start. With
// the field at (302, 26, 226, 20) and Start at y 156, it sits at x 303 and y 46 and is 224 wide
// and 104 high. It is raised so that it covers the labels and the combo it overlaps.
void cntAddToTVDetails::lbxIMDbSearch_Open()
{
  m_lbxIMDbSearch = new ListBox(m_gbVideo);
  m_lbxIMDbSearch->setObjectName(QStringLiteral("lbxIMDbSearch"));
  m_lbxIMDbSearch->setAccessibleName(Loc::kMetaMovieOrTvShow());
  m_lbxIMDbSearch->setFont(KxFonts::SmallSystem());
  m_lbxIMDbSearch->setFocusPolicy(Qt::ClickFocus);
  m_lbxIMDbSearch->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    SubsFoundList::PaintBackground(g, row, cell);
  };
  // The list hangs from the title field, 2 narrower, down to 6 above Start.
  const QRect field = m_txtIMDbSearch->geometry();
  const int top = field.top() + field.height();
  place(m_lbxIMDbSearch, QRect(field.left() + 1, top, field.width() - 2, m_btnConvertVideo->y() - top - 6), kLTR);
  m_lbxIMDbSearch->hide();
  m_lbxIMDbSearch->raise();
}

// Captions take the fourth text colour and values the first, as does the progress text.
void cntAddToTVDetails::SetColors(const TitleArtState &colours)
{
  const QColor caption = colours.cArtTextColor4;
  const QColor value = colours.cArtTextColor1;
  m_lblVideoTxt->setKxTextColor(caption);
  m_lblVideo->setKxTextColor(value);
  for (QLabel *label : {m_lblIMDbTxt, m_lblIMDbSearchTxt, m_lblEpisodeTxt, m_lblConvSpeedTxt, m_lblFileSizeTxt,
                        m_lblOptimizationTxt, m_lblChaptersTxt})
    setLabelColor(label, caption);
  for (QLabel *label : {m_lblConvSpeed, m_lblFileSize, m_lblOptimization, m_lblChapters})
    setLabelColor(label, value);
  m_lblProgress->setKxTextColor(value);
}

void cntAddToTVDetails::ShowFacts(const AddToTvFacts::Facts &facts)
{
  m_lblConvSpeed->setText(facts.sSpeed);
  m_lblFileSize->setText(facts.sSize);
  m_lblChapters->setText(facts.sChapters);
  m_lblOptimization->setText(facts.sOptimization);
}

// Returns the controls to Start and Start All, both greyed out, and empties and disables the
// episodes combo; SetEnabledInPlace keeps the focus on a control it disables.
void cntAddToTVDetails::ResetConversionControls()
{
  m_lblProgress->hide();
  m_pbProgress->hide();
  SetCaption(m_btnConvertVideo, Loc::kAddToIStart());
  FocusMoves::SetEnabledInPlace(m_btnConvertVideo, false);
  SetCaption(m_btnConvertAllVideos, Loc::kAddToIStartAll());
  FocusMoves::SetEnabledInPlace(m_btnConvertAllVideos, false);
  CaptionedCombo::SetRows(m_popEpisodes, {}, -1);
  FocusMoves::SetEnabledInPlace(m_popEpisodes, false);
}

// Returning true makes eventFilter swallow Escape after it clears the field; every other key goes
// on to the field as typed.
bool cntAddToTVDetails::txtIMDb_KeyDown(int key)
{
  if (key != Qt::Key_Escape)
    return false;
  m_txtIMDb->setText(QString());
  return true;
}

void cntAddToTVDetails::ShellLaunchGetImdb(quint64 video, const QString &path, const QString &first,
                                           const QString &second, const QString &third)
{
  // Nothing is asked while the connection flag is off or while no submitter has been set.
  if (!Globals::bGlbVcConnected || !fnSubmitToRunner)
    return;
  fnSubmitToRunner(video, AddToTvRequests::InfoIds(path, first, second, third));
}

// Only the IMDb field's key presses return early. Each other check just emits a signal or records
// something and then falls through to the base filter, so the control still handles the event
// itself.
bool cntAddToTVDetails::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == m_txtIMDb && event->type() == QEvent::KeyPress)
    return txtIMDb_KeyDown(static_cast<QKeyEvent *>(event)->key());
  // A disabled control takes no press, and the focus given back with the
  // window or after a menu is no move to the popup.
  if (watched == m_popEpisodes && (FocusMoves::IsPressOnEnabled(watched, event) || FocusMoves::IsMovedHere(event)))
    emit EpisodesReached();
  if ((watched == m_btnConvertVideo || watched == m_btnConvertAllVideos)
      && FocusMoves::IsPressOnEnabled(watched, event))
    emit ConvertButtonPressed(static_cast<QPushButton *>(watched));
  if (watched == m_popEpisodes && event->type() == QEvent::Enter)
    emit EpisodesEntered();
  // The filter sees the press before the label does, so the flag is set before the label emits
  // MouseDown. The lambda connected to MouseDown reads the flag and resets it with std::exchange,
  // so a later press that does not pass through here counts as a plain one.
  if (watched == m_lblVideo && event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    m_bContextualPress = DesktopOpen::IsContextualClick(*press);
  }
  if (watched == m_lblVideo && event->type() == QEvent::Enter)
    m_lblVideo->setKxToolTip(m_lblVideo->kxIsEllipsed ? m_lblVideo->kxText() : QString());
  // The caption's tip is the video's full path.
  if (watched == m_lblVideoTxt && event->type() == QEvent::Enter)
    m_lblVideoTxt->setKxToolTip(m_lblVideoTxt->kxFolderItemTag);
  return QWidget::eventFilter(watched, event);
}
