// The Add-to-TV page's frame: its controls, their places and edge locks, the
// binding of their events, the drop hint, the queue's buttons and the
// splitters.
#include "addtotv/cntAddToTV.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/EmptyListModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/EncodingPopup.h"
#include "controls/PreviewRowsFit.h"
#include "controls/CaptionedCombo.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/CuePreviewModel.h"
#include "services/TurnQueue.h"
#include "controls/DropHint.h"
#include "controls/EdgeLocks.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxSplitter.h"
#include "controls/ListBox.h"
#include "controls/btnHelp.h"
#include "title/TitleMetaSide.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "state/Globals.h"
#include "state/Pictures.h"
#include "util/SingleActionTimer.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Every queue button is 18 wide; the right-hand ones end at the bar's edge: 428 + 18 = 446.
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;

// Places a control given in the page's coordinates inside its parent, whose
// own place in the page is origin.
void Place(QWidget *control, const QPoint &origin, const QRect &inPage, int edges)
{
  // Example: the encoding label given at (8, 516, 220, 20) in the page, with origin (6, 383),
  // lands at (2, 133, 220, 20) inside its panel.
  control->setGeometry(inPage.translated(-origin));
  EdgeLocks::Lock(control, edges);
}
} // namespace

cntAddToTV::cntAddToTV(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntAddToTV"));
  resize(kDesignWidth, kDesignHeight);
  // Both queues hold the launcher by reference, so it has to outlive them; the destructor sees to
  // that.
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  m_queue = new AddToTvQueueModel(this);
  // m_subsRows and m_subsList point at the same model, the one the subtitle list shows.
  m_subsRows = m_subsList = new AddToTvSubsListModel(this);
  m_previewRows = new CuePreviewModel(this);
  // Shared pointers, so whatever is handed them keeps them alive by itself.
  m_scanned = std::make_shared<std::atomic<qint64>>(0);
  m_scanDropped = std::make_shared<std::atomic<bool>>(false);
  m_turns = new TurnQueue(this);
  BuildLeftSide();
  // This splitter sits between the two panels at x 453 and names them by the object names that
  // BuildLeftSide and BuildRightSide give them.
  m_cvsSplitter9 = KxSplitter::Make(this, QStringLiteral("cvsSplitter9"), QRect(453, 0, 9, 536),
                                    QStringLiteral("cvsLeftPanel"), 430, QStringLiteral("cvsRightPanel"), 455,
                                    EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  BuildRightSide();
  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntAddToTV::tmrProcessGetInfo_Action);
  // Made stopped; ScanProgress runs every kScanLookMs only once something starts the timer.
  m_tmrScanProgress = new QTimer(this);
  m_tmrScanProgress->setInterval(kScanLookMs);
  connect(m_tmrScanProgress, &QTimer::timeout, this, &cntAddToTV::ScanProgress);
  lbxFileDrop_Open();
  // Opened only once both sides are built, so every control a splitter names exists.
  for (KxSplitter *bar : {m_cvsSplitter7, m_cvsSplitter8, m_cvsSplitter9})
    bar->Open();
  ConnectRunners();
  ConnectConversions();
  ConnectSubtitleList();
  AdjustColumnWidths();
  UpdMetaData();
}

cntAddToTV::~cntAddToTV()
{
  // The queues end their runs through the launcher, which goes with the
  // page's members before its child objects would go.
  delete m_jobs;
  delete m_metaJobs;
  delete m_subJobs;
  delete m_extractJobs;
}

const QHash<QString, bool> &cntAddToTV::dicDupCheck() const
{
  // The duplicate check lives in the queue model; the page only passes it on.
  return m_queue->dicDupCheck();
}

QObject *cntAddToTV::ConversionSettings() const
{
  // The details panel built on the right side is the object handed out as the conversion settings.
  return m_cntDetails;
}

KxSplitter *cntAddToTV::cvsSplitter(int number) const
{
  // Only 7, 8 and 9 name a splitter; any other number gives nullptr.
  switch (number) {
  case 7: return m_cvsSplitter7;
  case 8: return m_cvsSplitter8;
  case 9: return m_cvsSplitter9;
  default: return nullptr;
  }
}

void cntAddToTV::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  // The splitters share the change of size between their two sides.
  for (KxSplitter *bar : {m_cvsSplitter7, m_cvsSplitter8, m_cvsSplitter9}) {
    // A splitter that is not made yet is skipped.
    if (bar)
      bar->Update();
  }
}

void cntAddToTV::CancelPendingUpdates()
{
  // Each pending deferred update is cancelled, so none of the three runs after this call.
  SingleActionTimer::CancelCall(this, &cntAddToTV::UpdMetaData);
  SingleActionTimer::CancelCall(this, &cntAddToTV::UpdSubsPreview);
  SingleActionTimer::CancelCall(this, &cntAddToTV::UpdSubsFound);
}

// ---- The left side ----------------------------------------------------------

ListBox *cntAddToTV::MakeList(const QString &name, const QString &accessible, QAbstractItemModel *rows,
                              QWidget *parent, const QRect &place)
{
  auto *list = new ListBox(parent);
  list->setObjectName(name);
  list->setAccessibleName(accessible);
  list->setModel(rows);
  list->setGeometry(place);
  // Locked to all four edges, so each list grows with its parent in both directions.
  EdgeLocks::Lock(list, EdgeLocks::All);
  return list;
}

void cntAddToTV::BuildLeftSide()
{
  m_cvsLeftPanel = new Canvas(this);
  m_cvsLeftPanel->setObjectName(QStringLiteral("cvsLeftPanel"));
  m_cvsLeftPanel->setGeometry(0, 0, 446, 536);
  // Not locked to the right edge: the left panel keeps its width when the page widens.
  EdgeLocks::Lock(m_cvsLeftPanel, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  BuildVideoList();
  BuildSubtitleSide();
  ConnectSubtitleSide();
  ConnectSubsPreview();
  // The queue, then the preview area below, then the subtitle files. The
  // encoding popup is no stop: Control+E opens its list.
  setTabOrder(m_lbxFileDrop, m_lbxSubsPreview);
  setTabOrder(m_lbxSubsPreview, m_lbxSubsFound);
}

void cntAddToTV::BuildVideoList()
{
  m_lbxFileDrop = MakeList(QStringLiteral("lbxFileDrop"), Loc::kGenVideoFiles(), m_queue, m_cvsLeftPanel,
                           QRect(6, 6, 440, 182));
  // The list's paint and event hooks only forward to the page's own handlers.
  m_lbxFileDrop->fnCellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxFileDrop_CellBackgroundPaint(g, row, column, cell);
  };
  m_lbxFileDrop->fnCellTextPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxFileDrop_CellTextPaint(g, row, column, cell);
  };
  m_lbxFileDrop->fnChange = [this] { lbxFileDrop_Change(); };
  m_lbxFileDrop->fnDoubleClick = [this](const QPoint &pos) { lbxFileDrop_DoubleClick(pos); };
  m_lbxFileDrop->fnKeyDown = [this](QKeyEvent *key) { return lbxFileDrop_KeyDown(key); };
  m_lbxFileDrop->fnMouseMove = [this](const QPoint &pos) { lbxFileDrop_MouseMove(pos); };
  m_lbxFileDrop->fnMouseExit = [this] { lbxFileDrop_MouseExit(); };
  m_lbxFileDrop->fnMouseDown = [this](QMouseEvent *event) { return lbxFileDrop_MouseDown(event); };
  m_lbxFileDrop->bMenuOnKeys = true;
  m_lbxFileDrop->fnDropObject = [this](const QStringList &files) { lbxFileDrop_DropObject(files); };
  // Dragging rows reorders the queue through lbxFileDrop_MoveRow, given the moved row and the gap
  // it was dropped at.
  m_lbxFileDrop->LetRowsMove([this](int row, int gap) { lbxFileDrop_MoveRow(row, gap); });

  // The drop hint lies over the rows; drops and clicks pass through it to
  // the list, its button excepted.
  const DropHint::Parts hint = DropHint::Install(m_lbxFileDrop, Loc::kGenSelectVideos());
  m_cvsDropMediaHere = hint.cvsDropMediaHere;
  m_btnOpenMedia = hint.btnOpenMedia;
  m_cvsDropMediaHere->fnPaint = [this](QPainter &g) {
    DropHint::Paint(g, m_cvsDropMediaHere, Loc::kGenDropVideosHere());
  };
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntAddToTV::btnOpenMedia_Open);
  connect(m_btnOpenMedia, &QPushButton::clicked, this, &cntAddToTV::btnOpenMedia_Action);

  // The bar runs from y 192 to 212, between the video list (6 to 188) and the subtitle list (from
  // 214), and carries the queue's four buttons.
  m_cvsSplitter7 = KxSplitter::Make(m_cvsLeftPanel, QStringLiteral("cvsSplitter7"), QRect(0, 192, 446, 20),
                                    QStringLiteral("lbxFileDrop"), 138, QStringLiteral("lbxSubsFound"), 1,
                                    EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  // Add and Remove keep to the left end and Reload and Clear All to the right, so a wider bar
  // moves only the right pair.
  const int left = EdgeLocks::Left | EdgeLocks::Top;
  const int right = EdgeLocks::Right | EdgeLocks::Top;
  m_cvsBtnAddVid = MakeButton(m_cvsSplitter7, QStringLiteral("cvsBtnAddVid"), 7, Loc::kGenAdd() + QStringLiteral("..."),
                              [this] { AddMediaDialogVid(); }, &CanvasButton::PaintPlus, left);
  m_cvsBtnRemoveVid = MakeButton(m_cvsSplitter7, QStringLiteral("cvsBtnRemoveVid"), 27, Loc::kGenRemoveItem(),
                                 [this] { RemoveFileDropItemVid(); }, &CanvasButton::PaintMinus, left);
  m_cvsBtnReloadVid = MakeButton(m_cvsSplitter7, QStringLiteral("cvsBtnReloadVid"), 408, Loc::kGenReloadAll(),
                                 [this] { ReloadAllVid(); },
                                 [this](QPainter &g, bool pressed) { PaintReload(g, pressed); }, right);
  // Reload All also answers to kReloadAllKeys, taken on the page.
  m_cvsBtnReloadVid->TakeKeys(kReloadAllKeys, this);
  m_cvsBtnClearAllVid = MakeButton(m_cvsSplitter7, QStringLiteral("cvsBtnClearAllVid"), 428, Loc::kGenClearAll(),
                                   [this] { ClearAllVid(); }, &CanvasButton::PaintCross, right);
}

void cntAddToTV::BuildSubtitleSide()
{
  m_lbxSubsFound = MakeList(QStringLiteral("lbxSubsFound"), Loc::kGenSubtitleFiles(), m_subsRows, m_cvsLeftPanel,
                            QRect(6, 214, 440, 143));
  // Column 1 of the subtitle list gets the short language heading.
  m_subsRows->SetHeading(1, Loc::kGenLanguageShort());
  m_cvsSplitter8 = KxSplitter::Make(m_cvsLeftPanel, QStringLiteral("cvsSplitter8"), QRect(0, 361, 446, 20),
                                    QStringLiteral("lbxSubsFound"), 1, QStringLiteral("cvsBottomLeftPanel"), 140,
                                    EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  m_cvsBottomLeftPanel = new Canvas(m_cvsLeftPanel);
  m_cvsBottomLeftPanel->setObjectName(QStringLiteral("cvsBottomLeftPanel"));
  m_cvsBottomLeftPanel->setGeometry(6, 383, 440, 153);
  EdgeLocks::Lock(m_cvsBottomLeftPanel, EdgeLocks::All);
  // The bottom panel's place in the page; Place subtracts it from each page rectangle given below.
  const QPoint origin(6, 383);
  // The preview list's rectangle is already in the panel's own coordinates, so it is set directly,
  // not through Place.
  m_lbxSubsPreview = MakeList(QStringLiteral("lbxSubsPreview"), Loc::kGenSubtitles(), m_previewRows,
                              m_cvsBottomLeftPanel, QRect(0, 0, 440, 130));
  // Every even row position is striped, the empty ones below the cues and
  // those of an empty preview too, at the cues' row height.
  m_lbxSubsPreview->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    ListBox::PaintStripe(g, row, cell);
  };
  m_previewRows->SetHeading(0, QStringLiteral("#"));
  m_previewRows->SetHeading(2, Loc::kGenStartStopShort());
  // The row fitter reads each row's text through this function, from the model the lambda
  // captured.
  m_previewFit =
    new PreviewRowsFit(m_lbxSubsPreview, m_previewRows, [rows = m_previewRows](int row) { return rows->Row(row).sText; });

  m_lblEncodingTxt = new QLabel(Loc::kGenCurrentTextEncoding() + QLatin1Char(':'), m_cvsBottomLeftPanel);
  m_lblEncodingTxt->setObjectName(QStringLiteral("lblEncodingTxt"));
  m_lblEncodingTxt->setFont(KxFonts::SmallSystem());
  // The label spans x 8 to 228 on the bottom edge; the help button follows at 232 and the popup at
  // 252.
  Place(m_lblEncodingTxt, origin, QRect(8, 516, 220, 20), EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);

  m_cvsEncodingHlp = new btnHelp(m_cvsBottomLeftPanel);
  m_cvsEncodingHlp->setObjectName(QStringLiteral("cvsEncodingHlp"));
  m_cvsEncodingHlp->kxTipText = Loc::kHelpAdjustEncoding();
  m_cvsEncodingHlp->setAccessibleName(Loc::kHelpAdjustEncoding());
  Place(m_cvsEncodingHlp, origin, QRect(232, 517, 18, 18), EdgeLocks::Right | EdgeLocks::Bottom);

  m_popEncodings = new CaptionedCombo(m_cvsBottomLeftPanel);
  m_popEncodings->setObjectName(QStringLiteral("popEncodings"));
  CaptionedCombo::Mark(m_popEncodings, Loc::kGenCurrentTextEncoding());
  m_popEncodings->setFont(KxFonts::SmallSystem());
  Place(m_popEncodings, origin, QRect(252, 517, 193, 20), EdgeLocks::Right | EdgeLocks::Bottom);
  // ClickFocus keeps the popup out of the Tab chain; kEncodingKeys is how the keyboard reaches it.
  m_popEncodings->setFocusPolicy(Qt::ClickFocus);
  CaptionedCombo::TakeKeys(m_popEncodings, kEncodingKeys, this);
  // A narrower page narrows the caption: it takes its text's width back
  // from a popup widened for its labels.
  m_cvsBottomLeftPanel->fnResize = [this] { EncodingPopup::FitLabels(m_popEncodings); };
}

CanvasButton *cntAddToTV::MakeButton(QWidget *bar, const QString &name, int x, const QString &tip,
                                     std::function<void()> action, std::function<void(QPainter &, bool)> paint,
                                     int edges)
{
  // Every button is given the page's bMouseDown, so the buttons share it.
  auto *button = new CanvasButton(bar, bMouseDown, tip, std::move(action), std::move(paint));
  button->setObjectName(name);
  // Each button is 18 by 16 at y 2 in its bar; only its x comes from the caller.
  button->setGeometry(x, 2, kButtonWidth, kButtonHeight);
  EdgeLocks::Lock(button, edges);
  return button;
}

void cntAddToTV::PaintReload(QPainter &g, bool pressed)
{
  const QImage picture = Pictures::pReload();
  // Nothing is drawn when the picture did not load.
  if (picture.isNull())
    return;
  const int h = m_cvsBtnReloadVid->height();
  // The square overhangs the button by a pixel on each side: a 16-high button gets an 18 by 18
  // square from (-1, -1).
  const QRect square(-1, -1, h + 2, h + 2);
  g.setOpacity(0.75);
  // When pressed, the picture is drawn as a silhouette in the dark grey, at the button's pixel
  // ratio; otherwise as it is.
  g.drawImage(square, pressed ? CanvasButton::Silhouette(picture, m_cvsBtnReloadVid->devicePixelRatioF(),
                                                         Globals::cGlbColorGreyDark)
                              : picture);
}

// ---- The right side -----------------------------------------------------------

void cntAddToTV::BuildRightSide()
{
  m_cvsRightPanel = new Canvas(this);
  m_cvsRightPanel->setObjectName(QStringLiteral("cvsRightPanel"));
  m_cvsRightPanel->setGeometry(468, 6, 550, 530);
  EdgeLocks::Lock(m_cvsRightPanel, EdgeLocks::All);
  // The right panel's place in the page: the details panel given at (476, 349) lands at (8, 343)
  // inside it.
  const QPoint origin(468, 6);

  m_lblMetaData2 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData2"), 14);
  // The title lines and the text stack down the panel: the first line at y 14, the second at 36
  // and the text from 60.
  Place(m_lblMetaData2, origin, QRect(638, 36, 372, 20), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  m_txtMetaData = TitleMetaSide::MakeMetaText(m_cvsRightPanel);
  Place(m_txtMetaData, origin, QRect(638, 60, 372, 275), EdgeLocks::All);
  TitleMetaSide::MetaText_Open(m_txtMetaData);
  m_lblMetaData1 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData1"), 16);
  Place(m_lblMetaData1, origin, QRect(638, 14, 345, 22), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  // Both title lines run TitleLine_MouseEnter when the pointer enters them.
  for (KxLabel *line : {m_lblMetaData1, m_lblMetaData2})
    connect(line, &KxLabel::MouseEnter, this, [line] { TitleMetaSide::TitleLine_MouseEnter(line); });

  m_cvsEditMetaData = new Canvas(m_cvsRightPanel);
  m_cvsEditMetaData->setObjectName(QStringLiteral("cvsEditMetaData"));
  // Named by its tip, as the pointer shows it.
  m_cvsEditMetaData->setAccessibleName(Loc::kMenuEdit() + QStringLiteral("..."));
  Place(m_cvsEditMetaData, origin, QRect(988, 14, 22, 22), EdgeLocks::Top | EdgeLocks::Right);
  // Made hidden; nothing on this page shows it.
  m_cvsEditMetaData->setVisible(false);

  m_cntDetails = new cntAddToTVDetails(m_cvsRightPanel);
  Place(m_cntDetails, origin, QRect(476, 349, 534, 182), EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);

  m_cvsCoverArtThumb = new Canvas(m_cvsRightPanel);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  // The cover art sits at the panel's top left, 164 by 225, locked to the left and top edges.
  Place(m_cvsCoverArtThumb, origin, QRect(468, 6, 164, 225), EdgeLocks::Left | EdgeLocks::Top);
  // Runs last, once every other control of the right panel exists.
  BuildTitleSide();
}

// ---- The drop hint's button ----------------------------------------------------

void cntAddToTV::btnOpenMedia_Open()
{
  // The caption is set directly so that the button keeps its width.
  m_btnOpenMedia->setText(Loc::kGenSelectVideos() + QStringLiteral("..."));
}

void cntAddToTV::btnOpenMedia_Action()
{
  // The drop hint's button opens the same dialog as the Add button on the queue's bar.
  AddMediaDialogVid();
}
