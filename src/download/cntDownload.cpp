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
#include "util/MethodsExtendsFiles.h"
#include "state/DropTypes.h"
#include "state/FileType.h"

#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<cntDownload> g_page;
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;
} // namespace

cntDownload::cntDownload(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntDownload"));
  resize(kDesignWidth, kDesignHeight);
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  m_queue = new DownloadQueueModel(this);
  m_subsFound = new SubsFoundModel(this);
  BuildControls();
  BuildTimers();
  lbxSubsFound_Open();
  lbxFileDrop_Open();
  txtMetaData_Open();
  lblMetaData1_Open();
  lblMetaData2_Open();
  ConnectRunners();
  m_cvsSplitter1->Open();
  m_cvsSplitter2->Open();
  Event_Open();
  // Selecting a video asks whether something plays it; the answer for the
  // usual kinds is fetched ahead.
  MethodsExtends::PrefetchDefaultApps(FileTypeRegistry::Patterns(DropTypes::AllVideos()));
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
  m_cvsSplitter1 = MakeSplitter(this, QStringLiteral("cvsSplitter1"), QRect(453, 0, 9, 536),
                                {QStringLiteral("cvsLeftPanel"), 443}, {QStringLiteral("cvsRightPanel"), 443},
                                EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  connect(m_cvsSplitter1, &KxSplitter::MouseDrag, this, &cntDownload::cvsSplitter1_MouseDrag);
  BuildRightSide();
}

void cntDownload::BuildLeftSide()
{
  m_cvsLeftPanel = new Canvas(this);
  m_cvsLeftPanel->setObjectName(QStringLiteral("cvsLeftPanel"));
  m_cvsLeftPanel->setGeometry(0, 0, 446, 536);
  EdgeLocks::Lock(m_cvsLeftPanel, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);

  m_lbxSubsFound = MakeList(QStringLiteral("lbxSubsFound"), m_subsFound, QRect(6, 383, 440, 153),
                            {&cntDownload::lbxSubsFound_CellBackgroundPaint, &cntDownload::lbxSubsFound_CellTextPaint,
                             &cntDownload::lbxSubsFound_Change, &cntDownload::lbxSubsFound_DoubleClick,
                             &cntDownload::lbxSubsFound_KeyDown, &cntDownload::lbxSubsFound_MouseMove,
                             &cntDownload::lbxSubsFound_MouseExit, &cntDownload::lbxSubsFound_MouseDown});
  m_lbxFileDrop = MakeList(QStringLiteral("lbxFileDrop"), m_queue, QRect(6, 6, 440, 351),
                           {&cntDownload::lbxFileDrop_CellBackgroundPaint, &cntDownload::lbxFileDrop_CellTextPaint,
                            &cntDownload::lbxFileDrop_Change, &cntDownload::lbxFileDrop_DoubleClick,
                            &cntDownload::lbxFileDrop_KeyDown, &cntDownload::lbxFileDrop_MouseMove,
                            &cntDownload::lbxFileDrop_MouseExit, &cntDownload::lbxFileDrop_MouseDown});
  m_lbxFileDrop->fnDropObject = [this](const QStringList &files) { lbxFileDrop_DropObject(files); };
  setTabOrder(m_lbxFileDrop, m_lbxSubsFound);

  // The drop hint lies over the rows; drops and clicks pass through it to
  // the list, its button excepted.
  m_cvsDropMediaHere = new Canvas(m_lbxFileDrop->viewport());
  m_cvsDropMediaHere->setObjectName(QStringLiteral("cvsDropMediaHere"));
  m_cvsDropMediaHere->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *hintLayout = new QVBoxLayout(m_lbxFileDrop->viewport());
  hintLayout->setContentsMargins(0, 0, 0, 0);
  hintLayout->addWidget(m_cvsDropMediaHere);
  m_cvsDropMediaHere->fnPaint = [this](QPainter &g) { cvsDropMediaHere_Paint(g); };
  // The button is centred under the hint before the hint is painted, so the
  // first paint does not move it (and paint its old and new places again).
  m_cvsDropMediaHere->fnResize = [this] { PlaceOpenMediaButton(); };

  m_btnOpenMedia = new KxAutoSizeButton(m_lbxFileDrop->viewport());
  m_btnOpenMedia->setObjectName(QStringLiteral("btnOpenMedia"));
  m_btnOpenMedia->setText(Loc::kGenSelectVideos());
  m_btnOpenMedia->setKxText(Loc::kGenSelectVideos());
  m_btnOpenMedia->kxMinimumWidth = 80;
  m_btnOpenMedia->kxMargin = 0;
  m_btnOpenMedia->kxAutoSizeLock = 0;
  m_btnOpenMedia->setGeometry(150, 230, 160, 20);
  m_btnOpenMedia->setAutoDefault(false);
  // The button sizes itself to its caption when first shown; the caption with
  // its dots is set after that, so the width stays that of the plain caption.
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntDownload::btnOpenMedia_Open);
  m_btnOpenMedia->setDefault(false);
  connect(m_btnOpenMedia, &QPushButton::clicked, this, &cntDownload::btnOpenMedia_Action);
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntDownload::PlaceOpenMediaButton);

  m_cvsSplitter2 = MakeSplitter(m_cvsLeftPanel, QStringLiteral("cvsSplitter2"), QRect(0, 362, 446, 20),
                                {QStringLiteral("lbxFileDrop"), 138}, {QStringLiteral("lbxSubsFound"), 140},
                                EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  m_cvsBtnAdd = MakeCanvasButton(QStringLiteral("cvsBtnAdd"), 7, Loc::kGenAdd() + QStringLiteral("..."),
                                 [this] { AddMediaDialog(); }, &CanvasButton::PaintPlus);
  m_cvsBtnRemove = MakeCanvasButton(QStringLiteral("cvsBtnRemove"), 27, Loc::kGenRemoveItem(),
                                    [this] { RemoveFileDropItem(); }, &CanvasButton::PaintMinus);
  m_cvsBtnClearAll = MakeCanvasButton(QStringLiteral("cvsBtnClearAll"), 428, Loc::kGenClearAll(),
                                      [this] { ClearAll(); }, &CanvasButton::PaintCross);
  m_cvsBtnManualSearch = MakeCanvasButton(QStringLiteral("cvsBtnManualSearch"), 57, Loc::kTitleManualSearchByImdb(),
                                          [this] { ShowManualSearch(); },
                                          [this](QPainter &g, bool pressed) { PaintManualSearch(g, pressed); });
  EdgeLocks::Lock(m_cvsBtnAdd, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnRemove, EdgeLocks::Left | EdgeLocks::Top);
  EdgeLocks::Lock(m_cvsBtnClearAll, EdgeLocks::Top | EdgeLocks::Right);
  EdgeLocks::Lock(m_cvsBtnManualSearch, EdgeLocks::Left | EdgeLocks::Bottom);
}

void cntDownload::BuildRightSide()
{
  m_cvsRightPanel = new Canvas(this);
  m_cvsRightPanel->setObjectName(QStringLiteral("cvsRightPanel"));
  m_cvsRightPanel->setGeometry(468, 6, 550, 530);
  EdgeLocks::Lock(m_cvsRightPanel, EdgeLocks::All);
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };
  m_cvsRightPanel->fnMouseEnter = [this] { cvsRightPanel_MouseEnter(); };

  // Positions inside the right side: the page's design positions less its origin.
  const QPoint origin(468, 6);
  auto place = [&origin](QWidget *control, int left, int top, int width, int height, int edges) {
    control->setGeometry(QRect(QPoint(left, top) - origin, QSize(width, height)));
    EdgeLocks::Lock(control, edges);
  };

  m_txtMetaData = new QTextEdit(m_cvsRightPanel);
  m_txtMetaData->setObjectName(QStringLiteral("txtMetaData"));
  place(m_txtMetaData, 638, 60, 372, 262, EdgeLocks::All);
  m_txtMetaData->setReadOnly(true);
  m_txtMetaData->setAcceptRichText(false);
  m_txtMetaData->setFrameShape(QFrame::NoFrame);
  m_txtMetaData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_txtMetaData->setFocusPolicy(Qt::NoFocus);
  m_txtMetaData->setFont(KxFonts::SmallSystem());
  m_txtMetaData->setVisible(false);
  m_txtMetaData->setEnabled(false);

  m_lblMetaData1 = new KxLabel(m_cvsRightPanel);
  m_lblMetaData1->setObjectName(QStringLiteral("lblMetaData1"));
  place(m_lblMetaData1, 638, 14, 372, 22, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_lblMetaData2 = new KxLabel(m_cvsRightPanel);
  m_lblMetaData2->setObjectName(QStringLiteral("lblMetaData2"));
  place(m_lblMetaData2, 638, 36, 372, 20, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  m_cvsStatus = new Canvas(m_cvsRightPanel);
  m_cvsStatus->setObjectName(QStringLiteral("cvsStatus"));
  place(m_cvsStatus, 468, 514, 550, 22, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_cvsStatus->fnPaint = [this](QPainter &g) { cvsStatus_Paint(g); };
  // The bubble shows the selected row's state: a changed row draws it again.
  connect(m_queue, &QAbstractItemModel::dataChanged, this, &cntDownload::RedrawStatus);

  m_cntDetails = new cntDownloadDetails(m_cvsRightPanel);
  place(m_cntDetails, 476, 338, 534, 192, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_cntDetails->SetArtState(this);
  connect(m_cntDetails, &cntDownloadDetails::SaveSubtitle, this, &cntDownload::ShellLaunchGet);

  m_cvsCoverArtThumb = new Canvas(m_cvsRightPanel);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  place(m_cvsCoverArtThumb, 468, 6, 164, 225, EdgeLocks::Left | EdgeLocks::Top);
  m_cvsCoverArtThumb->fnPaint = [this](QPainter &g) { cvsCoverArtThumb_Paint(g); };
  m_cvsCoverArtThumb->fnMouseEnter = [this] { cvsCoverArtThumb_MouseEnter(); };
  m_cvsCoverArtThumb->fnMouseExit = [this] { cvsCoverArtThumb_MouseExit(); };
  m_cvsCoverArtThumb->fnMouseDown = [this](const QPoint &pos) { return cvsCoverArtThumb_MouseDown(pos); };
  m_cvsCoverArtThumb->fnMouseMove = [this](const QPoint &pos) { cvsCoverArtThumb_MouseMove(pos); };
  connect(m_lblMetaData1, &KxLabel::MouseEnter, this, &cntDownload::lblMetaData1_MouseEnter);
  connect(m_lblMetaData2, &KxLabel::MouseEnter, this, &cntDownload::lblMetaData2_MouseEnter);

  m_rightSide = std::make_unique<DownloadRightSide>(
    *this, DownloadRightSide::Controls{this, m_cvsRightPanel, m_lblMetaData1, m_lblMetaData2, m_txtMetaData, m_cntDetails});
  m_coverThumb = new CoverThumb(m_cvsCoverArtThumb, m_cvsRightPanel, *this, [this] {
    return DownloadRightSide::SelectionOf(*this).sImdbKey;
  });
}

void cntDownload::BuildTimers()
{
  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntDownload::tmrProcessGetInfo_Action);
  m_tmrWatchFolders = new QTimer(this);
  m_tmrWatchFolders->setObjectName(QStringLiteral("tmrWatchFolders"));
  m_tmrWatchFolders->setInterval(kWatchFoldersMs);
  connect(m_tmrWatchFolders, &QTimer::timeout, this, &cntDownload::tmrWatchFolders_Action);
  m_tmrWatchFolders->start();
}

KxSplitter *cntDownload::cvsSplitter(int number) const
{
  return number == 1 ? m_cvsSplitter1 : number == 2 ? m_cvsSplitter2 : nullptr;
}

void cntDownload::NewWorkDictionaries()
{
  dicMetaRequestsQ.clear();
  dicWatchFolders.clear();
}

void cntDownload::CancelPendingUpdates()
{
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
  return list;
}

// ---- Drop hint ------------------------------------------------------------

void cntDownload::cvsDropMediaHere_Paint(QPainter &g)
{
  DropHint::Paint(g, m_cvsDropMediaHere->size());
}

// Centred below the hint's two lines.
void cntDownload::PlaceOpenMediaButton()
{
  if (!m_btnOpenMedia)
    return;
  m_btnOpenMedia->move(DropHint::ButtonPlace(m_cvsDropMediaHere, m_btnOpenMedia));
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
  auto *button = new CanvasButton(m_cvsSplitter2, bMouseDown, tip, std::move(action), std::move(paint));
  button->setObjectName(name);
  button->setGeometry(x, 2, kButtonWidth, kButtonHeight);
  return button;
}

void cntDownload::PaintManualSearch(QPainter &g, bool pressed)
{
  const QImage picture = Pictures::pManualSearch();
  if (picture.isNull())
    return;
  const int h = m_cvsBtnManualSearch->height();
  const QRect square(-1, 0, h + 2, h + 2);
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
  auto *other = root ? root->findChild<KxSplitter *>(QStringLiteral("cvsSplitter4")) : nullptr;
  if (!other)
    return;
  other->move(m_cvsSplitter1->x(), other->y());
  other->Update();
}

// ---- The right side: painted and filled by the metadata display ----------

void cntDownload::UpdMetaData()
{
  const DownloadRightSide::Selection selection = DownloadRightSide::SelectionOf(*this);
  if (m_rightSide->UpdMetaData(selection) == DownloadRightSide::Outcome::VideoMissing) {
    RemoveFileDropItem(selection.sVideoPath);
    UpdMetaData();
  }
}

void cntDownload::cvsRightPanel_Paint(QPainter &g)
{
  DownloadRightPanelPaint::PaintRightPanel(g, m_cvsRightPanel->size(), *this, m_cntDetails->mapTo(this, QPoint()).y());
}

void cntDownload::cvsRightPanel_MouseEnter()
{
  m_cvsRightPanel->setCursor(Qt::ArrowCursor);
}

// The painted right side shows through the text, which gets a thin
// scroller that floats over it.
void cntDownload::txtMetaData_Open()
{
  m_txtMetaData->setAttribute(Qt::WA_TranslucentBackground);
  m_txtMetaData->viewport()->setAutoFillBackground(false);
  QPalette palette = m_txtMetaData->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, Qt::transparent);
    palette.setColor(group, QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
  }
  m_txtMetaData->setPalette(palette);
  MethodsTools::SetOverlayScroller(m_txtMetaData);
}

void cntDownload::lblMetaData1_Open()
{
  m_lblMetaData1->setKxEllipsis(true);
  m_lblMetaData1->setKxTextSize(16);
  m_lblMetaData1->setKxBold(true);
}

// A title line cut short shows its whole text as its tip.
void cntDownload::lblMetaData1_MouseEnter()
{
  m_lblMetaData1->setKxToolTip(m_lblMetaData1->kxIsEllipsed ? m_lblMetaData1->kxText() : QString());
}

void cntDownload::lblMetaData2_Open()
{
  m_lblMetaData2->setKxEllipsis(true);
  m_lblMetaData2->setKxTextSize(14);
  m_lblMetaData2->setKxBold(true);
}

void cntDownload::lblMetaData2_MouseEnter()
{
  m_lblMetaData2->setKxToolTip(m_lblMetaData2->kxIsEllipsed ? m_lblMetaData2->kxText() : QString());
}

void cntDownload::cvsStatus_Paint(QPainter &g)
{
  const int row = m_lbxFileDrop->ListIndex();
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
  m_cvsStatus->update();
}

// ---- The subtitle preview ------------------------------------------------

void cntDownload::ShowSubsPreview(int row)
{
  SubsFoundList::OpenPreview(m_lbxSubsFound, m_subsFound, oSubList, row);
}

bool cntDownload::IsPreviewOpen() const
{
  return SubsFoundList::IsPreviewOpen();
}

void cntDownload::ClosePreview()
{
  SubsFoundList::ClosePreview();
}
