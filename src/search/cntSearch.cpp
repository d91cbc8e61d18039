// The Search page's frame: its controls, their places and edge locks, the
// binding of their events, the query area's painting, the canvas buttons
// and the splitter.
#include "search/cntSearch.h"

#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"
#include "search/cntSearchDetails.h"
#include "controls/CaptionedCombo.h"
#include "controls/TypingLimit.h"

#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "services/TitleSuggestions.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "state/Pictures.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/EdgeLocks.h"
#include "controls/FocusMoves.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxSplitter.h"
#include "controls/ListBox.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "pages/PageHost.h"
#include "title/CoverThumb.h"
#include "title/TitleMetaSide.h"
#include "title/TitleSidePaint.h"

#include <QComboBox>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {
// Every canvas button in the strip under the query area has this size; PaintHashSearch draws its
// picture in a square as tall as the button.
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;
// The query area's origin in the page: its children are placed by the
// page's design coordinates less this.
const QPoint kQueryOrigin(6, 6);
// The right panel's origin, used the same way: the metadata text designed at (638, 60) is placed
// at (170, 54) in the panel.
const QPoint kRightOrigin(468, 6);
} // namespace

// With no launcher given, a ShellLauncher runs the helpers; both job queues run through this one
// launcher, which the page owns.
cntSearch::cntSearch(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntSearch"));
  resize(kDesignWidth, kDesignHeight);
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  // The model must exist before BuildControls, which gives it to the result list.
  m_subsFound = new SubsFoundModel(this);
  BuildControls();
  // The list exists only after BuildControls, its headers read the model, and the splitter opens
  // once both panels it names are built.
  lbxSubsFound_Open();
  ConnectRunners();
  ConnectEpisodes();
  m_cvsSplitter4->Open();
  AdjustColumnWidths();
}

cntSearch::~cntSearch()
{
  // The queues end their runs through the launcher, which goes with the
  // page's members before its child objects would go.
  delete m_jobs;
  delete m_metaJobs;
}

QWidget *cntSearch::cvsLeftPanel() const
{
  return m_cvsLeftPanel;
}

QAbstractScrollArea *cntSearch::txtMetaData() const
{
  return m_txtMetaData;
}

KxSplitter *cntSearch::cvsSplitter(int number) const
{
  // Only splitter 4 belongs to this page; any other number gives null.
  return number == 4 ? m_cvsSplitter4 : nullptr;
}

// Builds the left panel with the result list, the query area and the button strip, then the
// splitter, then the right side.
void cntSearch::BuildControls()
{
  m_cvsLeftPanel = new Canvas(this);
  m_cvsLeftPanel->setObjectName(QStringLiteral("cvsLeftPanel"));
  m_cvsLeftPanel->setGeometry(0, 0, 452, 536);
  EdgeLocks::Lock(m_cvsLeftPanel, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);

  m_lbxSubsFound = new ListBox(m_cvsLeftPanel);
  m_lbxSubsFound->setObjectName(QStringLiteral("lbxSubsFound"));
  m_lbxSubsFound->setAccessibleName(Loc::kGenSubtitlesFound());
  m_lbxSubsFound->setModel(m_subsFound);
  m_lbxSubsFound->setGeometry(6, 164, 446, 372);
  EdgeLocks::Lock(m_lbxSubsFound, EdgeLocks::All);
  // The result rows use the SubsFoundList painters; the text painter reads this page's model and
  // sync group numbering for each row and column.
  m_lbxSubsFound->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    SubsFoundList::PaintBackground(g, row, cell);
  };
  m_lbxSubsFound->fnCellTextPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    SubsFoundList::PaintText(g, m_subsFound, oSyncGroups, row, column, cell);
  };
  m_lbxSubsFound->fnChange = [this] { lbxSubsFound_Change(); };
  // A double-click closes any preview first, then saves through ShellLaunchGet with its default
  // number 0, the selected result.
  m_lbxSubsFound->fnDoubleClick = [this](const QPoint &) {
    SubsFoundList::ClosePreview();
    ShellLaunchGet();
  };
  m_lbxSubsFound->fnKeyDown = [this](QKeyEvent *key) { return lbxSubsFound_KeyDown(key); };
  m_lbxSubsFound->fnMouseMove = [this](const QPoint &pos) {
    SubsFoundList::MouseMove(m_lbxSubsFound, m_subsFound, pos);
  };
  m_lbxSubsFound->fnMouseExit = [] { SubsFoundList::MouseExit(); };
  m_lbxSubsFound->fnMouseDown = [this](QMouseEvent *event) { return lbxSubsFound_MouseDown(event); };
  m_lbxSubsFound->bMenuOnKeys = true;

  BuildQueryArea();
  BuildButtonStrip();

  // The panel strings match the object names given to the left and right panels; the right panel
  // is only built afterwards, in BuildRightSide.
  m_cvsSplitter4 = new KxSplitter(this);
  m_cvsSplitter4->setObjectName(QStringLiteral("cvsSplitter4"));
  m_cvsSplitter4->setGeometry(453, 0, 9, 536);
  m_cvsSplitter4->kxControlLT = QStringLiteral("cvsLeftPanel");
  m_cvsSplitter4->kxControlLTMin = 443;
  m_cvsSplitter4->kxControlRB = QStringLiteral("cvsRightPanel");
  m_cvsSplitter4->kxControlRBMin = 443;
  m_cvsSplitter4->kxDotColor = QColor(0x96, 0x96, 0x96);
  m_cvsSplitter4->kxDotSize = 3;
  EdgeLocks::Lock(m_cvsSplitter4, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  // Dragging this splitter moves the Download page's divider to the same x.
  connect(m_cvsSplitter4, &KxSplitter::MouseDrag, this, &cntSearch::cvsSplitter4_MouseDrag);

  BuildRightSide();

  // The Smart Search timer's timeout runs tmrProcessGetInfo_Action.
  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntSearch::tmrProcessGetInfo_Action);

  // Each call puts the second control after the first: title field, id field, suggestion list,
  // episode popup, Smart Search field, result list.
  setTabOrder(m_txtIMDbSearch, m_txtIMDb);
  setTabOrder(m_txtIMDb, m_lbxIMDbSearch);
  setTabOrder(m_lbxIMDbSearch, m_popEpisodes);
  setTabOrder(m_popEpisodes, m_txtFileNameGuess);
  setTabOrder(m_txtFileNameGuess, m_lbxSubsFound);
}

// Captions get the text plus a colon in the small system font, placed by page design coordinates
// less kQueryOrigin: (12, 54) lands at (6, 48) in the query area.
QLabel *cntSearch::MakeCaption(const QString &name, const QString &text, const QRect &place, bool bold)
{
  auto *label = new QLabel(text + QLatin1Char(':'), m_cvsTopLeftPanel);
  label->setObjectName(name);
  label->setGeometry(place.translated(-kQueryOrigin));
  label->setFont(KxFonts::SmallSystem());
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  EdgeLocks::Lock(label, EdgeLocks::Left | EdgeLocks::Top);
  return label;
}

// Each field gets its length limit, hint and small font, and this page as event filter, which is
// how eventFilter sees its keys and, for the Smart Search field, its drags and drops.
QLineEdit *cntSearch::MakeField(const QString &name, const QString &hint, int maxLength, const QRect &place,
                                int edges)
{
  auto *field = new QLineEdit(m_cvsTopLeftPanel);
  field->setObjectName(name);
  field->setPlaceholderText(hint);
  TypingLimit::Apply(field, maxLength);
  field->setFont(KxFonts::SmallSystem());
  field->setGeometry(place.translated(-kQueryOrigin));
  EdgeLocks::Lock(field, edges);
  field->installEventFilter(this);
  return field;
}

void cntSearch::BuildQueryArea()
{
  m_cvsTopLeftPanel = new Canvas(m_cvsLeftPanel);
  m_cvsTopLeftPanel->setObjectName(QStringLiteral("cvsTopLeftPanel"));
  // The query area sits at kQueryOrigin inside the left panel, so every design rectangle of its
  // children shifts by (6, 6).
  m_cvsTopLeftPanel->setGeometry(6, 6, 446, 138);
  EdgeLocks::Lock(m_cvsTopLeftPanel, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_cvsTopLeftPanel->fnPaint = [this](QPainter &g) { PaintTopLeftPanel(g); };

  const int leftTop = EdgeLocks::Left | EdgeLocks::Top;
  m_popEpisodes = new CaptionedCombo(m_cvsTopLeftPanel);
  m_popEpisodes->setObjectName(QStringLiteral("popEpisodes"));
  m_popEpisodes->setGeometry(QRect(133, 55, kPopEpisodesWidth, 20).translated(-kQueryOrigin));
  m_popEpisodes->setFont(KxFonts::SmallSystem());
  // The popup and its arrows start disabled; eventFilter preloads episodes only while they are
  // enabled.
  m_popEpisodes->setEnabled(false);
  CaptionedCombo::Mark(m_popEpisodes, Loc::kMetaEpisode());
  EdgeLocks::Lock(m_popEpisodes, leftTop);

  MakeCaption(QStringLiteral("lblEpisodesFoundTxt"), Loc::kMetaEpisode(), QRect(12, 54, 120, 20));
  QLabel *titleCaption =
    MakeCaption(QStringLiteral("lblIMDbSearchTxt"), Loc::kSearchTitleSearch(), QRect(115, 14, 138, 20));
  titleCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  m_txtIMDb = MakeField(QStringLiteral("txtIMDb"), Loc::kGenNotApplicableAbbreviation(), 8, QRect(134, 34, 68, 20),
                        leftTop);
  TypingLimit::Apply(m_txtIMDb, 8, QStringLiteral("\\d"));
  m_txtIMDb->setAccessibleName(Loc::kGenIMDbID());
  // Every text change of the id field reaches txtIMDb_TextChange, whether typed or set by code.
  connect(m_txtIMDb, &QLineEdit::textChanged, this, &cntSearch::txtIMDb_TextChange);
  MakeCaption(QStringLiteral("lblIMDbTxt"), Loc::kGenIMDbID(), QRect(12, 34, 120, 20));

  m_lbxIMDbSearch = new ListBox(m_cvsTopLeftPanel);
  m_lbxIMDbSearch->setObjectName(QStringLiteral("lbxIMDbSearch"));
  m_lbxIMDbSearch->setAccessibleName(Loc::kSearchTitleSearch());
  m_lbxIMDbSearch->setFont(KxFonts::SmallSystem());
  m_lbxIMDbSearch->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    SubsFoundList::PaintBackground(g, row, cell);
  };
  EdgeLocks::Lock(m_lbxIMDbSearch, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  m_txtIMDbSearch = MakeField(QStringLiteral("txtIMDbSearch"), Loc::kMetaMovieOrTvShow(), 254,
                              QRect(258, 14, 186, 20), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_txtIMDbSearch->setAccessibleName(Loc::kSearchTitleSearch());
  // The list hangs under the title field, down to 6 points below the episode popup.
  const QRect title = m_txtIMDbSearch->geometry();
  const int top = title.bottom() + 1;
  // The title field lands at (252, 8, 186, 20), so top is 28; the popup's bottom is 68, giving a
  // height of 68 + 1 + 6 - 28 = 47, at x 253 with width 184.
  m_lbxIMDbSearch->setGeometry(title.left() + 1, top, title.width() - 2,
                               m_popEpisodes->geometry().bottom() + 1 + 6 - top);
  // Raised here and again at the end, since each child created later is stacked above it.
  m_lbxIMDbSearch->raise();
  // The suggestion list works with the title field, this list and the id field; its callbacks
  // reset the search fields, queue the suggested ids' metadata, and allow showing only with no
  // host or while the host shows the Search page.
  m_suggest = new TitleSuggestionList(
    {m_txtIMDbSearch, m_lbxIMDbSearch, m_txtIMDb},
    {[this] { ResetSearchFields(); }, [this](const QList<TitleSuggestions::Suggestion> &rows) { QueueSuggested(rows); },
     [this] { return !Host() || Host()->ShownPage() == PageId::Search; }},
    this);

  MakeCaption(QStringLiteral("lblFileNameGuessTxt"), Loc::kManSearchSmartSearch(), QRect(12, 114, 120, 20));
  m_txtFileNameGuess = MakeField(QStringLiteral("txtFileNameGuess"), Loc::kSearchExample(), 255,
                                 QRect(134, 114, 310, 20), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_txtFileNameGuess->setAccessibleName(Loc::kManSearchSmartSearch());
  // Drags and drops on this field are handled in eventFilter rather than by the line edit's own
  // text drop.
  m_txtFileNameGuess->setAcceptDrops(true);
  connect(m_txtFileNameGuess, &QLineEdit::textChanged, this, &cntSearch::txtFileNameGuess_TextChange);

  m_arrEpisodes = new QWidget(m_cvsTopLeftPanel);
  m_arrEpisodes->setObjectName(QStringLiteral("arrEpisodes"));
  m_arrEpisodes->setGeometry(QRect(244, 54, 13, 22).translated(-kQueryOrigin));
  m_arrEpisodes->setEnabled(false);
  auto *arrows = new QVBoxLayout(m_arrEpisodes);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  // Up stands for the previous episode and down for the next; the buttons take no focus, so the
  // tab chain set in BuildControls stays as it is.
  for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
    auto *button = new QToolButton(m_arrEpisodes);
    button->setArrowType(arrow);
    button->setAccessibleName(arrow == Qt::UpArrow ? Loc::kSearchPreviousEpisode() : Loc::kSearchNextEpisode());
    button->setFocusPolicy(Qt::NoFocus);
    arrows->addWidget(button);
  }
  EdgeLocks::Lock(m_arrEpisodes, leftTop);

  MakeCaption(QStringLiteral("lblIMDbSearchHeaderTxt"), QStringLiteral("IMDb"), QRect(12, 14, 115, 20), true);
  MakeCaption(QStringLiteral("lblVcSearchHeaderTxt"), QStringLiteral("Vellum Catalog"), QRect(12, 94, 115, 20),
              true);
  // Raised last, above the captions and fields built after it.
  m_lbxIMDbSearch->raise();
}

void cntSearch::BuildButtonStrip()
{
  m_cvsSpacer1 = new Canvas(m_cvsLeftPanel);
  m_cvsSpacer1->setObjectName(QStringLiteral("cvsSpacer1"));
  // The strip fills the gap between the query area, which ends at y 144, and the result list,
  // which starts at y 164.
  m_cvsSpacer1->setGeometry(0, 144, 452, 20);
  EdgeLocks::Lock(m_cvsSpacer1, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  // The plus and minus are drawn only, in grey: the page has no queue.
  auto drawnOnly = [this](const QString &name, int x, bool plus) {
    auto *button = new Canvas(m_cvsSpacer1);
    button->setObjectName(name);
    button->setGeometry(x, 2, kButtonWidth, kButtonHeight);
    // Each draws a horizontal bar, the plus also a vertical one, in grey with antialiasing off so
    // the lines stay one pixel wide.
    button->fnPaint = [plus](QPainter &g) {
      g.setRenderHint(QPainter::Antialiasing, false);
      g.setPen(QPen(Globals::cGlbColorGrey, 1));
      g.drawLine(2, 8, 16, 8);
      if (plus)
        g.drawLine(9, 2, 9, 14);
    };
    return button;
  };
  m_cvsBtnAdd = drawnOnly(QStringLiteral("cvsBtnAdd"), 7, true);
  m_cvsBtnRemove = drawnOnly(QStringLiteral("cvsBtnRemove"), 27, false);
  // Named as on the Download page, so a screen reader says what they are;
  // on this page they act on nothing.
  m_cvsBtnAdd->setAccessibleName(Loc::kGenAdd() + QStringLiteral("..."));
  m_cvsBtnRemove->setAccessibleName(Loc::kGenRemoveItem());
  // The hash search button only switches the host to the Download page, and does nothing without a
  // host.
  m_cvsBtnHashSearch = new CanvasButton(
    m_cvsSpacer1, bMouseDown, Loc::kTitleAutoSearchByHash(),
    [this] {
      if (Host())
        Host()->ShowPage(PageId::Download);
    },
    [this](QPainter &g, bool pressed) { PaintHashSearch(g, pressed); });
  m_cvsBtnHashSearch->setObjectName(QStringLiteral("cvsBtnHashSearch"));
  m_cvsBtnHashSearch->setGeometry(57, 2, kButtonWidth, kButtonHeight);
  m_cvsBtnClearAll = new CanvasButton(
    m_cvsSpacer1, bMouseDown, Loc::kGenClearAll(), [this] { ClearAll(); },
    [this](QPainter &g, bool pressed) { PaintClearAll(g, pressed); });
  m_cvsBtnClearAll->setObjectName(QStringLiteral("cvsBtnClearAll"));
  // Clear All ends at 434 + 18 = 452, the strip's full width, and is locked to the right edge
  // instead of the left.
  m_cvsBtnClearAll->setGeometry(434, 2, kButtonWidth, kButtonHeight);
  EdgeLocks::Lock(m_cvsBtnAdd, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnRemove, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnHashSearch, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnClearAll, EdgeLocks::Top | EdgeLocks::Right);
}

void cntSearch::BuildRightSide()
{
  m_cvsRightPanel = new Canvas(this);
  m_cvsRightPanel->setObjectName(QStringLiteral("cvsRightPanel"));
  // Placed at kRightOrigin, so place() below shifts every design rectangle by (468, 6).
  m_cvsRightPanel->setGeometry(468, 6, 550, 530);
  m_cvsRightPanel->setFocusPolicy(Qt::NoFocus);
  EdgeLocks::Lock(m_cvsRightPanel, EdgeLocks::All);
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };
  // The cursor is set back to an arrow each time the pointer enters the panel.
  m_cvsRightPanel->fnMouseEnter = [this] { m_cvsRightPanel->setCursor(Qt::ArrowCursor); };
  auto place = [](QWidget *control, const QRect &design, int edges) {
    control->setGeometry(design.translated(-kRightOrigin));
    EdgeLocks::Lock(control, edges);
  };
  m_txtMetaData = TitleMetaSide::MakeMetaText(m_cvsRightPanel);
  place(m_txtMetaData, QRect(638, 60, 372, 287), EdgeLocks::All);
  TitleMetaSide::MetaText_Open(m_txtMetaData);
  m_lblMetaData1 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData1"), 16);
  place(m_lblMetaData1, QRect(638, 14, 372, 22), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_lblMetaData2 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData2"), 14);
  place(m_lblMetaData2, QRect(638, 36, 372, 20), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  // Both title lines pass their pointer entry to TitleMetaSide with the line itself.
  for (KxLabel *line : {m_lblMetaData1, m_lblMetaData2})
    connect(line, &KxLabel::MouseEnter, this, [line] { TitleMetaSide::TitleLine_MouseEnter(line); });

  m_cntDetails = new cntSearchDetails(m_cvsRightPanel);
  place(m_cntDetails, QRect(476, 358, 534, 172), EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  // The details pane reads this page as its TitleArtState, and its SaveSubtitle signal runs
  // btnSaveSubtitle_Action.
  m_cntDetails->SetArtState(this);
  connect(m_cntDetails, &cntSearchDetails::SaveSubtitle, this, &cntSearch::btnSaveSubtitle_Action);

  m_cvsCoverArtThumb = new Canvas(m_cvsRightPanel);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  place(m_cvsCoverArtThumb, QRect(468, 6, 164, 225), EdgeLocks::Left | EdgeLocks::Top);
  m_coverThumb = new CoverThumb(m_cvsCoverArtThumb, m_cvsRightPanel, *this, [this] {
    // Only an id other than "0000000" stands for a title the thumbnail can open.
    const QString key = MetaKey();
    return key == QLatin1String("0000000") ? QString() : key;
  });
  m_coverThumb->DecideClicksByCache();
  m_coverThumb->ConnectCanvas(m_cvsCoverArtThumb);

  // Made last, once every control it is handed exists.
  m_title = std::make_unique<TitleMetaSide>(
    *this, TitleMetaSide::Controls{this, m_cvsRightPanel, m_lblMetaData1, m_lblMetaData2, m_txtMetaData});
}

void cntSearch::cvsSplitter4_MouseDrag()
{
  // Without a host, a Download page or its splitter 1 nothing moves; otherwise only the x follows
  // this splitter, the other keeps its y, and Update runs after the move.
  FeaturePanel *download = Host() ? Host()->FindPage(PageId::Download) : nullptr;
  KxSplitter *other = download ? download->cvsSplitter(1) : nullptr;
  if (!other)
    return;
  other->move(m_cvsSplitter4->x(), other->y());
  other->Update();
}

void cntSearch::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  // The splitter updates after the base class has handled the new size.
  m_cvsSplitter4->Update();
}

// ---- Painting -----------------------------------------------------------------

void cntSearch::PaintTopLeftPanel(QPainter &g)
{
  // The query area lies over the title's blurred poster with fancy colours,
  // and takes the title's frame colour with them.
  const int w = m_cvsTopLeftPanel->width();
  const int h = m_cvsTopLeftPanel->height();
  // The background painter is given this page as its TitleArtState.
  TitleSidePaint::PaintBackground(g, m_cvsTopLeftPanel->size(), *this);
  g.setRenderHint(QPainter::Antialiasing, false);
  // The frame takes the title's border colour only when a border is shown and fancy colours are
  // on; otherwise light grey.
  const bool titleColour = bShowBorder && Globals::bGlbShowFancyColors;
  g.setPen(QPen(titleColour ? cBorderColor : Globals::cGlbColorGreyLight, 1));
  g.drawLine(12, 82, w - 12, 82);
  // With antialiasing off, a w - 1 by h - 1 rectangle puts its one-pixel outline on the panel's
  // last column and row; the divider runs 12 px in from each side at y 82.
  g.drawRect(0, 0, w - 1, h - 1);
}

void cntSearch::PaintHashSearch(QPainter &g, bool pressed)
{
  const QImage picture = Pictures::pHashSearch();
  // Without a picture the button stays blank.
  if (picture.isNull())
    return;
  const int h = m_cvsBtnHashSearch->height();
  // A square as tall as the button, 16 by 16, one pixel down; pressed, the picture becomes a dark
  // grey silhouette, always at 75% opacity.
  const QRect square(0, 1, h, h);
  g.setOpacity(0.75);
  g.drawImage(square, pressed ? CanvasButton::Silhouette(picture, devicePixelRatioF(), Globals::cGlbColorGreyDark)
                              : picture);
}

void cntSearch::PaintClearAll(QPainter &g, bool pressed)
{
  // Two diagonals form an X, dark grey while pressed and black otherwise.
  g.setPen(QPen(pressed ? Globals::cGlbColorGreyDark : Globals::cGlbColorBlack, 1));
  g.drawLine(2, 2, 15, 13);
  g.drawLine(2, 13, 15, 2);
}

void cntSearch::AdjustColumnWidths()
{
  SubsFoundList::AdjustColumnWidths(m_lbxSubsFound);
}

void cntSearch::lbxSubsFound_Open()
{
  SubsFoundList::Open(m_lbxSubsFound, m_subsFound);
  UpdLbxHeaders();
}

void cntSearch::UpdLbxHeaders()
{
  // Column 0's heading carries the model's current row count.
  m_subsFound->SetHeading(0, SubsFoundList::HeadingText(m_subsFound->Count()));
}

// ---- Events of the fields -----------------------------------------------------

bool cntSearch::eventFilter(QObject *watched, QEvent *event)
{
  // A disabled popup takes no press, and the focus given back with the
  // window or after a menu is no reach for the popup.
  if (watched == m_popEpisodes
             && (FocusMoves::IsPressOnEnabled(watched, event) || FocusMoves::IsMovedHere(event))) {
    // A reach does not consume the event: it still goes on to the base filter at the end.
    popEpisodes_Reach();
  } else if (watched == m_popEpisodes && event->type() == QEvent::Enter) {
    // Pointing at the popup while signed on shows at once that the
    // episodes' metadata is being asked for.
    if (m_popEpisodes->isEnabled() && Globals::bGlbVcConnected) {
      PreloadEpisodes();
      UpdateStatusBar();
    }
  } else if (watched == m_arrEpisodes && event->type() == QEvent::Enter) {
    // The arrows only preload; unlike the popup they do not update the status bar.
    if (m_arrEpisodes->isEnabled())
      PreloadEpisodes();
  } else if (watched == m_txtIMDb && event->type() == QEvent::KeyPress) {
    // The key handler's result is returned as is, so true keeps the key from the field.
    return txtIMDb_KeyDown(static_cast<QKeyEvent *>(event));
  } else if (watched == m_txtFileNameGuess && event->type() == QEvent::KeyPress) {
    return txtFileNameGuess_KeyDown(static_cast<QKeyEvent *>(event));
  } else if (watched == m_txtFileNameGuess
             && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
    // Files are taken as files, not as the text of their addresses; only
    // the kinds the application opens are taken at all.
    auto *drag = static_cast<QDropEvent *>(event);
    // Drags without URLs go on to FeaturePanel's filter.
    if (drag->mimeData()->hasUrls()) {
      const QList<QUrl> urls = drag->mimeData()->urls();
      // Only the first URL decides; a folder passes, as does a file whose type DropTypes::All
      // accepts.
      const QString first = urls.isEmpty() ? QString() : urls.first().toLocalFile();
      if (!first.isEmpty() && (QFileInfo(first).isDir() || FileTypeRegistry::Accepts(DropTypes::All(), first)))
        drag->acceptProposedAction();
      else
        drag->ignore();
      // The drag is consumed whether accepted or refused.
      return true;
    }
  } else if (watched == m_txtFileNameGuess && event->type() == QEvent::Drop) {
    auto *drop = static_cast<QDropEvent *>(event);
    QStringList files;
    // Only local files are kept; a drop with none goes on to the base filter.
    for (const QUrl &url : drop->mimeData()->urls()) {
      if (url.isLocalFile())
        files << url.toLocalFile();
    }
    if (!files.isEmpty()) {
      drop->acceptProposedAction();
      txtFileNameGuess_DropObject(files);
      return true;
    }
  }
  return FeaturePanel::eventFilter(watched, event);
}
