// Showing a title on a page's right side: cover, colours, layout, title
// lines and metadata text.
#include "title/TitleMetaSide.h"

#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "i18n/Loc.h"
#include "helpers/MetaParser.h"
#include "title/MetaDisplayText.h"
#include "title/MetaTextEdit.h"
#include "title/TitleArtState.h"
#include "controls/MethodsToolsWidgets.h"
#include "util/structCoverArt.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// The title lines start this far right of the right panel's left edge, just
// right of the cover thumbnail, and end this far from the page's right edge.
constexpr int kTitleInset = 166;
constexpr int kTitleRightMargin = 16;
// The metadata text starts this many pixels left of the title lines and is as much wider, so its
// right edge lines up with theirs: a left of 200 and a width of 300 give the text 195 and 305.
constexpr int kTextOutdent = 5;

// Fills either kind of text area that Controls allows; any other scroll area keeps its text.
void setText(QAbstractScrollArea *area, const QString &text)
{
  if (auto *edit = qobject_cast<QTextEdit *>(area))
    edit->setPlainText(text);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(area))
    plain->setPlainText(text);
}

// Sets the text colour in all three colour groups, so the text keeps one colour while the window
// is inactive or the control is disabled.
void setTextColor(QWidget *area, const QColor &color)
{
  QPalette palette = area->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Text, color);
  area->setPalette(palette);
}

} // namespace

TitleMetaSide::TitleMetaSide(TitleArtState &state, const Controls &controls) : m_state(state), m_controls(controls) {}

void TitleMetaSide::ResetColors()
{
  // Only the state changes; the controls take these colours at the next PlaceMetaControls or
  // SetColors.
  m_state.cArtTextColor1 = Globals::cGlbColorBlack;
  m_state.cArtTextColor2 = Globals::cGlbColorGreyLight3;
  m_state.cArtTextColor3 = Globals::cGlbColorGreyDark1;
  m_state.cArtTextColor4 = Globals::cGlbColorGreyDark1;
  m_state.cBorderColor = Globals::cGlbColorGreyLight;
}

void TitleMetaSide::ForgetPoster()
{
  m_state.oCurrentPosterImage = QImage();
  m_state.oCurrentPosterImageBlur = QImage();
  m_state.bCoverShown = false;
}

void TitleMetaSide::HideTitle()
{
  m_controls.lblMetaData1->hide();
  m_controls.lblMetaData2->hide();
  m_controls.txtMetaData->hide();
}

void TitleMetaSide::ShowNoTitle()
{
  HideTitle();
  m_controls.lblMetaData1->setKxText(QString());
  m_controls.lblMetaData2->setKxText(QString());
  setText(m_controls.txtMetaData, QString());
  ForgetPoster();
  // With bShowBorder false, the right panel is painted with the plain grey outline instead of the
  // cover's frame and separator.
  m_state.bShowBorder = false;
}

void TitleMetaSide::Show(const structMetaData &meta)
{
  // The cover comes first so that PlaceMetaControls colours the lines and the text with this
  // cover's colours rather than the previous ones.
  TakeCover(meta);
  PlaceMetaControls();
  m_state.bShowBorder = true;
  m_controls.lblMetaData1->setKxText(meta.sTitle);
  m_controls.lblMetaData2->setKxText(MetaDisplayText::SecondTitleLine(meta));
  setText(m_controls.txtMetaData, MetaDisplayText::Text(meta));
}

void TitleMetaSide::TakeCover(const structMetaData &meta)
{
  // When no art is cached under the poster key (value() gives a null pointer), the pictures are
  // dropped but the colours stay as they were, such as the plain ones after ResetColors.
  const std::shared_ptr<structCoverArt> art = Globals::dicGlbCoverArt.value(MetaParser::PosterOf(meta));
  if (!art) {
    ForgetPoster();
    return;
  }
  // The same picture stays untouched, so a repeated refresh changes nothing.
  if (m_state.oCurrentPosterImage.isNull()
      || m_state.oCurrentPosterImage.cacheKey() != art->oPosterImageShadow.cacheKey()) {
    m_state.oCurrentPosterImage = art->oPosterImageShadow;
    m_state.oCurrentPosterImageBlur = art->oPosterImageBlur;
    m_state.bCoverShown = true;
  }
  // Without fancy colours the cover is still shown, but the texts keep their current colours; with
  // them, the captions take the cover's second colour, the same as the second title line.
  if (Globals::bGlbShowFancyColors) {
    m_state.cArtTextColor1 = art->cColor1;
    m_state.cArtTextColor2 = art->cColor2;
    m_state.cArtTextColor3 = art->cColor3;
    m_state.cArtTextColor4 = art->cColor2;
    m_state.cBorderColor = art->cColor4;
  }
}

// The title lines and the text fill the width right of the thumbnail; their
// tops and heights stay.
void TitleMetaSide::PlaceMetaControls()
{
  QWidget *panel = m_controls.panel;
  // Gives a control's x in the page's coordinates, because the layout is worked out there while
  // each control sits inside its own parent.
  const auto panelX = [panel](const QWidget *w) { return w == panel ? 0 : w->mapTo(panel, QPoint(0, 0)).x(); };
  const auto place = [&](QWidget *control, int left, int width) {
    control->setGeometry(left - panelX(control->parentWidget()), control->y(), width, control->height());
  };
  // A right panel at x 400 gives a left of 566; on a page 900 wide the width is 900 - 566 - 16 =
  // 318.
  const int left = panelX(m_controls.cvsRightPanel) + kTitleInset;
  const int width = panel->width() - left - kTitleRightMargin;
  place(m_controls.lblMetaData1, left, width);
  m_controls.lblMetaData1->setKxTextColor(m_state.cArtTextColor1);
  m_controls.lblMetaData1->show();
  place(m_controls.lblMetaData2, left, width);
  m_controls.lblMetaData2->setKxTextColor(m_state.cArtTextColor2);
  m_controls.lblMetaData2->show();
  place(m_controls.txtMetaData, left - kTextOutdent, width + kTextOutdent);
  setTextColor(m_controls.txtMetaData, m_state.cArtTextColor3);
  m_controls.txtMetaData->show();
}

KxLabel *TitleMetaSide::MakeTitleLine(QWidget *parent, const QString &name, double pointSize)
{
  auto *label = new KxLabel(parent);
  label->setObjectName(name);
  label->setKxEllipsis(true);
  label->setKxTextSize(pointSize);
  label->setKxBold(true);
  // Drawn text: a screen reader hears the title line as it shows now.
  DrawnControlAccessible::Expose(label, {{}, [label] { return label->kxText(); }, QAccessible::StaticText, {}});
  return label;
}

QTextEdit *TitleMetaSide::MakeMetaText(QWidget *parent)
{
  auto *text = new MetaTextEdit(parent);
  text->setObjectName(QStringLiteral("txtMetaData"));
  text->setAccessibleName(Loc::kMetaMetadata());
  // The scroll bar gets the same accessible name, so a screen reader names both parts alike.
  text->verticalScrollBar()->setAccessibleName(Loc::kMetaMetadata());
  text->setAcceptRichText(false);
  text->setFrameShape(QFrame::NoFrame);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setFont(KxFonts::SmallSystem());
  text->setVisible(false);
  return text;
}

void TitleMetaSide::TitleLine_MouseEnter(KxLabel *label)
{
  // The tip is cleared while the text fits, so a title that is not cut short does not keep an
  // earlier title's tip.
  label->setKxToolTip(label->kxIsEllipsed ? label->kxText() : QString());
}

void TitleMetaSide::MetaText_Open(QTextEdit *text)
{
  // The translucent widget, a viewport that does not fill itself and a transparent Base together
  // let the painted right panel show through the text.
  text->setAttribute(Qt::WA_TranslucentBackground);
  text->viewport()->setAutoFillBackground(false);
  QPalette palette = text->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, Qt::transparent);
    // A light grey default; PlaceMetaControls later replaces the Text colour with the state's
    // cArtTextColor3.
    palette.setColor(group, QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
  }
  text->setPalette(palette);
  MethodsTools::SetOverlayScroller(text);
}
