// The Download page's frame: its controls, their places and edge locks, the
// binding of their events, the drop hint, the canvas buttons, the splitter,
// and the call points of the right side.
#include "download/cntDownload.h"

#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"

#include "state/Globals.h"
#include "state/Pictures.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxSplitter.h"
#include "util/SingleActionTimer.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/DropHint.h"
#include "title/CoverThumb.h"
#include "title/TitleMetaSide.h"
#include "download/DownloadRightPanelPaint.h"
#include "download/DownloadRightSide.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "controls/EdgeLocks.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "title/clsMyGetEpisodes.h"
#include "title/clsMyGetHttpArt.h"
#include "i18n/Loc.h"
#include "controls/MethodsToolsWidgets.h"
#include "util/MethodsTools.h"

#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The page constructed last, which instance() returns. The QPointer becomes null once that page is
// destroyed.
QPointer<cntDownload> g_page;
// The size in pixels of each canvas button on the lower splitter bar.
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;
} // namespace

// A null launcher is replaced by a ShellLauncher. The page owns the launcher, and both job queues
// hold a reference to it, so it must outlive them.
cntDownload::cntDownload(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntDownload"));
  resize(kDesignWidth, kDesignHeight);
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  // The models come before the controls because MakeList binds each list to its model.
  m_queue = new DownloadQueueModel(this);
  m_subsFound = new SubsFoundModel(this);
  BuildControls();
  BuildTimers();
  lbxSubsFound_Open();
  lbxFileDrop_Open();
  TitleMetaSide::MetaText_Open(m_txtMetaData);
  ConnectRunners();
  // The splitters are opened only after both sides exist, since MakeSplitter gave them their sides
  // by object name.
  m_cvsSplitter1->Open();
  m_cvsSplitter2->Open();
  Event_Open();
  // This is set last, so instance() never returns a page that is still under construction.
  g_page = this;
}

cntDownload::~cntDownload()
{
  // The queues end their runs through the launcher, which goes with the
  // page's members before its child objects would go.
  delete m_jobs;
  delete m_metaJobs;
}

cntDownload *cntDownload::instance()
{
  return g_page;
}

// The table is the queue model's; the page only passes it on.
const QHash<QString, bool> &cntDownload::dicDupCheck() const
{
  return m_queue->dicDupCheck();
}

void cntDownload::Event_Open()
{
  AdjustColumnWidths();
}

void cntDownload::BuildControls()
{
  BuildLeftSide();
  // The main divider is 9 pixels wide at x 453. It keeps at least 443 pixels for each side and is
  // locked to the left, top and bottom.
  m_cvsSplitter1 = MakeSplitter(this, QStringLiteral("cvsSplitter1"), QRect(453, 0, 9, 536),
                                {QStringLiteral("cvsLeftPanel"), 443}, {QStringLiteral("cvsRightPanel"), 443},
                                EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  // Dragging it also moves the Search page's divider.
  connect(m_cvsSplitter1, &KxSplitter::MouseDrag, this, &cntDownload::cvsSplitter1_MouseDrag);
  BuildRightSide();
}

void cntDownload::BuildLeftSide()
{
  m_cvsLeftPanel = new Canvas(this);
  m_cvsLeftPanel->setObjectName(QStringLiteral("cvsLeftPanel"));
  // The left canvas is 446 x 536 at the page origin. Its locks keep it at the left and stretch it
  // with the page's height.
  m_cvsLeftPanel->setGeometry(0, 0, 446, 536);
  EdgeLocks::Lock(m_cvsLeftPanel, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);

  // The found list lies below the inner divider, from y 383. Each handler is a member pointer that
  // MakeList wraps in a lambda.
  m_lbxSubsFound = MakeList(QStringLiteral("lbxSubsFound"), m_subsFound, QRect(6, 383, 440, 153),
                            {&cntDownload::lbxSubsFound_CellBackgroundPaint, &cntDownload::lbxSubsFound_CellTextPaint,
                             &cntDownload::lbxSubsFound_Change, &cntDownload::lbxSubsFound_DoubleClick,
                             &cntDownload::lbxSubsFound_KeyDown, &cntDownload::lbxSubsFound_MouseMove,
                             &cntDownload::lbxSubsFound_MouseExit, &cntDownload::lbxSubsFound_MouseDown});
  // The queue list fills the top of the left canvas, from 6,6 with a height of 351.
  m_lbxFileDrop = MakeList(QStringLiteral("lbxFileDrop"), m_queue, QRect(6, 6, 440, 351),
                           {&cntDownload::lbxFileDrop_CellBackgroundPaint, &cntDownload::lbxFileDrop_CellTextPaint,
                            &cntDownload::lbxFileDrop_Change, &cntDownload::lbxFileDrop_DoubleClick,
                            &cntDownload::lbxFileDrop_KeyDown, &cntDownload::lbxFileDrop_MouseMove,
                            &cntDownload::lbxFileDrop_MouseExit, &cntDownload::lbxFileDrop_MouseDown});
  m_lbxSubsFound->setAccessibleName(Loc::kGenSubtitlesFound());
  m_lbxFileDrop->setAccessibleName(Loc::kGenVideoFiles());
  // Dropped files are passed to lbxFileDrop_DropObject as a list of paths.
  m_lbxFileDrop->fnDropObject = [this](const QStringList &files) { lbxFileDrop_DropObject(files); };
  // Tab moves from the queue list to the found list.
  setTabOrder(m_lbxFileDrop, m_lbxSubsFound);

  // DropHint places its hint canvas and open button over the queue list. The page keeps both
  // pointers so it can paint and place them.
  const DropHint::Parts hint = DropHint::Install(m_lbxFileDrop, Loc::kGenSelectVideos());
  m_cvsDropMediaHere = hint.cvsDropMediaHere;
  m_btnOpenMedia = hint.btnOpenMedia;
  m_cvsDropMediaHere->fnPaint = [this](QPainter &g) { cvsDropMediaHere_Paint(g); };
  // The caption with its dots is set after the button sized itself, so the
  // width stays that of the plain caption.
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntDownload::btnOpenMedia_Open);
  // A click opens the same dialog as the Add canvas button.
  connect(m_btnOpenMedia, &QPushButton::clicked, this, &cntDownload::btnOpenMedia_Action);

  // The inner divider is a 20-pixel bar at y 362 inside the left canvas. It keeps 138 pixels for
  // the queue above and 140 for the found list below, and the canvas buttons are its children.
  m_cvsSplitter2 = MakeSplitter(m_cvsLeftPanel, QStringLiteral("cvsSplitter2"), QRect(0, 362, 446, 20),
                                {QStringLiteral("lbxFileDrop"), 138}, {QStringLiteral("lbxSubsFound"), 140},
                                EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  // The buttons sit along the bar at x 7 (Add), 27 (Remove), 57 (Manual search) and 428 (Clear
  // all).
  m_cvsBtnAdd = MakeCanvasButton(QStringLiteral("cvsBtnAdd"), 7, Loc::kGenAdd() + QStringLiteral("..."),
                                 [this] { AddMediaDialog(); }, &CanvasButton::PaintPlus);
  m_cvsBtnRemove = MakeCanvasButton(QStringLiteral("cvsBtnRemove"), 27, Loc::kGenRemoveItem(),
                                    [this] { RemoveFileDropItem(); }, &CanvasButton::PaintMinus);
  m_cvsBtnClearAll = MakeCanvasButton(QStringLiteral("cvsBtnClearAll"), 428, Loc::kGenClearAll(),
                                      [this] { ClearAll(); }, &CanvasButton::PaintCross);
  m_cvsBtnManualSearch = MakeCanvasButton(QStringLiteral("cvsBtnManualSearch"), 57, Loc::kTitleManualSearchByImdb(),
                                          [this] { ShowManualSearch(); },
                                          [this](QPainter &g, bool pressed) { PaintManualSearch(g, pressed); });
  // Clear all follows the right edge as the bar widens, and Manual search stays with the bottom
  // edge.
  EdgeLocks::Lock(m_cvsBtnAdd, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnRemove, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnClearAll, EdgeLocks::Top | EdgeLocks::Right);
  EdgeLocks::Lock(m_cvsBtnManualSearch, EdgeLocks::Left | EdgeLocks::Bottom);
  // The manual search button also takes the keys in kManualSearchKeys, with the page as the widget
  // passed along.
  static_cast<CanvasButton *>(m_cvsBtnManualSearch)->TakeKeys(kManualSearchKeys, this);
}

void cntDownload::BuildRightSide()
{
  m_cvsRightPanel = new Canvas(this);
  m_cvsRightPanel->setObjectName(QStringLiteral("cvsRightPanel"));
  // The right canvas is 550 x 530 at 468,6. It is locked to all four edges, so it takes the page's
  // extra width and height.
  m_cvsRightPanel->setGeometry(468, 6, 550, 530);
  EdgeLocks::Lock(m_cvsRightPanel, EdgeLocks::All);
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };
  m_cvsRightPanel->fnMouseEnter = [this] { cvsRightPanel_MouseEnter(); };

  // Positions inside the right side: the page's design positions less its origin.
  const QPoint origin(468, 6);
  // Example: the metadata text at design position 638,60 lands at 170,54 inside the canvas.
  auto place = [&origin](QWidget *control, int left, int top, int width, int height, int edges) {
    control->setGeometry(QRect(QPoint(left, top) - origin, QSize(width, height)));
    EdgeLocks::Lock(control, edges);
  };

  // The metadata text stretches on every side. The two title lines above it, at design y 14 and y
  // 36, stretch only in width.
  m_txtMetaData = TitleMetaSide::MakeMetaText(m_cvsRightPanel);
  place(m_txtMetaData, 638, 60, 372, 262, EdgeLocks::All);
  m_lblMetaData1 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData1"), 16);
  place(m_lblMetaData1, 638, 14, 372, 22, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_lblMetaData2 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData2"), 14);
  place(m_lblMetaData2, 638, 36, 372, 20, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  m_cvsStatus = new Canvas(m_cvsRightPanel);
  m_cvsStatus->setObjectName(QStringLiteral("cvsStatus"));
  // The status strip lands at 0,508 in the canvas, spans its full width and stays on the bottom
  // edge.
  place(m_cvsStatus, 468, 514, 550, 22, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_cvsStatus->fnPaint = [this](QPainter &g) { cvsStatus_Paint(g); };
  // The bubble shows the selected row's state: a changed row draws it again.
  connect(m_queue, &QAbstractItemModel::dataChanged, this, &cntDownload::RedrawStatus);

  m_cntDetails = new cntDownloadDetails(m_cvsRightPanel);
  // The details box lands at 8,332 and stays on the bottom edge. Its save request runs
  // ShellLaunchGet.
  place(m_cntDetails, 476, 338, 534, 192, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_cntDetails->SetArtState(this);
  connect(m_cntDetails, &cntDownloadDetails::SaveSubtitle, this, &cntDownload::ShellLaunchGet);

  m_cvsCoverArtThumb = new Canvas(m_cvsRightPanel);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  // The cover thumbnail is 164 x 225 at the canvas's top-left corner, since design 468,6 is the
  // canvas origin.
  place(m_cvsCoverArtThumb, 468, 6, 164, 225, EdgeLocks::Left | EdgeLocks::Top);
  m_cvsCoverArtThumb->fnPaint = [this](QPainter &g) { cvsCoverArtThumb_Paint(g); };
  m_cvsCoverArtThumb->fnMouseEnter = [this] { cvsCoverArtThumb_MouseEnter(); };
  m_cvsCoverArtThumb->fnMouseExit = [this] { cvsCoverArtThumb_MouseExit(); };
  m_cvsCoverArtThumb->fnMouseDown = [this](const QPoint &pos) { return cvsCoverArtThumb_MouseDown(pos); };
  m_cvsCoverArtThumb->fnMouseMove = [this](const QPoint &pos) { cvsCoverArtThumb_MouseMove(pos); };
  // Entering either title line calls TitleMetaSide's handler with that line.
  for (KxLabel *line : {m_lblMetaData1, m_lblMetaData2})
    connect(line, &KxLabel::MouseEnter, this, [line] { TitleMetaSide::TitleLine_MouseEnter(line); });

  // The right side takes the page as its art state and copies the control pointers, so it is made
  // only after every control above exists.
  m_rightSide = std::make_unique<DownloadRightSide>(
    *this, DownloadRightSide::Controls{this, m_cvsRightPanel, m_lblMetaData1, m_lblMetaData2, m_txtMetaData, m_cntDetails});
  // The thumbnail asks for the current selection's IMDb key each time it needs it, instead of
  // holding a key that could go stale.
  m_coverThumb = new CoverThumb(m_cvsCoverArtThumb, m_cvsRightPanel, *this, [this] {
    return DownloadRightSide::SelectionOf(*this).sImdbKey;
  });
  m_coverThumb->RepaintOnEnter();
}

void cntDownload::BuildTimers()
{
  // Only the handler of tmrProcessGetInfo() is bound here; that timer is not started here.
  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntDownload::tmrProcessGetInfo_Action);
  m_tmrDropSlice = new QTimer(this);
  m_tmrDropSlice->setSingleShot(true);
  // A single shot with zero interval: each start runs TakeDropSlice once, after the events already
  // queued have been handled.
  m_tmrDropSlice->setInterval(0);
  connect(m_tmrDropSlice, &QTimer::timeout, this, &cntDownload::TakeDropSlice);
  m_tmrWatchFolders = new QTimer(this);
  m_tmrWatchFolders->setObjectName(QStringLiteral("tmrWatchFolders"));
  m_tmrWatchFolders->setInterval(kWatchFoldersMs);
  connect(m_tmrWatchFolders, &QTimer::timeout, this, &cntDownload::tmrWatchFolders_Action);
  // The watch timer runs from construction onwards and repeats every kWatchFoldersMs.
  m_tmrWatchFolders->start();
}

KxSplitter *cntDownload::cvsSplitter(int number) const
{
  // Any number other than 1 or 2 gives null.
  return number == 1 ? m_cvsSplitter1 : number == 2 ? m_cvsSplitter2 : nullptr;
}

void cntDownload::NewWorkDictionaries()
{
  dicMetaRequestsQ.clear();
  dicWatchFolders.clear();
}

void cntDownload::CancelPendingUpdates()
{
  // Calls to these three handlers that SingleActionTimer has scheduled are cancelled, so none of
  // them runs afterwards.
  SingleActionTimer::CancelCall(this, &cntDownload::UpdSubsFound);
  SingleActionTimer::CancelCall(this, &cntDownload::ShellCompleted);
  SingleActionTimer::CancelCall(this, &cntDownload::UpdMetaData);
}

void cntDownload::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  // The splitters share the change of size between their two sides.
  m_cvsSplitter1->Update();
  m_cvsSplitter2->Update();
}

KxSplitter *cntDownload::MakeSplitter(QWidget *parent, const QString &name, const QRect &place, const Side &lt,
                                      const Side &rb, int edges)
{
  return KxSplitter::Make(parent, name, place, lt.sName, lt.iMin, rb.sName, rb.iMin, edges);
}

ListBox *cntDownload::MakeList(const QString &name, QAbstractItemModel *rows, const QRect &place,
                                       const ListHandlers &h)
{
  auto *list = new ListBox(m_cvsLeftPanel);
  list->setObjectName(name);
  list->setModel(rows);
  list->setGeometry(place);
  EdgeLocks::Lock(list, EdgeLocks::All);
  // h is copied into each lambda, so the handler table does not need to outlive this call. Each
  // lambda calls its member through this page.
  list->fnCellBackgroundPaint = [this, h](QPainter &g, int row, int column, const QRect &cell) {
    (this->*h.background)(g, row, column, cell);
  };
  list->fnCellTextPaint = [this, h](QPainter &g, int row, int column, const QRect &cell) {
    (this->*h.text)(g, row, column, cell);
  };
  list->fnChange = [this, h] { (this->*h.change)(); };
  list->fnDoubleClick = [this, h](const QPoint &pos) { (this->*h.doubleClick)(pos); };
  list->fnKeyDown = [this, h](QKeyEvent *key) { return (this->*h.keyDown)(key); };
  list->fnMouseMove = [this, h](const QPoint &pos) { (this->*h.mouseMove)(pos); };
  list->fnMouseExit = [this, h] { (this->*h.mouseExit)(); };
  list->fnMouseDown = [this, h](QMouseEvent *event) { return (this->*h.mouseDown)(event); };
  // Both lists are built with bMenuOnKeys set.
  list->bMenuOnKeys = true;
  return list;
}

// ---- Drop hint ------------------------------------------------------------

void cntDownload::cvsDropMediaHere_Paint(QPainter &g)
{
  DropHint::Paint(g, m_cvsDropMediaHere, Loc::kGenDropVideosHere());
}

// Centred below the hint's two lines.
void cntDownload::PlaceOpenMediaButton()
{
  DropHint::PlaceButton(m_cvsDropMediaHere, m_btnOpenMedia);
}

void cntDownload::btnOpenMedia_Open()
{
  // The caption is set directly so that the button keeps its width.
  m_btnOpenMedia->setText(Loc::kGenSelectVideos() + QStringLiteral("..."));
}

void cntDownload::btnOpenMedia_Action()
{
  AddMediaDialog();
}

// ---- Canvas buttons -------------------------------------------------------

Canvas *cntDownload::MakeCanvasButton(const QString &name, int x, const QString &tip,
                                              std::function<void()> action,
                                              std::function<void(QPainter &, bool pressed)> paint)
{
  // Every button is a child of the lower splitter bar and is handed the page's bMouseDown. It is
  // placed at the given x, 2 pixels down, at 18 x 16.
  auto *button = new CanvasButton(m_cvsSplitter2, bMouseDown, tip, std::move(action), std::move(paint));
  button->setObjectName(name);
  button->setGeometry(x, 2, kButtonWidth, kButtonHeight);
  return button;
}

void cntDownload::PaintManualSearch(QPainter &g, bool pressed)
{
  const QImage picture = Pictures::pManualSearch();
  // A missing picture leaves the button blank.
  if (picture.isNull())
    return;
  const int h = m_cvsBtnManualSearch->height();
  // The picture goes into a square two pixels larger than the button's height, starting one pixel
  // to the left. For example, a 16-pixel button draws it at -1,0 at 18 x 18.
  const QRect square(-1, 0, h + 2, h + 2);
  // Both states are drawn at 75% opacity.
  g.setOpacity(0.75);
  if (!pressed) {
    g.drawImage(square, picture);
    return;
  }
  // The picture's shape in dark grey, at the screen's backing scale.
  g.drawImage(square, CanvasButton::Silhouette(picture, m_cvsBtnManualSearch->devicePixelRatioF(),
                                               Globals::cGlbColorGreyDark));
}

void cntDownload::ShowManualSearch()
{
  ShowPage(PageId::Search);
}

// ---- The splitter ---------------------------------------------------------

void cntDownload::cvsSplitter1_MouseDrag(int, int)
{
  // The Search page's divider follows this one (once that page is built).
  QWidget *root = window();
  // The divider is looked up by object name under the top-level window on every drag, so no
  // pointer to it is kept.
  auto *other = root ? root->findChild<KxSplitter *>(QStringLiteral("cvsSplitter4")) : nullptr;
  if (!other)
    return;
  // Only the x position follows; the other divider keeps its own y.
  other->move(m_cvsSplitter1->x(), other->y());
  other->Update();
}

// ---- The right side: painted and filled by the metadata display ----------

void cntDownload::UpdMetaData()
{
  const DownloadRightSide::Selection selection = DownloadRightSide::SelectionOf(*this);
  // A vanished video is removed, and the refresh runs again on the new selection. Each extra pass
  // follows the removal of one missing video.
  if (m_rightSide->UpdMetaData(selection) == DownloadRightSide::Outcome::VideoMissing) {
    RemoveFileDropItem(selection.sVideoPath);
    UpdMetaData();
  }
}

void cntDownload::cvsRightPanel_Paint(QPainter &g)
{
  // The painter is given the details box's top in page coordinates.
  DownloadRightPanelPaint::PaintRightPanel(g, m_cvsRightPanel->size(), *this, m_cntDetails->mapTo(this, QPoint()).y());
}

void cntDownload::cvsRightPanel_MouseEnter()
{
  m_cvsRightPanel->setCursor(Qt::ArrowCursor);
}

void cntDownload::cvsStatus_Paint(QPainter &g)
{
  const int row = m_lbxFileDrop->ListIndex();
  // With no row selected, status 0 and an empty text are painted. Whether the details box is shown
  // is passed in every case.
  const bool selected = m_queue->IsRow(row);
  DownloadRightPanelPaint::PaintStatusCanvas(m_cvsStatus, g, selected, !m_cntDetails->isHidden(),
                                             selected ? m_queue->Row(row).iStatus : 0,
                                             selected ? m_queue->Row(row).sStatusText : QString());
}

void cntDownload::cvsCoverArtThumb_Paint(QPainter &g)
{
  m_coverThumb->Paint(g);
}

void cntDownload::cvsCoverArtThumb_MouseEnter()
{
  m_coverThumb->MouseEnter();
}

void cntDownload::cvsCoverArtThumb_MouseExit()
{
  m_coverThumb->MouseExit();
}

bool cntDownload::cvsCoverArtThumb_MouseDown(const QPoint &pos)
{
  return m_coverThumb->MouseDown(pos);
}

void cntDownload::cvsCoverArtThumb_MouseMove(const QPoint &)
{
  m_coverThumb->MouseMove();
}

void cntDownload::RedrawStatus()
{
  // This is also the slot for the queue model's dataChanged.
  m_cvsStatus->update();
}

// ---- The subtitle preview ------------------------------------------------

void cntDownload::ShowSubsPreview(int row)
{
  // The preview is opened for the given row from the found list, its model and oSubList.
  SubsFoundList::OpenPreview(m_lbxSubsFound, m_subsFound, oSubList, row);
}

bool cntDownload::IsPreviewOpen() const
{
  // The state of the preview window is asked of SubsFoundList; the page keeps none of its own.
  return SubsFoundList::IsPreviewOpen();
}

void cntDownload::ClosePreview()
{
  // The window is closed through SubsFoundList, the same route that opens it.
  SubsFoundList::ClosePreview();
}
