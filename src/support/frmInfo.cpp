/*
 * Builds a single frameless About dialog. Refresh fills its labels from Globals, WebHosts and Loc,
 * and Show and ShowWithin both call it before showing, so texts completed after construction still
 * appear. Show centres the window on the primary screen without modality. ShowWithin reparents the
 * window, makes it modal to that parent and places it at the parent's top edge. link() turns
 * addresses into anchors that open only through DesktopOpen, and paintEvent draws the border that
 * the missing frame would have drawn.
 */
#include "support/frmInfo.h"
#include "controls/TextLinkLabel.h"

#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/Globals.h"
#include "state/Pictures.h"
#include "i18n/Loc.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// QPointer clears itself when the window is destroyed, so instance() builds a new one afterwards.
QPointer<frmInfo> g_instance;
// Side of the icon's pixmap in pixels.
constexpr int kIconSize = 64;

// Plain text by default, so markup in the text is shown literally unless a caller asks for another
// format.
QLabel *centredLabel(QWidget *parent, Qt::TextFormat format = Qt::PlainText)
{
  auto *label = new QLabel(parent);
  label->setTextFormat(format);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// A link that opens through the desktop layer (http and https only), never
// through the label itself.
QLabel *linkLabel(QWidget *parent)
{
  auto *label = new TextLinkLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setOpenExternalLinks(false);
  QObject::connect(label, &QLabel::linkActivated, label,
                   [](const QString &address) { DesktopOpen::OpenWebAddress(QUrl(address)); });
  return label;
}

QString link(const QUrl &address, const QString &text)
{
  // Both the encoded address and the shown text are HTML-escaped, so a quote cannot end the href
  // and the text adds no markup; for example, the text "A & B" becomes "A &amp; B".
  return QStringLiteral("<a href=\"%1\">%2</a>")
    .arg(QString::fromUtf8(address.toEncoded()).toHtmlEscaped(), text.toHtmlEscaped());
}
} // namespace

frmInfo *frmInfo::instance()
{
  if (!g_instance)
    g_instance = new frmInfo();
  return g_instance;
}

QString frmInfo::CreditsText()
{
  return QStringLiteral("Built with Qt (LGPL-3.0), ICU (Unicode License), uchardet (MPL-1.1), "
                        "QtKeychain (BSD-3-Clause), libcanberra (LGPL-2.1) and, through the converter, "
                        "FFmpeg (LGPL-2.1 / GPL-2.0).");
}

// FramelessWindowHint removes the title bar and its buttons; the parent is set later, by
// ShowWithin.
frmInfo::frmInfo() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("frmInfo"));
  setFixedSize(kWindowSize);

  // A frameless window has no title bar to read: the names say what it is.
  setAccessibleName(Loc::kMenuAbout() + QLatin1Char(' ') + QStringLiteral("Quorlight"));
  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("imgIcon"));
  icon->setAccessibleName(QStringLiteral("Quorlight"));
  icon->setPixmap(Pictures::AppIcon().pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignCenter);

  lblVersion = centredLabel(this);
  QFont heading = lblVersion->font();
  heading.setBold(true);
  // Scaled from the label's own font; for example, 10 pt becomes 12 pt.
  heading.setPointSizeF(heading.pointSizeF() * 1.2);
  lblVersion->setFont(heading);

  QLabel *purpose = centredLabel(this);
  purpose->setText(Loc::kWinAboutPurpose());
  lblFromTheMakersOf = linkLabel(this);
  lblFromTheMakersOf->setObjectName(QStringLiteral("lblFromTheMakersOf"));
  lblMakersSite = linkLabel(this);
  lblCredits = centredLabel(this);
  lblCredits->setText(CreditsText());
  QFont small = lblCredits->font();
  // For example, 10 pt becomes 8.5 pt.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  lblCredits->setFont(small);

  btnOk = new QPushButton(Loc::kGenOK(), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  // As the default button it takes Return, which accepts and closes the dialog.
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 14, 20, 12);
  layout->setSpacing(4);
  layout->addWidget(icon);
  layout->addWidget(lblVersion);
  layout->addWidget(purpose);
  layout->addWidget(lblFromTheMakersOf);
  layout->addWidget(lblMakersSite);
  layout->addStretch(1);
  layout->addWidget(lblCredits);
  layout->addWidget(btnOk, 0, Qt::AlignHCenter);
  // Its links read as what they show from the start; showing the window
  // brings the texts of this run up to date.
  Refresh();
}

void frmInfo::Refresh()
{
  lblVersion->setText(Globals::sGlbAppNameAndVersionAndBuild);
  lblFromTheMakersOf->setText(link(WebHosts::ServiceSiteUrl(), Loc::kPrefsInfoFromTheMakersOf()));
  const QUrl makers = WebHosts::MakersSite();
  // The label shows only the host, while the href keeps the full address.
  lblMakersSite->setText(link(makers, makers.host()));
}

void frmInfo::Show()
{
  Refresh();
  setWindowModality(Qt::NonModal);
  // The window's own centre is subtracted so that its middle lands on the middle of the screen's
  // free area; without a primary screen the position stays as it was.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void frmInfo::ShowWithin(QWidget *parent)
{
  Refresh();
  if (parent && parentWidget() != parent)
    setParent(parent, windowFlags());
  // WindowModal blocks only the parent's window and its ancestors, unlike the NonModal of Show.
  setWindowModality(Qt::WindowModal);
  if (parent) {
    // At the top of the parent, centred across it.
    const QRect frame = parent->geometry();
    // For example, a parent 800 wide at x 100 and this 520-wide window give x = 100 + (800 − 520)
    // / 2 = 240.
    move(frame.left() + (frame.width() - width()) / 2, frame.top());
  }
  show();
  raise();
  activateWindow();
}

void frmInfo::paintEvent(QPaintEvent *event)
{
  QDialog::paintEvent(event);
  // Without a frame of the desktop's, the window draws its own edge.
  QPainter p(this);
  p.setPen(palette().color(QPalette::Mid));
  // Shrunk by one pixel at the right and bottom because a 1-pixel pen draws one pixel past the
  // rectangle's width and height, which would fall outside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
