// The Sync page's frame: its controls with their places, edge locks, texts
// and bindings, the two splitters and the canvas buttons under the queue.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "services/SubtitleImport.h"
#include "util/ImportClock.h"
#include "state/Globals.h"
#include "controls/CaptionedCombo.h"
#include "controls/PreviewRowsFit.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/KxMouseTip.h"
#include "controls/DropHint.h"
#include "controls/EdgeLocks.h"
#include "controls/EncodingPopup.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxSplitter.h"
#include "controls/RadioStops.h"
#include "controls/CuePreviewPress.h"
#include "controls/ListBox.h"
#include "controls/btnHelp.h"
#include "i18n/Loc.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 16;
// Origins of the holders: their children are placed by the page's design
// coordinates less these.
const QPoint kBottomLeftOrigin(6, 383);
const QPoint kRightOrigin(468, 6);
constexpr int kLeftTop = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kTopRight = EdgeLocks::Top | EdgeLocks::Right;
constexpr int kLeftTopRight = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
constexpr int kRightBottom = EdgeLocks::Right | EdgeLocks::Bottom;
// Opens the encoding popup's list, which Tab does not stop on.
constexpr QKeyCombination kEncodingKeys{Qt::ControlModifier, Qt::Key_E};

// Names, places and locks of a control, with its accessible name.
template <typename Control>
Control *Placed(Control *control, const QString &name, const QRect &design, const QPoint &origin, int edges,
                const QString &accessible = QString())
{
  control->setObjectName(name);
  control->setGeometry(design.translated(-origin));
  EdgeLocks::Lock(control, edges);
  if (!accessible.isEmpty())
    control->setAccessibleName(accessible);
  return control;
}

// A caption: its text followed by ":". A section's caption (bold) spans
// the panel and follows its right edge; a field's caption keeps its width,
// so that a narrower panel never cuts it.
QLabel *Caption(QWidget *parent, const QString &name, const QString &text, const QRect &design, bool bold)
{
  auto *label = Placed(new QLabel(text + QStringLiteral(":"), parent), name, design, kRightOrigin,
                       bold ? kLeftTopRight : kLeftTop);
  QFont font = KxFonts::SmallSystem();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// Widens a one-line label to its text where the design's width is too
// small for it; its width.
int FittedWidth(QLabel *label, int designWidth)
{
  const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2 * label->margin() + 1;
  if (needed > designWidth)
    label->resize(needed, label->height());
  return label->width();
}

KxLabel *NameLabel(QWidget *parent, const QString &name, const QString &text, const QRect &design, int edges)
{
  auto *label = Placed(new KxLabel(parent), name, design, kRightOrigin, edges, text);
  label->setKxTextFont(QStringLiteral("SmallSystem"));
  label->setKxText(text);
  return label;
}

QPushButton *PushButton(QWidget *parent, const QString &name, const QString &caption, const QRect &design, int edges)
{
  auto *button = Placed(new QPushButton(caption, parent), name, design, kRightOrigin, edges, caption);
  button->setFont(KxFonts::System());
  button->setAutoDefault(false);
  return button;
}

QComboBox *Popup(QWidget *parent, const QString &name, const QRect &design, const QPoint &origin, int edges,
                 const QString &accessible)
{
  auto *popup = Placed(new CaptionedCombo(parent), name, design, origin, edges);
  CaptionedCombo::Mark(popup, accessible);
  popup->setFont(KxFonts::SmallSystem());
  return popup;
}

} // namespace

cntSync::cntSync(QWidget *parent, std::unique_ptr<HelperLauncher> launcher)
  : FeaturePanel(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<ShellLauncher>())
{
  setObjectName(QStringLiteral("cntSync"));
  resize(kDesignWidth, kDesignHeight);
  m_jobs = new JobQueue(*m_launcher, this);
  m_metaJobs = new JobQueue(*m_launcher, this);
  m_queue = new SyncQueueModel(this);
  m_import = new SubtitleImport(this);
  m_importClock = std::make_shared<ImportClock>();
  m_import->SetClock(m_importClock);
  m_previewRows = new SyncPreviewModel(this);
  BuildControls();
  lbxFileDrop_Open();
  ConnectRunners();
  m_cvsSplitter5->Open();
  m_cvsSplitter6->Open();
  Event_Open();
  UpdSyncDetails();
}

cntSync::~cntSync()
{
  // The queues end their runs through the launcher, which goes with the
  // page's members before its child objects would go.
  delete m_jobs;
  delete m_metaJobs;
}

QWidget *cntSync::cvsLeftPanel() const
{
  return m_cvsLeftPanel;
}

KxSplitter *cntSync::cvsSplitter(int number) const
{
  return number == 5 ? m_cvsSplitter5 : number == 6 ? m_cvsSplitter6 : nullptr;
}

const QHash<QString, bool> &cntSync::dicDupCheck() const
{
  return m_queue->dicDupCheck();
}

void cntSync::Event_Open()
{
  AdjustColumnWidths();
}

void cntSync::BuildControls()
{
  BuildLeftSide();
  BuildRightSide();
  m_cvsSplitter6 = KxSplitter::Make(this, QStringLiteral("cvsSplitter6"), QRect(453, 0, 9, 536),
                            QStringLiteral("cvsLeftPanel"), 443, QStringLiteral("cvsRightPanel"), 443,
                            EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  connect(tmrProcessGetInfo(), &QTimer::timeout, this, &cntSync::tmrProcessGetInfo_Action);
  tmrProcessGetInfo()->setInterval(10);
  SetTabOrder();
}

void cntSync::SetTabOrder()
{
  // The file list and its drop hint's button, the preview, then the
  // details from the bottom row's Play Video and Undo up through the
  // sections, the time-entry control's own fields in their order, and Save
  // last. The encoding popup is no stop: Control+E opens its list.
  using F = TimeSetterValue::Field;
  const QList<QWidget *> order{m_lbxFileDrop,    m_btnOpenMedia,   m_lbxSubsPreview,
                               m_btnPlayVideo,   m_btnUndoSave,
                               m_btnSelectVideo, m_btnCalcShift,   m_rbShiftUp,        m_rbShiftDown,
                               m_cntTimeSetter->Field(F::Hours),   m_cntTimeSetter->Field(F::Minutes),
                               m_cntTimeSetter->Field(F::Seconds), m_cntTimeSetter->Field(F::Millis),
                               m_cntTimeSetter->arrUpDown(),       m_btnManualShift,   m_btnConvertFPS,
                               m_popToFPS,       m_popFromFPS,     m_popSaveType,      m_btnSaveSubtitle};
  for (qsizetype i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
}

// Up and Down are two Tab stops, each its own, and one group: checking one
// unchecks the other, and a click on the checked one leaves it checked.
void cntSync::KeepOneDirection()
{
  RadioStops::Bind({m_rbShiftUp, m_rbShiftDown});
  for (QRadioButton *direction : {m_rbShiftUp, m_rbShiftDown}) {
    connect(direction, &QRadioButton::toggled, this, [this](bool on) {
      if (!on)
        return;
      UpdShiftLimits();
      UpdShift();
    });
  }
}

void cntSync::BuildLeftSide()
{
  m_cvsLeftPanel = Placed(new Canvas(this), QStringLiteral("cvsLeftPanel"), QRect(0, 0, 446, 536), QPoint(),
                          EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
  m_lbxFileDrop = Placed(new ListBox(m_cvsLeftPanel), QStringLiteral("lbxFileDrop"), QRect(6, 6, 440, 351),
                         QPoint(), EdgeLocks::All, Loc::kGenSubtitleFiles());
  m_lbxFileDrop->setModel(m_queue);
  m_lbxFileDrop->fnDropObject = [this](const QStringList &files) { lbxFileDrop_DropObject(files); };
  m_lbxFileDrop->fnCellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxFileDrop_CellBackgroundPaint(g, row, column, cell);
  };
  m_lbxFileDrop->fnCellTextPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxFileDrop_CellTextPaint(g, row, column, cell);
  };
  m_lbxFileDrop->fnKeyDown = [this](QKeyEvent *key) { return lbxFileDrop_KeyDown(key); };
  m_lbxFileDrop->fnMouseMove = [this](const QPoint &pos) { lbxFileDrop_MouseMove(pos); };
  m_lbxFileDrop->fnMouseExit = [this] { lbxFileDrop_MouseExit(); };
  m_lbxFileDrop->fnChange = [this] { lbxFileDrop_Change(); };
  m_lbxFileDrop->fnDoubleClick = [this](const QPoint &pos) { lbxFileDrop_DoubleClick(pos); };
  m_lbxFileDrop->fnMouseDown = [this](QMouseEvent *event) { return lbxFileDrop_MouseDown(event); };
  m_lbxFileDrop->bMenuOnKeys = true;

  const DropHint::Parts hint = DropHint::Install(m_lbxFileDrop, Loc::kGenSelectSubtitles());
  m_cvsDropMediaHere = hint.cvsDropMediaHere;
  m_btnOpenMedia = hint.btnOpenMedia;
  m_cvsDropMediaHere->fnPaint = [this](QPainter &g) { cvsDropMediaHere_Paint(g); };
  // The caption with its dots is set after the button sized itself, so the
  // width stays that of the plain caption.
  connect(m_btnOpenMedia, &KxAutoSizeButton::Open, this, &cntSync::btnOpenMedia_Open);
  connect(m_btnOpenMedia, &QPushButton::clicked, this, &cntSync::btnOpenMedia_Action);

  m_cvsSplitter5 = KxSplitter::Make(m_cvsLeftPanel, QStringLiteral("cvsSplitter5"), QRect(0, 361, 446, 20),
                            QStringLiteral("lbxFileDrop"), 138, QStringLiteral("cvsBottomLeftPanel"), 140,
                            kLeftTopRight);
  BuildButtonStrip();
  BuildPreviewArea();
}

CanvasButton *cntSync::MakeCanvasButton(const QString &name, int x, const QString &tip, std::function<void()> action,
                                        std::function<void(QPainter &, bool)> paint)
{
  auto *button = new CanvasButton(m_cvsSplitter5, bMouseDown, tip, std::move(action), std::move(paint));
  button->setObjectName(name);
  button->setAccessibleName(tip);
  button->setGeometry(x, 2, kButtonWidth, kButtonHeight);
  EdgeLocks::Lock(button, EdgeLocks::Left | EdgeLocks::Bottom);
  return button;
}

void cntSync::PaintLines(QPainter &g, const QColor &colour, const QList<QLine> &lines) const
{
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setPen(QPen(colour, 1));
  g.drawLines(lines);
}

void cntSync::BuildButtonStrip()
{
  // A command button is black, dark grey while held.
  auto colour = [](bool pressed) { return pressed ? Globals::cGlbColorGreyDark : Globals::cGlbColorBlack; };
  m_cvsBtnAdd = MakeCanvasButton(
    QStringLiteral("cvsBtnAdd"), 7, Loc::kGenAdd() + QStringLiteral("..."), [this] { AddMediaDialog(); },
    [this, colour](QPainter &g, bool pressed) { PaintLines(g, colour(pressed), {{2, 8, 16, 8}, {9, 2, 9, 14}}); });
  m_cvsBtnRemove = MakeCanvasButton(
    QStringLiteral("cvsBtnRemove"), 27, Loc::kGenRemoveItem(), [this] { RemoveFileDropItem(); },
    [this, colour](QPainter &g, bool pressed) { PaintLines(g, colour(pressed), {{2, 8, 16, 8}}); });
  m_cvsBtnClearAll = MakeCanvasButton(
    QStringLiteral("cvsBtnClearAll"), 428, Loc::kGenClearAll(), [this] { ClearAll(); },
    [this, colour](QPainter &g, bool pressed) { PaintLines(g, colour(pressed), {{2, 2, 15, 13}, {2, 13, 15, 2}}); });
  EdgeLocks::Lock(m_cvsBtnClearAll, kRightBottom);
  m_cvsBtnStripHtml = MakeCanvasButton(
    QStringLiteral("cvsBtnStripHtml"), 57, Loc::kGenRemoveHTML(),
    [this] { ToggleStrip(bStripHtml, m_cvsBtnStripHtml); },
    [this](QPainter &g, bool pressed) { CanvasButton::PaintStripHtml(g, pressed, bStripHtml); });
  m_cvsBtnStripSpaces = MakeCanvasButton(
    QStringLiteral("cvsBtnStripSpaces"), 77, Loc::kGenRemoveSpaces(),
    [this] { ToggleStrip(bStripSpaces, m_cvsBtnStripSpaces); },
    [this](QPainter &g, bool pressed) { CanvasButton::PaintStripSpaces(g, pressed, bStripSpaces); });
  // A toggle's tip stays up while it is held and goes when the click
  // completes: its press only takes the pointer (the drag rule tells the
  // button whether the pointer is inside).
  for (CanvasButton *toggle : {m_cvsBtnStripHtml, m_cvsBtnStripSpaces}) {
    toggle->fnMouseDown = [this, drag = toggle->fnMouseDrag](const QPoint &pos) {
      bMouseDown = true;
      drag(pos);
      return true;
    };
  }
  m_cvsBtnStripHtml->fnChecked = [this] { return bStripHtml; };
  m_cvsBtnStripSpaces->fnChecked = [this] { return bStripSpaces; };
  m_cvsBtnStripHtml->TakeKeys(CanvasButton::kStripHtmlKeys, this);
  m_cvsBtnStripSpaces->TakeKeys(CanvasButton::kStripSpacesKeys, this);
}

void cntSync::ToggleStrip(bool &flag, CanvasButton *button)
{
  flag = !flag;
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
  KxMouseTip::Hide();
  button->update();
}

void cntSync::BuildPreviewArea()
{
  m_cvsBottomLeftPanel = Placed(new Canvas(m_cvsLeftPanel), QStringLiteral("cvsBottomLeftPanel"),
                                QRect(6, 383, 440, 153), QPoint(), EdgeLocks::All);
  m_lbxSubsPreview = Placed(new ListBox(m_cvsBottomLeftPanel), QStringLiteral("lbxSubsPreview"),
                            QRect(6, 383, 440, 130), kBottomLeftOrigin, EdgeLocks::All, Loc::kGenSubtitles());
  m_lbxSubsPreview->setModel(m_previewRows);
  // Every even row position is striped, the empty ones below the cues and
  // those of an empty preview too, at the cues' row height.
  m_lbxSubsPreview->fnCellBackgroundPaint = [](QPainter &g, int row, int, const QRect &cell) {
    ListBox::PaintStripe(g, row, cell);
  };
  m_lbxSubsPreview->setHeaderHidden(false);
  m_lbxSubsPreview->setUniformRowHeights(true);
  m_lbxSubsPreview->header()->setSectionsClickable(false);
  m_lbxSubsPreview->fnKeyDown = [this](QKeyEvent *key) { return lbxSubsPreview_KeyDown(key); };
  m_lbxSubsPreview->fnMouseDown = [this](QMouseEvent *event) { return lbxSubsPreview_MouseDown(event); };
  m_lbxSubsPreview->bMenuOnKeys = true;
  m_lbxSubsPreview->fnMouseExit = [this] { lbxSubsPreview_MouseExit(); };
  CuePreviewPress::DropSelectionOnFocusLoss(m_lbxSubsPreview);
  // The rows grow for a taller cue as it comes into view.
  new PreviewRowsFit(m_lbxSubsPreview, m_previewRows, [rows = m_previewRows](int row) { return rows->Row(row).sText; });
  // Unlike the file list above it, the preview may be left without a selection.
  m_lbxSubsPreview->bClickBelowRowsClears = true;
  m_previewRows->SetHeading(0, QStringLiteral("#"));
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (0)"));
  m_previewRows->SetHeading(2, Loc::kGenStartStopShort());
  m_popEncodings = Popup(m_cvsBottomLeftPanel, QStringLiteral("popEncodings"), QRect(252, 517, 193, 20),
                         kBottomLeftOrigin, kRightBottom, Loc::kGenCurrentTextEncoding());
  m_popEncodings->setFocusPolicy(Qt::ClickFocus);
  CaptionedCombo::TakeKeys(m_popEncodings, kEncodingKeys, this);
  connect(m_popEncodings, &QComboBox::currentIndexChanged, this, &cntSync::popEncodings_Change);
  m_cvsEncodingHlp = Placed(new btnHelp(m_cvsBottomLeftPanel), QStringLiteral("cvsEncodingHlp"),
                            QRect(232, 517, 18, 18), kBottomLeftOrigin, kRightBottom);
  m_cvsEncodingHlp->kxTipText = Loc::kHelpAdjustEncoding();
  m_lblEncodingTxt = Placed(new QLabel(Loc::kGenCurrentTextEncoding() + QStringLiteral(":"), m_cvsBottomLeftPanel),
                            QStringLiteral("lblEncodingTxt"), QRect(8, 516, 220, 20), kBottomLeftOrigin,
                            EdgeLocks::Left | EdgeLocks::Right | EdgeLocks::Bottom);
  m_lblEncodingTxt->setFont(KxFonts::SmallSystem());
  // A narrower page narrows the caption: it takes its text's width back
  // from a popup widened for its labels.
  m_cvsBottomLeftPanel->fnResize = [this] { EncodingPopup::FitLabels(m_popEncodings); };
}

void cntSync::BuildRightSide()
{
  m_cvsRightPanel = Placed(new Canvas(this), QStringLiteral("cvsRightPanel"), QRect(468, 6, 550, 530), QPoint(),
                           EdgeLocks::All);
  m_cvsRightContainer = Placed(new Canvas(m_cvsRightPanel), QStringLiteral("cvsRightContainer"),
                               QRect(468, 6, 550, 530), kRightOrigin, EdgeLocks::All);
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };
  m_cvsRightContainer->fnPaint = [this](QPainter &g) { cvsRightContainer_Paint(g); };
  m_cvsRightContainer->setVisible(false);
  QWidget *box = m_cvsRightContainer;
  m_strongCaptions
    << Caption(box, QStringLiteral("lblSelectedSubFileTxt"), Loc::kGenSubtitleFile(), QRect(482, 14, 522, 20), true)
    << Caption(box, QStringLiteral("lblCalcShiftTxt"), Loc::kSyncCalculateOptimumPosition(), QRect(482, 96, 498, 20),
               true)
    << Caption(box, QStringLiteral("lblShiftTxt"), Loc::kSyncShift(), QRect(482, 156, 500, 20), true)
    << Caption(box, QStringLiteral("lblConvertFPS"), Loc::kSyncConvertSubSpeed(), QRect(482, 240, 498, 20), true);
  BuildDetailsRows();
  BuildBottomRow();
  ConnectFileLabels();
  FillFrameRatePopups();
  FillSaveTypes();
}

void cntSync::BuildDetailsRows()
{
  QWidget *box = m_cvsRightContainer;
  m_btnSelectVideo = PushButton(box, QStringLiteral("btnSelectVideo"), Loc::kGenSelect() + QStringLiteral("..."),
                                QRect(894, 60, 110, 20), kTopRight);
  m_lblVideo = NameLabel(box, QStringLiteral("lblVideo"), Loc::kGenNotApplicableAbbreviation(),
                         QRect(622, 61, 267, 20), kLeftTopRight);
  m_lblSubtitle = NameLabel(box, QStringLiteral("lblSubtitle"), Loc::kGenNotApplicableAbbreviation(),
                            QRect(622, 39, 382, 20), kLeftTopRight);
  m_lblVideoTxt = NameLabel(box, QStringLiteral("lblVideoTxt"), Loc::kGenVideoFile() + QStringLiteral(":"),
                            QRect(486, 61, 134, 20), kLeftTop);
  m_lblSubtitleTxt = NameLabel(box, QStringLiteral("lblSubtitleTxt"), Loc::kGenSubtitleFile() + QStringLiteral(":"),
                               QRect(486, 39, 134, 20), kLeftTop);
  m_btnCalcShift = PushButton(box, QStringLiteral("btnCalcShift"), Loc::kSyncAnalyze(), QRect(894, 120, 110, 20),
                              kTopRight);
  connect(m_btnCalcShift, &QPushButton::clicked, this, [this] {
    if (m_lbxFileDrop->ListIndex() >= 0)
      CalcShift(m_lbxFileDrop->ListIndex());
  });
  // The caption is as wide as its text in the font it is drawn in, so that
  // no font clips it; the value starts beside it and keeps its right edge.
  QLabel *suggestionCaption = Caption(box, QStringLiteral("lblAnalyzeResultTxt"), Loc::kSyncShiftSuggestion(),
                                      QRect(486, 120, 134, 20), false);
  const int captionRight = 486 + FittedWidth(suggestionCaption, 134);
  m_softCaptions << suggestionCaption;
  const int valueLeft = qMax(622, captionRight + 2);
  m_lblAnalyzeResult = NameLabel(box, QStringLiteral("lblAnalyzeResult"), QStringLiteral("N/A"),
                                 QRect(valueLeft, 121, 889 - valueLeft, 20), kLeftTopRight);
  m_lblAnalyzeResult->setKxBold(true);
  m_lblAnalyzeResult->setAccessibleName(Loc::kSyncShiftSuggestion());

  // The radio buttons' texts are their captions here (the design draws them
  // as labels inside the buttons).
  m_rbShiftUp = Placed(new QRadioButton(Loc::kSyncUp(), box), QStringLiteral("rbShiftUp"), QRect(486, 181, 110, 20),
                       kRightOrigin, kLeftTop, Loc::kSyncUp());
  m_rbShiftDown = Placed(new QRadioButton(Loc::kSyncDown(), box), QStringLiteral("rbShiftDown"),
                         QRect(486, 204, 110, 20), kRightOrigin, kLeftTop, Loc::kSyncDown());
  // In the small font of the design's labels, as the captions around them.
  for (QRadioButton *direction : {m_rbShiftUp, m_rbShiftDown})
    direction->setFont(KxFonts::SmallSystem());
  m_rbShiftDown->setChecked(true);
  m_btnManualShift = PushButton(box, QStringLiteral("btnManualShift"), Loc::kSyncShift(), QRect(894, 201, 110, 20),
                                kTopRight);
  connect(m_btnManualShift, &QPushButton::clicked, this, &cntSync::StartShift);
  m_cntTimeSetter = Placed(new cntSyncLinearTimeSetter(box), QStringLiteral("cntTimeSetter"), QRect(604, 180, 176, 46),
                           kRightOrigin, kLeftTop, Loc::kSyncShift());
  // The control tells of every change before it rebuilds its text.
  connect(m_cntTimeSetter, &cntSyncLinearTimeSetter::TimeChanged, this, &cntSync::UpdShift);
  KeepOneDirection();
  m_lblShiftMs = Placed(new QLabel(QStringLiteral("-123 ms"), box), QStringLiteral("lblShiftMs"),
                        QRect(885, 180, 119, 20), kRightOrigin, kTopRight);
  m_lblShiftMs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblShiftMs->setFont(KxFonts::SmallSystem());

  m_btnConvertFPS = PushButton(box, QStringLiteral("btnConvertFPS"), Loc::kGenConvert(), QRect(894, 293, 110, 20),
                               kTopRight);
  m_popToFPS = Popup(box, QStringLiteral("popToFPS"), QRect(604, 294, 173, 20), kRightOrigin, kLeftTop, Loc::kGenTo());
  m_popFromFPS =
    Popup(box, QStringLiteral("popFromFPS"), QRect(604, 269, 173, 20), kRightOrigin, kLeftTop, Loc::kGenFrom());
  m_softCaptions << Caption(box, QStringLiteral("lblToFPSTxt"), Loc::kGenTo(), QRect(486, 293, 90, 20), false)
                  << Caption(box, QStringLiteral("lblFromFPSTxt"), Loc::kGenFrom(), QRect(486, 266, 90, 20), false);
  // Drawn only, it is read as what it does.
  m_cvsFlipFpsArrow = Placed(new Canvas(box), QStringLiteral("cvsFlipFpsArrow"), QRect(578, 268, 22, 48),
                             kRightOrigin, kLeftTop, Loc::kSyncSwapFrameRates());
  m_cvsFlipFpsArrow->setFocusPolicy(Qt::NoFocus);
  m_cvsFlipFpsArrow->fnPaint = [this](QPainter &g) { cvsFlipFpsArrow_Paint(g); };
  m_cvsFlipFpsArrow->fnMouseDown = [this](const QPoint &) {
    cvsFlipFpsArrow_MouseDown();
    return false;
  };
  for (bool over : {true, false})
    (over ? m_cvsFlipFpsArrow->fnMouseEnter : m_cvsFlipFpsArrow->fnMouseExit) = [this, over] {
      bFlipFprsArrowHighLight = over;
      m_cvsFlipFpsArrow->update();
    };
  connect(m_btnConvertFPS, &QPushButton::clicked, this, &cntSync::btnConvertFPS_Action);
  connect(m_btnSelectVideo, &QPushButton::clicked, this, &cntSync::btnSelectVideo_Action);
}

void cntSync::BuildBottomRow()
{
  QWidget *box = m_cvsRightContainer;
  m_btnUndoSave = PushButton(box, QStringLiteral("btnUndoSave"), Loc::kMenuUndo(), QRect(894, 491, 110, 20),
                             kRightBottom);
  m_btnUndoSave->setEnabled(false);
  connect(m_btnUndoSave, &QPushButton::clicked, this, &cntSync::btnUndoSave_Action);
  m_popSaveType = Popup(box, QStringLiteral("popSaveType"), QRect(782, 514, 222, 20), kRightOrigin, kRightBottom,
                        Loc::kGenSave());
  m_btnSaveSubtitle = PushButton(box, QStringLiteral("btnSaveSubtitle"), Loc::kGenSave(), QRect(782, 491, 110, 20),
                                 kRightBottom);
  connect(m_btnSaveSubtitle, &QPushButton::clicked, this, &cntSync::btnSaveSubtitle_Action);
  m_btnPlayVideo = Placed(new KxAutoSizeButton(box), QStringLiteral("btnPlayVideo"), QRect(482, 511, 140, 20),
                          kRightOrigin, EdgeLocks::Left | EdgeLocks::Bottom, Loc::kGenPlayVideo());
  m_btnPlayVideo->setText(Loc::kGenPlayVideo());
  m_btnPlayVideo->setKxText(Loc::kGenPlayVideo());
  m_btnPlayVideo->kxMinimumWidth = 140;
  m_btnPlayVideo->setAutoDefault(false);
  m_btnPlayVideo->setEnabled(false);
  connect(m_btnPlayVideo, &QPushButton::clicked, this, &cntSync::btnPlayVideo_Action);
}

bool cntSync::eventFilter(QObject *watched, QEvent *event)
{
  // A press on a file name: which button, for its handler.
  if ((watched == m_lblSubtitle || watched == m_lblVideo) && event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    m_lastLabelButton = press->button();
    m_lastLabelModifiers = press->modifiers();
  }
  return FeaturePanel::eventFilter(watched, event);
}

void cntSync::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  m_cvsSplitter5->Update();
  m_cvsSplitter6->Update();
}
