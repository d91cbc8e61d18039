#include "support/frmInfo.h"

#include "state/AppInfo.h"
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
QPointer<frmInfo> g_instance;
constexpr int kIconSize = 96;

QLabel *centredLabel(const QString &text, QWidget *parent)
{
  auto *label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}
} // namespace

frmInfo *frmInfo::instance()
{
  if (!g_instance)
    g_instance = new frmInfo();
  return g_instance;
}

frmInfo::frmInfo() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("frmInfo"));
  setFixedSize(kWindowSize);

  auto *icon = new QLabel(this);
  icon->setPixmap(Pictures::AppIcon().pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignCenter);

  lblVersion = centredLabel(QString(), this);
  QFont heading = lblVersion->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.3);
  lblVersion->setFont(heading);

  btnOK = new QPushButton(Loc::kGenOK(), this);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addWidget(icon);
  layout->addWidget(lblVersion);
  layout->addWidget(centredLabel(Loc::kPrefsInfoFromTheMakersOf(), this));
  layout->addWidget(centredLabel(QString::fromUtf8(AppInfo::Copyright), this));
  layout->addStretch(1);
  layout->addWidget(btnOK, 0, Qt::AlignHCenter);
}

void frmInfo::Refresh()
{
  lblVersion->setText(Globals::sGlbAppNameAndVersionAndBuild);
}

void frmInfo::Show()
{
  Refresh();
  setWindowModality(Qt::NonModal);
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
  setWindowModality(Qt::WindowModal);
  if (parent) {
    // A sheet: at the top of the parent, centred across it.
    const QRect frame = parent->geometry();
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
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
