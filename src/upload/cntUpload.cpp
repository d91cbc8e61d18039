// The Upload page's frame: its controls, their places and edge locks, the
// binding of their events, the splitter and the timers.
#include "upload/cntUpload.h"

#include "upload/UploadListModel.h"
#include "upload/cntUploadDetails.h"
#include "upload/cntUploadExists.h"

#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/DropHint.h"
#include "controls/EdgeLocks.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxSplitter.h"
#include "controls/ListBox.h"
#include "controls/StatusStrip.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "services/SubtitleImport.h"
#include "util/ImportClock.h"
#include "title/CoverThumb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

namespace {
// The size of each canvas button in the row at y 378, between the list's bottom (376) and the
// statistics (396).
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;
// The statistics' caption keys and value names, row by row: left pair, right pair.
struct StatsRow
{
  // Caption functions are called with an empty string. A null leftValue leaves that row's left
  // side without a number label, as for the user name row, whose value is a separate KxLabel.
  QString (*leftCaption)(const QString &);
  const char *leftName;
  const char *leftValue;
  QString (*rightCaption)(const QString &);
  const char *rightName;
  const char *rightValue;
};
} // namespace

// A null launcher is replaced by a ShellLauncher. m_launcher is set in the initializer because
// both job queues are given *m_launcher as they are built. The import clock is shared, so the page
// and the import read the same time mark. BuildControls must run before the list, metadata text,
// runners and splitter are opened, and the closing updates fill the statistics and right side
// once.
cntUpload::cntUpload(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntUpload"));
  resize(kDesignWidth, kDesignHeight);
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  m_rows = new UploadListModel(this);
  m_import = new SubtitleImport(this);
  m_importClock = std::make_shared<ImportClock>();
  m_import->SetClock(m_importClock);
  BuildControls();
  lbxFileDrop_Open();
  TitleMetaSide::MetaText_Open(m_txtMetaData);
  ConnectRunners();
  m_cvsSplitter3->Open();
  AdjustColumnWidths();
  UpdUploadStats();
  UpdMetaData();
}

// Deleting the queues here also removes them from the page's children, so the QObject base does
// not delete them a second time.
cntUpload::~cntUpload()
{
  // The launcher is a member and goes before the child objects: the queues,
  // which end their runs through it, go first.
  delete m_jobs;
  delete m_metaJobs;
}

Canvas *cntUpload::cvsLeftPanel() const
{
  return m_cvsLeftPanel;
}

// Only splitter 3 exists; any other number gives null.
KxSplitter *cntUpload::cvsSplitter(int number) const
{
  return number == 3 ? m_cvsSplitter3 : nullptr;
}

// Holds every label MakeStatsLabel made, captions included; an unknown name gives null.
QLabel *cntUpload::StatsLabel(const QString &name) const
{
  return m_statsLabels.value(name);
}

void cntUpload::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  // The splitter shares the change of width between the two sides.
  m_cvsSplitter3->Update();
}

// Order matters: the statistics and buttons are children of the left panel, and the buttons hand
// keys to the list, both made by BuildLeftSide. The splitter finds its two sides by the names
// passed to Place, so it comes after both sides.
void cntUpload::BuildControls()
{
  BuildLeftSide();
  BuildStatistics();
  BuildButtons();
  BuildRightSide();
  m_cvsSplitter3 = new KxSplitter(this);
  m_cvsSplitter3->setObjectName(QStringLiteral("cvsSplitter3"));
  // At x 453 and 9 wide, it sits in the gap between the left panel (ending at 446) and the right
  // one (starting at 468); each side keeps at least 443.
  m_cvsSplitter3->setGeometry(453, 0, 9, 536);
  m_cvsSplitter3->kxControlLT = QStringLiteral("cvsLeftPanel");
  m_cvsSplitter3->kxControlLTMin = 443;
  m_cvsSplitter3->kxControlRB = QStringLiteral("cvsRightPanel");
  m_cvsSplitter3->kxControlRBMin = 443;
  m_cvsSplitter3->kxDotSize = 3;
  m_cvsSplitter3->kxDotColor = QColor(0x96, 0x96, 0x96);
  EdgeLocks::Lock(m_cvsSplitter3, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);

  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntUpload::tmrProcessGetInfo_Action);
  m_tmrProcessUploads = new QTimer(this);
  m_tmrProcessUploads->setObjectName(QStringLiteral("tmrProcessUploads"));
  // Made with a 100 ms interval but not started here.
  m_tmrProcessUploads->setInterval(100);
  connect(m_tmrProcessUploads, &QTimer::timeout, this, &cntUpload::tmrProcessUploads_Action);
}

void cntUpload::BuildLeftSide()
{
  m_cvsLeftPanel = new Canvas(this);
  EdgeLocks::Place(m_cvsLeftPanel, QStringLiteral("cvsLeftPanel"), QRect(0, 0, 446, 536),
                   EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);

  // The list shows m_rows and hands its events to the page's lbxFileDrop_ handlers; the drop hint
  // lives inside the list.
  m_lbxFileDrop = new ListBox(m_cvsLeftPanel);
  m_lbxFileDrop->setObjectName(QStringLiteral("lbxFileDrop"));
  m_lbxFileDrop->setModel(m_rows);
  m_lbxFileDrop->setGeometry(6, 6, 440, 370);
  m_lbxFileDrop->setAccessibleName(Loc::kGenSubtitleFiles());
  EdgeLocks::Lock(m_lbxFileDrop, EdgeLocks::All);
  m_lbxFileDrop->fnDropObject = [this](const QStringList &files) { lbxFileDrop_DropObject(files); };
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
  // The status strip shows the selected row's state: a changed row draws it again.
  connect(m_rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
    // m_cvsStatus is checked because BuildRightSide runs after this. Example: with row 4 selected,
    // a change of rows 2..5 repaints the strip, but one of rows 5..7 does not.
    const int row = m_lbxFileDrop->ListIndex();
    if (m_cvsStatus && from.row() <= row && row <= to.row())
      UpdStatusStrip();
  });

  // Install returns the hint canvas and its button; the page paints the one and answers the other.
  const DropHint::Parts hint = DropHint::Install(m_lbxFileDrop, Loc::kGenSelectSubtitles());
  m_cvsDropMediaHere = hint.cvsDropMediaHere;
  m_btnOpenMedia = hint.btnOpenMedia;
  m_cvsDropMediaHere->fnPaint = [this](QPainter &g) { cvsDropMediaHere_Paint(g); };
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntUpload::btnOpenMedia_Open);
  connect(m_btnOpenMedia, &QPushButton::clicked, this, &cntUpload::btnOpenMedia_Action);
}

QLabel *cntUpload::MakeStatsLabel(const QString &name, const QString &text, const QRect &place, int edges)
{
  // The labels sit inside the group box, which is at (6, 396) of the left panel: a design place of
  // (172, 400) lands at (166, 4). Inserting into m_statsLabels under an existing name replaces the
  // earlier entry.
  auto *label = new QLabel(text, m_gbSts);
  label->setObjectName(name);
  label->setFont(KxFonts::SmallSystem());
  // Places inside the group: the page's design places less the group's origin.
  label->setGeometry(place.translated(-6, -396));
  EdgeLocks::Lock(label, edges);
  m_statsLabels.insert(name, label);
  return label;
}

void cntUpload::BuildStatistics()
{
  m_cvsBottomLeftPanel = new Canvas(m_cvsLeftPanel);
  m_cvsBottomLeftPanel->setObjectName(QStringLiteral("cvsBottomLeftPanel"));
  // The statistics panel spans y 396 to 506 of the left panel and locks to the bottom, so it
  // follows a taller page.
  m_cvsBottomLeftPanel->setGeometry(6, 396, 440, 110);
  EdgeLocks::Lock(m_cvsBottomLeftPanel, EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_gbSts = new QGroupBox(m_cvsBottomLeftPanel);
  m_gbSts->setObjectName(QStringLiteral("gbSts"));
  m_gbSts->setGeometry(0, 0, 440, 110);
  EdgeLocks::Lock(m_gbSts, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);

  const StatsRow rows[] = {
    {&Loc::kUpldNewSubtitles, "lblTotalNewFilesTxt", "lblTotalNewFiles", &Loc::kUpldAlreadyExists,
     "lblAlreadyExistsTxt", "lblAlreadyExists"},
    {&Loc::kUpldMissingVideos, "lblTotalMissingVideosTxt", "lblTotalMissingVideos", &Loc::kUpldCancelled,
     "lblCancelledTxt", "lblCancelled"},
    {&Loc::kUpldWaitingForApproval, "lblTotalWaitingApprovalTxt", "lblTotalWaitingApproval", &Loc::kUpldErrors,
     "lblErrorsTxt", "lblErrors"},
    {&Loc::kUpldReadyForUpload, "lblTotalApprovedTxt", "lblTotalApproved", &Loc::kUpldUploaded, "lblUploadedTxt",
     "lblUploaded"},
    {&Loc::kUpldVcUserName, "lblVcUserNameTxt", nullptr, &Loc::kUpldTotalUploaded, "lblUploadedTotalTxt",
     "lblUploadedTotal"},
  };
  const int lt = EdgeLocks::Left | EdgeLocks::Top, rt = EdgeLocks::Right | EdgeLocks::Top;
  // Five rows, 20 apart from 400, so the third is at 440 and the last at 480. Left captions are at
  // 12 with their numbers at 172; right captions are at 250 with their numbers at 400.
  int top = 400;
  for (const StatsRow &row : rows) {
    // Captions end in a colon; each value is named after its caption.
    QLabel *left = MakeStatsLabel(QLatin1String(row.leftName), row.leftCaption(QString()) + QLatin1Char(':'),
                                  QRect(12, top, 155, 20), lt);
    QLabel *right = MakeStatsLabel(QLatin1String(row.rightName), row.rightCaption(QString()) + QLatin1Char(':'),
                                   QRect(250, top, 145, 20), rt);
    // A value is read as its number; its caption labels it.
    if (row.leftValue)
      left->setBuddy(MakeStatsLabel(QLatin1String(row.leftValue), QStringLiteral("0"), QRect(172, top, 40, 20), lt));
    right->setBuddy(MakeStatsLabel(QLatin1String(row.rightValue), QStringLiteral("0"), QRect(400, top, 40, 20), rt));
    top += 20;
  }
  // Its tip says nothing of it: a screen reader, which would read the tip
  // as its description, reads its caption there instead.
  QLabel *newFiles = m_statsLabels.value(QStringLiteral("lblTotalNewFiles"));
  newFiles->setToolTip(QStringLiteral("88888"));
  newFiles->setAccessibleDescription(Loc::kUpldNewSubtitles());

  // The user name is a KxLabel outside the loop, at 481 in the last row's band; its accessible
  // name takes the text it has when built.
  m_lblVcUserName = new KxLabel(m_gbSts);
  m_lblVcUserName->setObjectName(QStringLiteral("lblVcUserName"));
  m_lblVcUserName->setGeometry(QRect(172, 481, 75, 20).translated(-6, -396));
  m_lblVcUserName->setKxText(Loc::kStsAnonymousUser());
  m_lblVcUserName->setKxTextFont(QStringLiteral("SmallSystem"));
  m_lblVcUserName->setKxTextSize(0);
  m_lblVcUserName->setKxTextColor(QColor(0, 0, 0));
  m_lblVcUserName->setKxEllipsis(true);
  // Read as the name it shows, labelled by its caption.
  m_lblVcUserName->setAccessibleName(m_lblVcUserName->kxText());
  m_statsLabels.value(QStringLiteral("lblVcUserNameTxt"))->setBuddy(m_lblVcUserName);
  EdgeLocks::Lock(m_lblVcUserName, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right);
  connect(m_lblVcUserName, &KxLabel::MouseEnter, this, &cntUpload::lblVcUserName_MouseEnter);
}

void cntUpload::BuildButtons()
{
  // All four canvas buttons share bMouseDown and sit at y 378. Clear All alone locks to the right
  // edge, so it follows the list's right end.
  const auto make = [this](const QString &name, int x, const QString &tip, std::function<void()> action,
                           void (*paint)(QPainter &, bool), int edges) {
    auto *button = new CanvasButton(m_cvsLeftPanel, bMouseDown, tip, std::move(action), paint);
    button->setObjectName(name);
    button->setGeometry(x, 378, kButtonWidth, kButtonHeight);
    EdgeLocks::Lock(button, edges);
    return button;
  };
  const int lb = EdgeLocks::Left | EdgeLocks::Bottom;
  // Add's tip ends in dots since it opens a dialog. Remove calls RemoveFileDropItem with no
  // argument, so it passes an empty path.
  m_cvsBtnAdd = make(QStringLiteral("cvsBtnAdd"), 7, Loc::kGenAdd() + QStringLiteral("..."),
                     [this] { AddMediaDialog(); }, &CanvasButton::PaintPlus, lb);
  m_cvsBtnRemove = make(QStringLiteral("cvsBtnRemove"), 27, Loc::kGenRemoveItem(),
                        [this] { RemoveFileDropItem(); }, &CanvasButton::PaintMinus, lb);
  m_cvsBtnClearAll = make(QStringLiteral("cvsBtnClearAll"), 428, Loc::kGenClearAll(), [this] { ClearAll(); },
                          &CanvasButton::PaintCross, EdgeLocks::Right | EdgeLocks::Bottom);
  m_cvsBtnCleanUp = make(QStringLiteral("cvsBtnCleanUp"), 57, Loc::kUpldCleanupList(), [this] { CleanUpList(); },
                         &CanvasButton::PaintStack, lb);
  m_cvsBtnCleanUp->TakeKeys(CanvasButton::kClearListKeys, m_lbxFileDrop);

  m_btnUpload = new KxAutoSizeButton(m_cvsLeftPanel);
  m_btnUpload->setObjectName(QStringLiteral("btnUpload"));
  m_btnUpload->setText(Loc::kUpldUploadApprovedSubtitles());
  m_btnUpload->setKxText(Loc::kUpldUploadApprovedSubtitles());
  m_btnUpload->setAccessibleName(Loc::kUpldUploadApprovedSubtitles());
  m_btnUpload->kxMinimumWidth = 80;
  m_btnUpload->kxMargin = 0;
  m_btnUpload->kxAutoSizeLock = 0;
  // At y 509 and 20 high, the Upload button ends at 529, under the statistics panel's 506.
  m_btnUpload->setGeometry(6, 509, 300, 20);
  // Starts disabled; keyPressEvent presses it only while it is enabled and visible.
  m_btnUpload->setEnabled(false);
  m_btnUpload->setDefault(true);
  EdgeLocks::Lock(m_btnUpload, lb);
  connect(m_btnUpload, &QPushButton::clicked, this, &cntUpload::btnUpload_Action);
  setTabOrder(m_lbxFileDrop, m_btnUpload);
}

void cntUpload::BuildRightSide()
{
  m_cvsRightPanel = new Canvas(this);
  EdgeLocks::Place(m_cvsRightPanel, QStringLiteral("cvsRightPanel"), QRect(468, 6, 550, 530), EdgeLocks::All);
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };

  // Places inside the right side: the page's design places less its origin.
  const QPoint origin(468, 6);
  // Controls are placed with page design coordinates less the panel's origin (468, 6): the
  // approval box at (598, 312) lands at (130, 306).
  const auto place = [&origin](QWidget *control, int left, int top, int width, int height, int edges) {
    control->setGeometry(QRect(QPoint(left, top) - origin, QSize(width, height)));
    EdgeLocks::Lock(control, edges);
  };
  const int lb = EdgeLocks::Left | EdgeLocks::Bottom, ltr = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
  const int lrb = EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom;

  m_cbApprove = new QCheckBox(m_cvsRightPanel);
  m_cbApprove->setObjectName(QStringLiteral("cbApprove"));
  m_cbApprove->setAccessibleName(Loc::kUpldApprove());
  m_cbApprove->setFont(KxFonts::SmallSystem());
  place(m_cbApprove, 598, 312, 24, 20, lb);
  // The approval box and its caption start hidden.
  m_cbApprove->hide();
  // Only a click of the user runs the handler; the page sets the box silently.
  connect(m_cbApprove, &QCheckBox::clicked, this, &cntUpload::cbApprove_Action);

  m_cvsStatus = new Canvas(m_cvsRightPanel);
  m_cvsStatus->setObjectName(QStringLiteral("cvsStatus"));
  // The strip's design place (468, 514) lands at (0, 508), across the panel's full width of 550.
  place(m_cvsStatus, 468, 514, 550, 22, lrb);
  m_cvsStatus->fnPaint = [this](QPainter &g) { cvsStatus_Paint(g); };
  m_cvsStatus->fnMouseDown = [this](const QPoint &pos) { return cvsStatus_MouseDown(pos); };
  // Read as the text it shows; while it shows none, as what it is.
  DrawnControlAccessible::Expose(m_cvsStatus, {{}, [this] {
    // OneLine flattens the strip's text. With no row selected it is empty, and the strip reads
    // kGenStatusShort.
    const QString shown = StatusStrip::OneLine(StatusStripText());
    return shown.isEmpty() ? Loc::kGenStatusShort() : shown;
  }, QAccessible::NoRole, {}});

  m_txtMetaData = TitleMetaSide::MakeMetaText(m_cvsRightPanel);
  place(m_txtMetaData, 638, 60, 372, 248, EdgeLocks::All);

  m_lblApproveTxt = new KxLabel(m_cvsRightPanel);
  m_lblApproveTxt->setObjectName(QStringLiteral("lblApproveTxt"));
  m_lblApproveTxt->setKxText(Loc::kUpldApprove() + QLatin1Char(':'));
  m_lblApproveTxt->setKxTextFont(QStringLiteral("SmallSystem"));
  m_lblApproveTxt->setKxTextSize(0);
  m_lblApproveTxt->setKxTextColor(QColor(0xF0, 0xF0, 0xF0));
  m_lblApproveTxt->setAccessibleName(Loc::kUpldApprove());
  place(m_lblApproveTxt, 482, 311, 117, 20, lb);
  m_lblApproveTxt->hide();
  // A click on the caption goes to lblApproveTxt_MouseDown; its returned value is dropped.
  connect(m_lblApproveTxt, &KxLabel::MouseDown, this, [this] { lblApproveTxt_MouseDown(); });

  // The two panes of the upload's details, at the same place.
  m_cntExists = new cntUploadExists(*this, m_cvsRightPanel);
  place(m_cntExists, 476, 333, 534, 94, lrb);

  m_lblMetaData1 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData1"), 16);
  place(m_lblMetaData1, 638, 14, 372, 22, ltr);
  m_lblMetaData2 = TitleMetaSide::MakeTitleLine(m_cvsRightPanel, QStringLiteral("lblMetaData2"), 14);
  place(m_lblMetaData2, 638, 36, 372, 20, ltr);
  connect(m_lblMetaData1, &KxLabel::MouseEnter, this, [this] { TitleMetaSide::TitleLine_MouseEnter(m_lblMetaData1); });
  connect(m_lblMetaData2, &KxLabel::MouseEnter, this, [this] { TitleMetaSide::TitleLine_MouseEnter(m_lblMetaData2); });

  m_cntDetails = new cntUploadDetails(*this, m_cvsRightPanel);
  // Both panes take the design place (476, 333). cntDetails, 182 high, is made later and so stacks
  // above cntExists, 94 high.
  place(m_cntDetails, 476, 333, 534, 182, lrb);

  m_cvsCoverArtThumb = new Canvas(m_cvsRightPanel);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  // Locked to left and top only, the thumbnail keeps its place and size as the panel grows.
  place(m_cvsCoverArtThumb, 468, 6, 164, 225, EdgeLocks::Left | EdgeLocks::Top);
  // The thumbnail acts only while it shows the title's poster: without
  // one, a click opens nothing.
  m_coverThumb = new CoverThumb(m_cvsCoverArtThumb, m_cvsRightPanel, *this,
                                [this] { return bCoverShown ? SelectedImdbId() : QString(); });
  m_coverThumb->HandFollowsPoster();
  m_coverThumb->ConnectCanvas(m_cvsCoverArtThumb);

  // Made last because it takes the title lines and metadata text built above.
  m_metaSide = std::make_unique<TitleMetaSide>(
    *this, TitleMetaSide::Controls{this, m_cvsRightPanel, m_lblMetaData1, m_lblMetaData2, m_txtMetaData});
  // Tab order runs from the approval box to the exists pane, then to the details pane.
  setTabOrder(m_cbApprove, m_cntExists);
  setTabOrder(m_cntExists, m_cntDetails);
}

// ---- Drop hint, buttons, statistics ---------------------------------------------

void cntUpload::cvsDropMediaHere_Paint(QPainter &g)
{
  DropHint::Paint(g, m_cvsDropMediaHere, Loc::kGenDropSubtitlesHere());
}

void cntUpload::btnOpenMedia_Open()
{
  // The caption is set directly so that the button keeps its width.
  m_btnOpenMedia->setText(Loc::kGenSelectSubtitles() + QStringLiteral("..."));
}

void cntUpload::btnOpenMedia_Action()
{
  // Opens the same dialog as the Add button.
  AddMediaDialog();
}

void cntUpload::lblVcUserName_MouseEnter()
{
  TitleMetaSide::TitleLine_MouseEnter(m_lblVcUserName);
}

void cntUpload::keyPressEvent(QKeyEvent *event)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // plain ignores only the keypad flag, so keypad Enter presses the button and Shift+Return does
  // not. Other keys go to QWidget::keyPressEvent, which ignores them so they travel to the parent.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (enter && plain && m_btnUpload->isVisible() && m_btnUpload->isEnabled()) {
    m_btnUpload->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void cntUpload::btnUpload_Action()
{
  // Reached by a click on the button or by Return through keyPressEvent.
  ProcUploads();
}
