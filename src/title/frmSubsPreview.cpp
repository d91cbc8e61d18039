/*
 * Runs a single floating preview window of a subtitle's text, held in a file-level QPointer and
 * rebuilt by instance() whenever the previous one has closed. Construction lays out the window and
 * starts a 1 ms repeating timer, whose tick closes the window when the main window's focus leaves
 * the result list, or when a mouse press lands outside both the window and the Search result list.
 * The show and close handlers keep the global open flag and m_bClosed in step. Moves and resizes
 * write the frame to a global that Event_Open reads back at the next opening. LoadPreview fills
 * the text from SubsPreviewCache, and ShownText breaks overlong unbroken runs.
 */
#include "title/frmSubsPreview.h"

#include "state/Globals.h"
#include "state/records/structSubsPreview.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "title/SubsPreviewCache.h"
#include "i18n/Loc.h"
#include "controls/MainWindowLookup.h"
#include "controls/MethodsExtends.h"
#include "controls/MethodsToolsWidgets.h"
#include "util/MethodsTools.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {
// The QPointer becomes null once Qt deletes the window, and m_bClosed covers the gap between close
// and that deferred delete, so hasInstance needs both tests.
QPointer<frmSubsPreview> g_instance;

constexpr int kMargin = 8;
constexpr int kPreviewTop = 7;
constexpr int kNameHeight = 20;
constexpr int kBottomBorder = 4;
constexpr int kCloseTestMs = 1;
const QColor kBackground(38, 38, 40);
const QColor kBottomBorderColor(24, 24, 26);
constexpr double kOpacity = 0.96;
} // namespace

// ---- the instance ------------------------------------------------------------

frmSubsPreview *frmSubsPreview::instance()
{
  // The new window is built and placed by Event_Open but stays hidden until the caller calls Show.
  if (!hasInstance()) {
    g_instance = new frmSubsPreview();
    g_instance->Event_Open();
  }
  return g_instance;
}

bool frmSubsPreview::hasInstance()
{
  return g_instance && !g_instance->m_bClosed;
}

bool frmSubsPreview::IsOpenOn(const QString &subtitleId)
{
  // Ids are compared without regard to letter case, and the global flag must also be set, so a
  // built but unshown window does not count.
  return Globals::bGlbSubsPreviewWindowIsOpen && hasInstance()
         && g_instance->sCurrentSubtitleID.compare(subtitleId, Qt::CaseInsensitive) == 0;
}

// A tool window with the main window as its parent, kept on top, with only a title and a close
// button.
frmSubsPreview::frmSubsPreview()
  : QWidget(MainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                       | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
  Layout();
  CreateControls();
}

// Destroyed open, with its main window for instance, the window leaves no
// open flag behind. One that closed cleared it then, and a newer window may
// have set it again since.
frmSubsPreview::~frmSubsPreview()
{
  if (!m_bClosed)
    Globals::bGlbSubsPreviewWindowIsOpen = false;
}

// ---- construction ------------------------------------------------------------

void frmSubsPreview::Layout()
{
  setObjectName(QStringLiteral("frmSubsPreview"));
  // Closing deletes the window later, which is why instance() must not reuse a window that has
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // Lets show() leave the keyboard focus with the main window, which the close timer's focus test
  // relies on.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(Loc::kQuickLook());
  setWindowOpacity(kOpacity);
  resize(kWidth, kHeight);
  setMinimumSize(kMinimumSize);
  setMaximumSize(kMaximumSize);
}

void frmSubsPreview::CreateControls()
{
  m_txtPreview = new QPlainTextEdit(this);
  m_txtPreview->setObjectName(QStringLiteral("txtPreview"));
  m_txtPreview->setAccessibleName(Loc::kQuickLook());
  m_txtPreview->verticalScrollBar()->setAccessibleName(Loc::kQuickLook());
  m_txtPreview->setReadOnly(true);
  m_txtPreview->setFrameShape(QFrame::NoFrame);
  m_txtPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_txtPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_txtPreview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_txtPreview->setTabChangesFocus(true);
  m_txtPreview->setFont(KxFonts::SmallSystem());

  m_txtSubName = new KxLabel(this);
  m_txtSubName->setObjectName(QStringLiteral("txtSubName"));
  m_txtSubName->setFocusPolicy(Qt::NoFocus);
  m_txtSubName->setKxEllipsis(true);
  m_txtSubName->setKxTextFont(QStringLiteral("SmallSystem"));
  m_txtSubName->setKxTextSize(0);
  m_txtSubName->setKxTextColor(QColor(230, 230, 230));

  m_tmrCloseMe = new QTimer(this);
  // Fires every 1 ms until Event_Close stops it; it is started only at the end of CreateControls,
  // after its connection exists.
  m_tmrCloseMe->setInterval(kCloseTestMs);
  m_tmrCloseMe->setSingleShot(false);

  PlaceControls();
  connect(m_tmrCloseMe, &QTimer::timeout, this, &frmSubsPreview::tmrCloseMe_Action);
  connect(m_txtSubName, &KxLabel::Open, this, &frmSubsPreview::txtSubName_Open);
  connect(m_txtSubName, &KxLabel::MouseEnter, this, &frmSubsPreview::txtSubName_MouseEnter);
  txtPreview_Open();
  m_tmrCloseMe->start();
}

// The text area fills the window above the name label, which keeps its
// height along the bottom edge.
void frmSubsPreview::PlaceControls()
{
  // Returns while the text area is not yet built, because a resize can come before CreateControls.
  if (!m_txtPreview)
    return;
  const int innerWidth = width() - 2 * kMargin;
  // For the 300 by 360 design size, the text area takes (8, 7) at 284 by 333 and the name label
  // (8, 340) at 284 by 20.
  m_txtPreview->setGeometry(kMargin, kPreviewTop, innerWidth, height() - kPreviewTop - kNameHeight);
  m_txtSubName->setGeometry(kMargin, height() - kNameHeight, innerWidth, kNameHeight);
}

// ---- controls ----------------------------------------------------------------

void frmSubsPreview::txtPreview_Open()
{
  // The window's own background shows through the text area.
  m_txtPreview->viewport()->setAutoFillBackground(false);
  m_txtPreview->setAutoFillBackground(false);
  QPalette text = m_txtPreview->palette();
  text.setColor(QPalette::Base, Qt::transparent);
  text.setColor(QPalette::Text, Globals::cGlbColorWhite);
  // The selection shows only while the text area has the focus.
  text.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
  text.setColor(QPalette::Inactive, QPalette::HighlightedText, Globals::cGlbColorWhite);
  m_txtPreview->setPalette(text);
  MethodsTools::SetOverlayScroller(m_txtPreview);
}

void frmSubsPreview::txtSubName_Open()
{
  m_txtSubName->setKxTextColor(Globals::cGlbColorGreyLight1);
}

void frmSubsPreview::txtSubName_MouseEnter()
{
  // The tooltip repeats the name only when the label had to cut it with an ellipsis; otherwise it
  // is cleared.
  m_txtSubName->setKxToolTip(m_txtSubName->kxIsEllipsed ? m_txtSubName->kxText() : QString());
}

void frmSubsPreview::tmrCloseMe_Action()
{
  // The preview belongs to the main window: without one nothing closes it here.
  QWidget *mainWindow = MainWindow();
  if (!mainWindow)
    return;
  const QWidget *focus = mainWindow->focusWidget();
  // Focus on any control other than the main window itself or a widget named lbxSubsFound (in any
  // letter case) closes the window at once.
  if (focus && focus != mainWindow
      && focus->objectName().compare(QLatin1String("lbxSubsFound"), Qt::CaseInsensitive) != 0) {
    Close();
    return;
  }
  const bool buttonDown = QGuiApplication::mouseButtons() != Qt::NoButton;
  // A press inside the window marks bMouseDown and keeps the window open.
  if (buttonDown && MethodsExtends::winMouseIsOver(this)) {
    bMouseDown = true;
    return;
  }
  // With no button down the mark is cleared, so the next press is judged afresh.
  if (!buttonDown) {
    bMouseDown = false;
    return;
  }
  // A press that began inside the window keeps it open even when the pointer has been dragged out.
  if (bMouseDown)
    return;
  // A press on the Search page's result list leaves the preview to that
  // list's own handlers, whichever page shows.
  const QWidget *searchList = SearchResultList(mainWindow);
  if (searchList && MethodsExtends::rectMouseIsOver(searchList))
    return;
  // A press outside the window and outside the Search result list closes the window.
  Close();
}

// ---- window events -----------------------------------------------------------

void frmSubsPreview::Event_Open()
{
  MethodsExtends::winAnimate(this, false);
  // A usable remembered frame wins over centring; its list order is top, left, width, height.
  if (const auto frame = RememberedFrame(Globals::iGlbSubPreviewTopLeftWidthHeight)) {
    setGeometry(*frame);
    return;
  }
  // With neither a main window nor a screen, around stays an empty rect and the window is centred
  // on the point (0, 0).
  QRect around;
  if (QWidget *mainWindow = MainWindow())
    around = mainWindow->geometry();
  else if (const QScreen *screen = QGuiApplication::primaryScreen())
    around = screen->availableGeometry();
  setGeometry(CentredOn(around, size()));
}

void frmSubsPreview::Event_Activate()
{
  if (QWidget *mainWindow = MainWindow()) {
    mainWindow->show();
    mainWindow->raise();
  }
  Globals::bGlbSubsPreviewWindowIsOpen = true;
}

void frmSubsPreview::Event_Moved()
{
  // isVisible is false during the placement in Event_Open, so that placement is never written back
  // as the remembered frame.
  if (!Globals::bGlbSubsPreviewWindowIsOpen || !isVisible())
    return;
  const QRect frame = geometry();
  // Stored as top, left, width, height, the order RememberedFrame reads back.
  Globals::iGlbSubPreviewTopLeftWidthHeight = {frame.top(), frame.left(), frame.width(), frame.height()};
}

void frmSubsPreview::Event_Resized()
{
  Event_Moved();
}

void frmSubsPreview::Event_Close()
{
  // m_bClosed makes hasInstance false at once, although Qt deletes the window only later.
  m_bClosed = true;
  m_tmrCloseMe->stop();
  Globals::bGlbSubsPreviewWindowIsOpen = false;
}

void frmSubsPreview::Show()
{
  show();
}

void frmSubsPreview::Close()
{
  close();
}

void frmSubsPreview::LoadPreview(const QString &subtitleId)
{
  const auto entry = SubsPreviewCache::EntryWithText(subtitleId);
  // With no cached text the window closes instead of showing stale or empty text.
  if (!entry) {
    Close();
    return;
  }
  // The scroll position is reset before the new text goes in, so each subtitle is shown from its
  // top.
  m_txtPreview->verticalScrollBar()->setValue(0);
  m_txtPreview->setPlainText(ShownText(entry->sContent));
}

QString frmSubsPreview::ShownText(const QString &content)
{
  QString shown;
  // Room for one added line end per kMaxUnbrokenRun characters, plus five for the trailing
  // "\n\n...".
  shown.reserve(content.size() + content.size() / kMaxUnbrokenRun + 5);
  qsizetype run = 0;
  for (const QChar c : content) {
    // Any white space, existing line ends included, restarts the count. With 2500 characters and
    // no white space, line ends go in before the 1001st and the 2001st, giving lines of 1000, 1000
    // and 500.
    if (c.isSpace()) {
      run = 0;
    } else if (++run > kMaxUnbrokenRun) {
      shown += u'\n';
      run = 1;
    }
    shown += c;
  }
  return shown + QStringLiteral("\n\n...");
}

// ---- placement ---------------------------------------------------------------

QRect frmSubsPreview::CentredOn(const QRect &mainWindow, const QSize &size)
{
  // Main window at (100, 50) sized 800 by 600 with a 300 by 360 size: top = 50 + 300 − 180 = 170,
  // left = 100 + 400 − 150 = 350.
  const int top = int(mainWindow.top() + mainWindow.height() * 0.5 - size.height() * 0.5);
  const int left = int(mainWindow.left() + mainWindow.width() * 0.5 - size.width() * 0.5);
  return QRect(QPoint(left, top), size);
}

std::optional<QRect> frmSubsPreview::RememberedFrame(const QList<qint64> &topLeftWidthHeight)
{
  // A negative top marks the frame as unset; index 1 holds the left edge and index 0 the top.
  if (topLeftWidthHeight.size() != 4 || topLeftWidthHeight[0] < 0)
    return std::nullopt;
  return QRect(int(topLeftWidthHeight[1]), int(topLeftWidthHeight[0]), int(topLeftWidthHeight[2]),
               int(topLeftWidthHeight[3]));
}

QWidget *frmSubsPreview::MainWindow()
{
  // An installed fnMainWindow replaces the application lookup entirely, even when it returns null.
  if (fnMainWindow)
    return fnMainWindow();
  return MainWindowLookup::Find();
}

QWidget *frmSubsPreview::SearchResultList(QWidget *mainWindow)
{
  // The hook comes first; without it, or when it returns null, the list counts only if the
  // cntSearch1 page already exists.
  if (QWidget *list = fnSearchResultList ? fnSearchResultList(mainWindow) : nullptr)
    return list;
  const auto *searchPanel = mainWindow->findChild<QWidget *>(QStringLiteral("cntSearch1"));
  return searchPanel ? searchPanel->findChild<QWidget *>(QStringLiteral("lbxSubsFound")) : nullptr;
}

// ---- Qt events ---------------------------------------------------------------

void frmSubsPreview::changeEvent(QEvent *event)
{
  QWidget::changeEvent(event);
  // The activation that its showing asked for may arrive after the window
  // has closed already (the close timer is quick): a closed window stays
  // closed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
    Event_Activate();
}

void frmSubsPreview::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  // Shown without activation, the window counts as open from its showing.
  Globals::bGlbSubsPreviewWindowIsOpen = true;
}

void frmSubsPreview::closeEvent(QCloseEvent *event)
{
  // Event_Close runs before the base handler, so the flag and the timer are cleared whether or not
  // the close is accepted.
  Event_Close();
  QWidget::closeEvent(event);
}

void frmSubsPreview::moveEvent(QMoveEvent *event)
{
  QWidget::moveEvent(event);
  Event_Moved();
}

void frmSubsPreview::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // The controls are placed before Event_Resized records the new frame.
  PlaceControls();
  Event_Resized();
}

void frmSubsPreview::paintEvent(QPaintEvent *)
{
  QPainter painter(this);
  // The text area and its viewport are transparent, so this fill is the preview's background; a
  // darker 4 px stripe runs along the bottom edge.
  painter.fillRect(rect(), kBackground);
  painter.fillRect(QRect(0, height() - kBottomBorder, width(), kBottomBorder), kBottomBorderColor);
}
