// The existing-subtitle pane of the Upload page: its controls, its refresh
// and its two buttons.
#include "upload/cntUploadExists.h"

#include "upload/UploadDetailsRules.h"
#include "upload/cntUpload.h"
#include "upload/cntUploadDetails.h"

#include "controls/EdgeLocks.h"
#include "controls/FocusMoves.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "title/SubtitleDetailsPane.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kLTR = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
// The gap between the two buttons, centred on the pane's middle.
constexpr int kHalfGap = 20;
} // namespace

cntUploadExists::cntUploadExists(cntUpload &page, QWidget *parent) : QWidget(parent), m_page(page)
{
  setObjectName(QStringLiteral("cntExists"));
  setAttribute(Qt::WA_TranslucentBackground);
  resize(kDesignWidth, kDesignHeight);

  m_gbSubtitle = cntUploadDetails::NewGroup(this, "gbSubtitle", QRect(0, 0, kDesignWidth, kDesignHeight));

  m_lblSubUrlTxt = SubtitleDetailsPane::PlainLabel(m_gbSubtitle, Loc::kUpldSubtitleURL() + QLatin1Char(':'));
  m_lblSubUrlTxt->setObjectName(QStringLiteral("lblSubUrlTxt"));
  m_lblSubUrlTxt->setAlignment(Qt::AlignCenter);
  SubtitleDetailsPane::SetTextColor(m_lblSubUrlTxt, QColor(240, 240, 240));
  m_lblSubUrlTxt->setGeometry(6, 6, 522, 20);
  EdgeLocks::Lock(m_lblSubUrlTxt, kLTR);

  // An editable field that takes no edits (txtSubUrl_Event, and the edits
  // taken back below): the caret shows and moves, the text can be selected
  // and copied, but nothing typed, pasted or dropped stays in it. Its
  // 254-character limit is a limit on typing, so it is not set: the
  // line edit's own limit would also cut the address the page sets.
  m_txtSubUrl = new QLineEdit(m_gbSubtitle);
  m_txtSubUrl->setObjectName(QStringLiteral("txtSubUrl"));
  m_txtSubUrl->setFont(KxFonts::SmallSystem());
  m_txtSubUrl->setAlignment(Qt::AlignCenter);
  m_txtSubUrl->setAcceptDrops(false);
  m_txtSubUrl->setAccessibleName(Loc::kUpldSubtitleURL());
  m_txtSubUrl->setGeometry(6, 30, 522, 20);
  m_txtSubUrl->installEventFilter(this);
  EdgeLocks::Lock(m_txtSubUrl, kLTR);
  // What still reaches the text (the Edit menu's Paste, Cut, Clear, Undo)
  // is taken back: the field always holds the page's address.
  connect(m_txtSubUrl, &QLineEdit::textEdited, this, [this] { m_txtSubUrl->setText(m_sAddress); });

  // The buttons follow the pane's middle (resizeEvent), not its edges.
  m_btnLaunchURL = MakeButton("btnLaunchURL", Loc::kUpldOpenPage(), 100, 1);
  connect(m_btnLaunchURL, &QPushButton::clicked, this, &cntUploadExists::btnLaunchURL_Action);
  m_btnCopyURL = MakeButton("btnCopyURL", Loc::kUpldCopyURL(), 294, 0);
  connect(m_btnCopyURL, &QPushButton::clicked, this, &cntUploadExists::btnCopyURL_Action);
  // Any move of the pointer over Copy URL takes the "copied" tip away.
  m_btnCopyURL->setMouseTracking(true);
  m_btnCopyURL->installEventFilter(this);
  hide();
}

KxAutoSizeButton *cntUploadExists::MakeButton(const char *name, const QString &text, int left, int lock)
{
  auto *button = new KxAutoSizeButton(m_gbSubtitle);
  button->setObjectName(QLatin1String(name));
  button->setFont(KxFonts::System());
  button->setAutoDefault(false);
  button->setDefault(true);
  button->setGeometry(left, 60, 140, 20);
  button->kxAutoSizeLock = lock;
  button->kxMargin = 0;
  button->kxMinimumWidth = 80;
  button->setText(text);
  button->setKxText(text);
  return button;
}

void cntUploadExists::UpdUploadDetails()
{
  if (m_page.lbxFileDrop()->ListIndex() < 0)
    return;
  SubtitleDetailsPane::SetTextColor(m_lblSubUrlTxt, m_page.cArtTextColor1);
  m_page.cntDetails()->hide();
  show();
  const std::shared_ptr<structUpload> item = m_page.SelectedItem();
  const QString address = item ? UploadDetailsRules::ExistingPageAddress(*item) : QString();
  // The same address again keeps the caret and the selection of a user
  // who is copying part of it.
  m_sAddress = address;
  if (m_txtSubUrl->text() != address)
    m_txtSubUrl->setText(address);
}

void cntUploadExists::btnLaunchURL_Action()
{
  const QString address = m_txtSubUrl->text();
  if (!address.isEmpty())
    DesktopOpen::OpenWebAddress(QUrl(address));
}

void cntUploadExists::btnCopyURL_Action()
{
  const QString address = m_txtSubUrl->text();
  if (address.isEmpty())
    return;
  QGuiApplication::clipboard()->setText(address);
  KxMouseTip::Show(QString::fromLatin1(kCopiedTip), 1);
}

bool cntUploadExists::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == m_btnCopyURL && (event->type() == QEvent::Leave || event->type() == QEvent::MouseMove))
    KxMouseTip::Hide();
  else if (watched == m_txtSubUrl && FocusMoves::IsMovedHere(event))
    PutCaretAtEnd(static_cast<QFocusEvent *>(event)->reason());
  else if (watched == m_txtSubUrl && txtSubUrl_Event(event))
    return true;
  return QWidget::eventFilter(watched, event);
}

void cntUploadExists::PutCaretAtEnd(Qt::FocusReason reason)
{
  // Given by a press, the focus comes before the press reaches the field:
  // the caret goes to the end now, and the click then puts it under the
  // pointer (or starts a selection there).
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
    m_txtSubUrl->setCursorPosition(int(m_txtSubUrl->text().size()));
    return;
  }
  // After the field's own focus handling, which selects the whole text when
  // the focus comes by Tab or a shortcut: the caret goes after the last
  // character.
  QTimer::singleShot(0, m_txtSubUrl, [field = m_txtSubUrl] {
    if (field->hasFocus())
      field->setCursorPosition(int(field->text().size()));
  });
}

bool cntUploadExists::txtSubUrl_Event(QEvent *event)
{
  switch (event->type()) {
  case QEvent::KeyPress: {
    // Tab and the two arrows (with Shift, a selection) pass, and so do the
    // copy and select-all shortcuts; every other key is swallowed.
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool passes = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Left
                        || key->key() == Qt::Key_Right || key->matches(QKeySequence::Copy)
                        || key->matches(QKeySequence::SelectAll);
    return !passes;
  }
  case QEvent::InputMethod:
    return true;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
    // The middle button pastes the X11 selection.
    return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
  case QEvent::ContextMenu: {
    // The menu of a read-only field: copy and select all, nothing that edits.
    m_txtSubUrl->setReadOnly(true);
    QMenu *menu = m_txtSubUrl->createStandardContextMenu();
    m_txtSubUrl->setReadOnly(false);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
  }
  default:
    return false;
  }
}

void cntUploadExists::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // The buttons keep their widths and sit around the middle.
  const int half = width() / 2;
  m_btnLaunchURL->move(half - m_btnLaunchURL->width() - kHalfGap, m_btnLaunchURL->y());
  m_btnCopyURL->move(half + kHalfGap, m_btnCopyURL->y());
}
