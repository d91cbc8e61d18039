// The Upload details pane's construction: its two groups, their captions,
// editors, value labels, links and attention marks, the suggestion list and
// its hide timer, and the binding of their events.
#include "upload/cntUploadDetails.h"

#include "upload/UploadDetailsRules.h"
#include "upload/cntUpload.h"

#include "controls/CaptionedCombo.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/TypingLimit.h"
#include "controls/Canvas.h"
#include "controls/EdgeLocks.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "title/SuggestionListModel.h"
#include "i18n/Loc.h"
#include "state/Globals.h"
#include "title/SubtitleDetailsPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
// Edge sets for EdgeLocks: kLT keeps a control at its left and top offsets, and kLTR also ties its
// right edge so that it widens with the pane.
constexpr int kLT = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kLTR = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
// The design colour of captions and of the duration and resolution values
// until the first SetColors.
const QColor kDesignCaption(0xF0, 0xF0, 0xF0);
} // namespace

// Build order matters: BuildSuggestions parents the list, the id link and the video caption to
// m_gbVideo, so it must follow BuildVideoGroup. The tab order and popLang_Open need every control
// to exist first.
cntUploadDetails::cntUploadDetails(cntUpload &page, QWidget *parent) : QWidget(parent), m_page(page)
{
  setObjectName(QStringLiteral("cntDetails"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  // The groups fill the design height: the subtitle group spans rows 0 to 90, and the video group
  // spans 92 to 182.
  resize(kDesignWidth, kDesignHeight);
  BuildSubtitleGroup();
  BuildVideoGroup();
  BuildSuggestions();
  // The editors in their order: the subtitle group's, then the video group's.
  setTabOrder(m_popLang, m_cbHI);
  setTabOrder(m_cbHI, m_txtComment);
  setTabOrder(m_txtComment, m_btnSelectVideo);
  setTabOrder(m_btnSelectVideo, m_txtIMDb);
  setTabOrder(m_txtIMDb, m_txtIMDbSearch);
  popLang_Open();
}

QGroupBox *cntUploadDetails::NewGroup(QWidget *pane, const char *name, const QRect &place)
{
  auto *group = new QGroupBox(pane);
  group->setObjectName(QLatin1String(name));
  group->setFont(KxFonts::System());
  group->setGeometry(place);
  // Locking left, top and right makes the group stretch with the pane's width while its height
  // stays fixed.
  EdgeLocks::Lock(group, kLTR);
  return group;
}

// The control must already have its group as parent, and the group's geometry must be set.
// NewGroup does this before any child is placed.
void cntUploadDetails::Place(QWidget *control, const QRect &place, int edges)
{
  const QWidget *group = control->parentWidget();
  // Converts pane coordinates to group coordinates. Example: the duration caption at pane (6,138)
  // in the video group at (0,92) lands at (6,46). The subtitle group sits at (0,0), so its
  // controls do not move.
  control->setGeometry(place.translated(-group->pos()));
  EdgeLocks::Lock(control, edges);
}

QLabel *cntUploadDetails::Caption(QWidget *group, const char *name, const QString &text, const QRect &place)
{
  // Appends the colon to the localized text, so callers pass the bare caption, as with
  // kUpldComment.
  QLabel *label = SubtitleDetailsPane::PlainLabel(group, text + QLatin1Char(':'));
  label->setObjectName(QLatin1String(name));
  // Starts in the design colour. SetColors later gives captions the page's caption colour.
  SubtitleDetailsPane::SetTextColor(label, kDesignCaption);
  Place(label, place, kLT);
  return label;
}

KxLabel *cntUploadDetails::Link(QWidget *group, const char *name, const QString &text, const QRect &place, int edges)
{
  KxLabel *label = SubtitleDetailsPane::LinkLabel(group, text);
  label->setObjectName(QLatin1String(name));
  Place(label, place, edges);
  return label;
}

void cntUploadDetails::ExposeLink(KxLabel *label, void (cntUploadDetails::*press)())
{
  // A screen reader hears the value the link shows (a file name, an id),
  // and its press acts as a plain click on the text.
  DrawnControlAccessible::Expose(label, {[this, press] {
                                           // An accessible press counts as a plain press, so the
                                           // handler never treats it as contextual.
                                           m_bContextualPress = false;
                                           (this->*press)();
                                         },
                                         [label] { return label->kxText(); }, QAccessible::Link,
                                         [label] { return !label->kxText().isEmpty(); }});
}

QLineEdit *cntUploadDetails::Field(QWidget *group, const char *name, const QString &hint, int maxLength,
                                   const QRect &place, int edges)
{
  auto *field = new QLineEdit(group);
  field->setObjectName(QLatin1String(name));
  field->setFont(KxFonts::SmallSystem());
  field->setPlaceholderText(hint);
  // maxLength caps typed and pasted input. For example, the comment allows 254 characters and the
  // id allows 8.
  TypingLimit::Apply(field, maxLength);
  Place(field, place, edges);
  return field;
}

Canvas *cntUploadDetails::Mark(QWidget *group, const char *name, const QRect &place, std::function<bool()> needed)
{
  auto *mark = new Canvas(group);
  mark->setObjectName(QLatin1String(name));
  mark->setAttribute(Qt::WA_TranslucentBackground);
  mark->setFocusPolicy(Qt::NoFocus);
  Place(mark, place, kLT);
  // A red disc while the field needs the user's input; nothing otherwise.
  mark->fnPaint = [mark, needed = std::move(needed)](QPainter &g) {
    if (!needed())
      return;
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Globals::cGlbColorRed);
    // A 12-pixel mark gives a 10-pixel disc at (1,1), which leaves a one-pixel border for the
    // antialiased edge.
    const int size = mark->height() - 2;
    g.drawEllipse(1, 1, size, size);
  };
  return mark;
}

void cntUploadDetails::BuildSubtitleGroup()
{
  m_gbSubtitle = NewGroup(this, "gbSubtitle", QRect(0, 0, 534, 90));
  QWidget *g = m_gbSubtitle;

  m_txtComment = Field(g, "txtComment", QString(), 254, QRect(158, 66, 370, 20), kLTR);
  m_txtComment->setAccessibleName(Loc::kUpldComment());
  connect(m_txtComment, &QLineEdit::textChanged, this, &cntUploadDetails::txtComment_TextChange);
  m_lblCommentTxt = Caption(g, "lblCommentTxt", Loc::kUpldComment(), QRect(6, 66, 146, 20));

  m_cbHI = new QCheckBox(g);
  m_cbHI->setObjectName(QStringLiteral("cbHI"));
  m_cbHI->setAccessibleName(Loc::kGenHearingImpaired());
  // Placed two pixels left of the comment and language editors at 158. The checkbox is locked left
  // and top, so it never stretches.
  Place(m_cbHI, QRect(156, 47, 24, 20), kLT);
  // Only a click of the user writes the item; the refresh sets the box silently.
  connect(m_cbHI, &QCheckBox::clicked, this, &cntUploadDetails::cbHI_Action);
  m_lblHiTxt = Caption(g, "lblHiTxt", Loc::kGenHearingImpaired(), QRect(6, 46, 146, 20));

  m_popLang = new CaptionedCombo(g);
  m_popLang->setObjectName(QStringLiteral("popLang"));
  m_popLang->setFont(KxFonts::SmallSystem());
  CaptionedCombo::Mark(m_popLang, Loc::kGenLanguage());
  Place(m_popLang, QRect(158, 27, 180, 20), kLT);
  m_lblSubLanguageTxt = Caption(g, "lblSubLanguageTxt", Loc::kGenLanguage(), QRect(6, 26, 130, 20));
  // The mark's predicate reads the combo's current index on each paint. UploadDetailsRules decides
  // which indexes need attention.
  m_cvsAttLang = Mark(g, "cvsAttLang", QRect(142, 32, 12, 12),
                      [this] { return UploadDetailsRules::LanguageNeedsMark(m_popLang->currentIndex()); });

  m_lblSubtitle = Link(g, "lblSubtitle", QString(), QRect(158, 7, 370, 20), kLTR);
  // Long file names are cut with an ellipsis instead of overflowing the 370-pixel value area.
  m_lblSubtitle->setKxEllipsis(true);
  m_lblSubtitle->setKxMouseDownOnText(true);
  ExposeLink(m_lblSubtitle, &cntUploadDetails::lblSubtitle_MouseDown);
  m_lblSubtitleTxt = Link(g, "lblSubtitleTxt", Loc::kGenSubtitleFile() + QLatin1Char(':'), QRect(6, 7, 146, 20), kLT);
  m_lblSubtitleTxt->setKxTextColor(kDesignCaption);

  // The read-only values lie beyond the pane's right edge until an approved
  // item puts them at the editors' places.
  const auto value = [g](const char *name, const QString &text, const QRect &place) {
    QLabel *label = SubtitleDetailsPane::PlainLabel(g, text);
    label->setObjectName(QLatin1String(name));
    Place(label, place, kLTR);
    return label;
  };
  m_lblComment = value("lblComment", QStringLiteral("lblComment"), QRect(600, 74, 72, 20));
  m_lblHi = value("lblHi", QStringLiteral("lblHI"), QRect(600, 50, 112, 20));
  m_lblSubLanguage = value("lblSubLanguage", QStringLiteral("lblSubLanguage"), QRect(600, 28, 138, 20));

  // Both the mouse signal and ExposeLink lead to lblSubtitle_MouseDown. Only the accessible path
  // clears m_bContextualPress first.
  connect(m_lblSubtitle, &KxLabel::MouseDown, this, &cntUploadDetails::lblSubtitle_MouseDown);
  connect(m_lblSubtitle, &KxLabel::MouseEnter, this,
          [this] { SubtitleDetailsPane::ValueLabel_MouseEnter(m_lblSubtitle); });
  // The pane's eventFilter sees the link's events before the label handles them.
  m_lblSubtitle->installEventFilter(this);
}

void cntUploadDetails::BuildVideoGroup()
{
  // 90 high, so that its lower edge is the pane's last row: one more and
  // the frame under the Resolution row would be cut off.
  m_gbVideo = NewGroup(this, "gbVideo", QRect(0, 92, 534, 90));
  QWidget *g = m_gbVideo;

  // Rectangles are in pane coordinates: y = 138 becomes 46 inside the group at y = 92.
  m_lblVideoDurationTxt = Caption(g, "lblVideoDurationTxt", Loc::kMetaDuration(), QRect(6, 138, 146, 20));
  m_lblVideoResTxt = Caption(g, "lblVideoResTxt", Loc::kMetaResolution(), QRect(6, 158, 146, 20));
  m_lblIMDbTxt = Caption(g, "lblIMDbTxt", Loc::kGenIMDbID(), QRect(6, 118, 130, 20));

  // 7 or 8 digits: newer titles have 8.
  m_txtIMDb = Field(g, "txtIMDb", Loc::kGenNotApplicableAbbreviation(), 8, QRect(158, 118, 68, 20), kLT);
  // A second TypingLimit call on the same field, this time with the pattern \d for the characters
  // typed.
  TypingLimit::Apply(m_txtIMDb, 8, QStringLiteral("\\d"));
  m_txtIMDb->setAccessibleName(Loc::kGenIMDbID());
  connect(m_txtIMDb, &QLineEdit::textChanged, this, &cntUploadDetails::txtIMDb_TextChange);

  const auto value = [g](const char *name, const QRect &place) {
    QLabel *label = SubtitleDetailsPane::PlainLabel(g, Loc::kGenNotApplicableAbbreviation());
    label->setObjectName(QLatin1String(name));
    // The duration and resolution values share the caption colour until SetColors runs.
    SubtitleDetailsPane::SetTextColor(label, kDesignCaption);
    Place(label, place, kLT);
    return label;
  };
  m_lblVideoRes = value("lblVideoRes", QRect(158, 158, 370, 20));
  m_lblVideoDuration = value("lblVideoDuration", QRect(158, 138, 370, 20));

  // Reads bVideoAtt on each paint, so changing the flag needs a repaint of the mark to show.
  m_cvsAttVideo = Mark(g, "cvsAttVideo", QRect(142, 104, 12, 12), [this] { return bVideoAtt; });
  // Both the field's enabled state and its text feed the rule. A disabled id field can therefore
  // clear the mark.
  m_cvsAttIMDb = Mark(g, "cvsAttIMDb", QRect(142, 124, 12, 12), [this] {
    return UploadDetailsRules::ImdbNeedsMark(m_txtIMDb->isEnabled(), m_txtIMDb->text());
  });

  m_btnSelectVideo = new QPushButton(Loc::kGenOpen(), g);
  m_btnSelectVideo->setObjectName(QStringLiteral("btnSelectVideo"));
  m_btnSelectVideo->setFont(KxFonts::System());
  // Without auto-default, Enter in a field does not trigger this button.
  m_btnSelectVideo->setAutoDefault(false);
  // A screen reader names the button by its caption ("Select...",
  // "Change..."), which the refresh sets.
  Place(m_btnSelectVideo, QRect(408, 97, 120, 20), EdgeLocks::Top | EdgeLocks::Right);
  connect(m_btnSelectVideo, &QPushButton::clicked, this, &cntUploadDetails::btnSelectVideo_Action);

  m_txtIMDbSearch = Field(g, "txtIMDbSearch", Loc::kMetaMovieOrTvShow(), 254, QRect(302, 118, 226, 20), kLTR);
  m_txtIMDbSearch->setAccessibleName(Loc::kGenSearch());
  // The pane's eventFilter sees the search field's events too.
  m_txtIMDbSearch->installEventFilter(this);
  connect(m_txtIMDbSearch, &QLineEdit::textChanged, this, &cntUploadDetails::txtIMDbSearch_TextChange);
  m_lblIMDbSearchTxt = Caption(g, "lblIMDbSearchTxt", Loc::kGenSearch(), QRect(224, 118, 73, 20));
  // Right alignment puts the caption's text, at pane 224 to 297, flush against the search field at
  // 302.
  m_lblIMDbSearchTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  m_lblVideo = Link(g, "lblVideo", QString(), QRect(158, 99, 246, 20), kLTR);
  m_lblVideo->setKxEllipsis(true);
  m_lblVideo->setKxMouseDownOnText(true);
  ExposeLink(m_lblVideo, &cntUploadDetails::lblVideo_MouseDown);
  connect(m_lblVideo, &KxLabel::MouseDown, this, &cntUploadDetails::lblVideo_MouseDown);
  connect(m_lblVideo, &KxLabel::MouseEnter, this, [this] { SubtitleDetailsPane::ValueLabel_MouseEnter(m_lblVideo); });
  m_lblVideo->installEventFilter(this);
}

void cntUploadDetails::BuildSuggestions()
{
  // The suggestion list is a child of the video group, like the search field it serves.
  QWidget *g = m_gbVideo;
  m_suggestions = new SuggestionListModel(this);
  m_lbxIMDbSearch = m_suggestions->NewList(g, Loc::kMetaMovieOrTvShow());
  // Click focus only, so tabbing passes from the search field without stopping in the list.
  m_lbxIMDbSearch->setFocusPolicy(Qt::ClickFocus);
  m_lbxIMDbSearch->setFrameShape(QFrame::NoFrame);
  m_lbxIMDbSearch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A scroll bar only when more titles came than the list shows.
  m_lbxIMDbSearch->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_lbxIMDbSearch->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    // Even rows (the first, third and so on) take the alternate colour. Odd rows keep the list's
    // own background.
    if (row % 2 == 0)
      g.fillRect(cell, Globals::cGlbColorAlternateRow);
  };
  // fnChange and fnKeyDown route the list's events into the pane's handlers.
  m_lbxIMDbSearch->fnChange = [this] { lbxIMDbSearch_Change(); };
  m_lbxIMDbSearch->fnKeyDown = [this](QKeyEvent *key) { return lbxIMDbSearch_KeyDown(key); };
  // A press on a title while one is selected chooses it; a press below the
  // last title is no click on a cell and is left to the list.
  m_lbxIMDbSearch->fnMouseDown = [this](QMouseEvent *event) {
    // RowFromXY gives a negative row for a point below the last title.
    const int row = m_lbxIMDbSearch->RowFromXY(event->position().toPoint());
    // Returning false passes the press to the list. This happens when no row is selected yet or
    // when the press misses every cell.
    if (m_lbxIMDbSearch->ListIndex() < 0 || row < 0)
      return false;
    lbxIMDbSearch_CellClick(row);
    return true;
  };

  // The id and the caption lie above the list.
  m_lblIMDb = Link(g, "lblIMDb", QString(), QRect(600, 122, 64, 20), kLT);
  m_lblIMDb->setKxMouseDownOnText(true);
  ExposeLink(m_lblIMDb, &cntUploadDetails::lblIMDb_MouseDown);
  connect(m_lblIMDb, &KxLabel::MouseDown, this, &cntUploadDetails::lblIMDb_MouseDown);
  m_lblIMDb->installEventFilter(this);
  m_lblVideoTxt = Link(g, "lblVideoTxt", Loc::kGenVideoFile() + QLatin1Char(':'), QRect(6, 99, 130, 20), kLT);
  m_lblVideoTxt->setKxTextColor(kDesignCaption);

  m_tmrHideLbxImdbSearch = new QTimer(this);
  m_tmrHideLbxImdbSearch->setObjectName(QStringLiteral("tmrHideLbxImdbSearch"));
  // With a 10 ms interval, tmrHideLbxImdbSearch_Action runs shortly after the event loop regains
  // control, not immediately.
  m_tmrHideLbxImdbSearch->setInterval(10);
  connect(m_tmrHideLbxImdbSearch, &QTimer::timeout, this, &cntUploadDetails::tmrHideLbxImdbSearch_Action);

  m_suggestClient = new TitleSuggestions(this);
  m_suggestClient->bStemOnFewRows = true;
  // The client asks the pane whether the search field is empty through this callback, reading the
  // field's current text each time.
  m_suggestClient->fnFieldEmpty = [this] { return m_txtIMDbSearch->text().isEmpty(); };
  // Results arrive through Suggested and are handed to ShowSuggestions as a list of suggestions.
  connect(m_suggestClient, &TitleSuggestions::Suggested, this, &cntUploadDetails::ShowSuggestions);
}
