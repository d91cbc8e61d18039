// A floor for the start-up benchmark: the controls that the application's
// first frame shows (menu bar, tool bar, the Download page's two lists with
// their headers, the drop hint with its button, the cover placeholder, the
// status bar), made of plain Qt widgets with the same texts, without the
// application's code, settings, pictures files or libraries. No start-up of
// that first frame can be quicker or smaller than this, short of drawing
// less. Its pictures are painted shapes, cheaper than the application's
// vector pictures, so the floor is if anything low.
// Run by bench_startup; alone it prints its figures once it has painted.
#include "StartupProbe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QPixmap shape(int size, const QColor &colour)
{
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(2, 2, size - 4, size - 4);
  return picture;
}

void addMenus(QMainWindow &window)
{
  const QStringList menus{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Window")};
  for (const QString &title : menus) {
    QMenu *menu = window.menuBar()->addMenu(title);
    for (int i = 1; i <= 8; ++i)
      menu->addAction(QStringLiteral("%1 item %2").arg(title).arg(i));
  }
}

void addToolBar(QMainWindow &window)
{
  QToolBar *bar = window.addToolBar(QStringLiteral("Toolbar"));
  bar->setMovable(false);
  const QStringList buttons{QStringLiteral("Preferences"), QStringLiteral("Download"), QStringLiteral("Upload"),
                            QStringLiteral("Sync"),        QStringLiteral("Add to TV"), QStringLiteral("Quit")};
  for (const QString &name : buttons)
    bar->addAction(QIcon(shape(16, Qt::darkGray)), name)->setCheckable(name == QLatin1String("Download"));
}

QTreeView *list(const QStringList &headers, QWidget *parent)
{
  auto *model = new QStandardItemModel(0, int(headers.size()), parent);
  model->setHorizontalHeaderLabels(headers);
  auto *view = new QTreeView(parent);
  view->setRootIsDecorated(false);
  view->setAlternatingRowColors(true);
  view->setModel(model);
  view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  view->header()->setStretchLastSection(false);
  return view;
}

QWidget *leftSide()
{
  auto *side = new QSplitter(Qt::Vertical);
  QTreeView *videos = list({QStringLiteral("Video Files (0)"), QStringLiteral("Status")}, side);
  auto *hint = new QWidget(videos->viewport());
  auto *hintLayout = new QVBoxLayout(hint);
  auto *drop = new QLabel(QStringLiteral("<b>Drop Videos Here</b><br><b>or</b>"), hint);
  drop->setAlignment(Qt::AlignCenter);
  hintLayout->addWidget(drop);
  hintLayout->addWidget(new QPushButton(QStringLiteral("Select Videos..."), hint), 0, Qt::AlignCenter);
  hint->setGeometry(100, 60, 220, 100);
  side->addWidget(videos);
  side->addWidget(list({QStringLiteral("Subtitles Found (0)"), QStringLiteral("SG"), QStringLiteral("Lang"),
                        QStringLiteral("Info")},
                       side));
  return side;
}

QWidget *rightSide()
{
  auto *side = new QWidget;
  auto *layout = new QVBoxLayout(side);
  QPixmap cover(122, 183);
  cover.fill(QColor(0xdd, 0xdd, 0xe0));
  {
    QPainter painter(&cover);
    painter.drawPixmap(41, 72, shape(40, QColor(0xc0, 0xc0, 0xc4)));
  }
  auto *placeholder = new QLabel(side);
  placeholder->setPixmap(cover);
  layout->addWidget(placeholder, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch();
  return side;
}

} // namespace

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  StartupProbe::Install();
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorlight"));
  addMenus(window);
  addToolBar(window);
  auto *content = new QWidget;
  auto *layout = new QHBoxLayout(content);
  layout->addWidget(leftSide(), 1);
  layout->addWidget(rightSide(), 1);
  window.setCentralWidget(content);
  auto *user = new QLabel(QStringLiteral("Anonymous User"));
  window.statusBar()->addPermanentWidget(user);
  auto *online = new QLabel;
  online->setPixmap(shape(12, Qt::green));
  window.statusBar()->addPermanentWidget(online);
  window.resize(1024, 560);
  window.show();
  return app.exec();
}
