#include "FakeFeaturePanel.h"

#include "controls/KxSplitter.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/frmMain.h"

#include <QComboBox>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

constexpr QSize kDesignSize{1024, 536};
constexpr int kBarWidth = 9;
constexpr int kBarHeight = 20;
// The main bar sits at x 508 and is 9 wide, so the right part starts at 517 and is 1024 - 517 =
// 507 wide.
constexpr int kLeftWidth = 508;
constexpr int kMinimum = 50;

// The pieces of a page's left part, top to bottom, with the bars between them.
struct LeftPart
{
  QStringList pieces;
  QList<int> bars;
  QList<int> tops;  // top of each bar at the design size
};

// A piece ends at the top of the bar that follows it, or at the panel's bottom. For AddToTV,
// lbxFileDrop covers 0 to 257, bar 7 covers 257 to 277, lbxSubsFound covers 277 to 376 (536 -
// 160), bar 8 covers 376 to 396, and cvsBottomLeftPanel runs from 396 to 536. Pages not listed get
// no pieces.
LeftPart leftPartOf(int page)
{
  switch (page) {
  case PanelRegistry::kDownload: return {{"lbxFileDrop", "lbxSubsFound"}, {2}, {257}};
  case PanelRegistry::kSync: return {{"lbxFileDrop", "cvsBottomLeftPanel"}, {5}, {257}};
  case PanelRegistry::kAddToTV:
    return {{"lbxFileDrop", "lbxSubsFound", "cvsBottomLeftPanel"}, {7, 8}, {257, kDesignSize.height() - 160}};
  default: return {};
  }
}

int mainBarOf(int page)
{
  // Indexed by page number in the same order as PanelName, so page 0 gets cvsSplitter1 and page 3
  // gets cvsSplitter9.
  static const int bars[] = {1, 3, 6, 9, 4};
  return bars[page];
}

bool isVideoPage(int page)
{
  return page == PanelRegistry::kDownload || page == PanelRegistry::kAddToTV;
}

} // namespace

QStringList &FakeFeaturePanel::Calls()
{
  // One function-local list is shared by every fake panel and records the calls in the order they
  // are made.
  static QStringList calls;
  return calls;
}

QString FakeFeaturePanel::PanelName(int page)
{
  static const char *const names[] = {"Download", "Upload", "Sync", "AddToTV", "Search"};
  return QString::fromLatin1(names[page]);
}

void FakeFeaturePanel::InstallOnAllPages()
{
  // One factory is registered per page up to kPanelPages, and each captures its own page number.
  for (int page = 0; page < PanelRegistry::kPanelPages; ++page)
    PanelRegistry::Register(PageId(page), [page](QWidget *parent) -> FeaturePanel * {
      if (PageId(page) == PageId::AddToTV)
        return new FakeConversionPanel(page, parent);
      return new FakeFeaturePanel(page, parent);
    });
}

FakeFeaturePanel::FakeFeaturePanel(int page, QWidget *parent) : FeaturePanel(parent), iPage(page)
{
  resize(kDesignSize);
  const int h = kDesignSize.height();
  oLeft = new QWidget(this);
  oLeft->setObjectName(QStringLiteral("cvsLeftPanel"));
  oLeft->setGeometry(0, 0, kLeftWidth, h);
  oLeft->installEventFilter(this);
  oRight = new QWidget(this);
  oRight->setObjectName(QStringLiteral("cvsRightPanel"));
  oRight->setGeometry(kLeftWidth + kBarWidth, 0, kDesignSize.width() - kLeftWidth - kBarWidth, h);
  // The main bar is made first so that it is oBars.first(), which resizeEvent takes to be the main
  // bar.
  MakeBar(this, mainBarOf(page), QStringLiteral("cvsLeftPanel"), QStringLiteral("cvsRightPanel"),
          QRect(kLeftWidth, 0, kBarWidth, h));

  const LeftPart left = leftPartOf(page);
  int top = 0;
  for (int i = 0; i < left.pieces.size(); ++i) {
    const int bottom = i < left.tops.size() ? left.tops[i] : h;
    // Only lbxSubsFound is a real list, and it is remembered in lbxSubsFound, so the other pieces
    // are plain widgets.
    QWidget *piece = left.pieces[i] == QLatin1String("lbxSubsFound") ? new QListWidget(oLeft) : new QWidget(oLeft);
    piece->setObjectName(left.pieces[i]);
    piece->setGeometry(0, top, kLeftWidth, bottom - top);
    if (auto *list = qobject_cast<QListWidget *>(piece))
      lbxSubsFound = list;
    if (i < left.bars.size()) {
      MakeBar(oLeft, left.bars[i], left.pieces[i], left.pieces[i + 1], QRect(0, bottom, kLeftWidth, kBarHeight));
      top = bottom + kBarHeight;
    }
  }
  if (page != PanelRegistry::kSync) {
    oMetaData = new QPlainTextEdit(oRight);
    oMetaData->setObjectName(QStringLiteral("txtMetaData"));
  } else {
    oSaveType = new QComboBox(oRight);
    oSaveType->setObjectName(QStringLiteral("popSaveType"));
    oSaveType->addItems({"UTF-8 save as", "UTF-8 overwrite", "save as", "overwrite"});
    oSaveType->setCurrentIndex(2);
  }
  if (page == PanelRegistry::kUpload) {
    oUploads = new QTimer(this);
    oUploads->setObjectName(QStringLiteral("tmrProcessUploads"));
  }
  if (page == PanelRegistry::kAddToTV)
    oDetails = new FakeDetailsPane(this);
  // Bars are opened only after every piece exists, since each bar names the widgets on both of its
  // sides.
  for (KxSplitter *bar : std::as_const(oBars))
    bar->Open();
}

KxSplitter *FakeFeaturePanel::MakeBar(QWidget *parent, int number, const QString &before, const QString &after,
                                      QRect frame)
{
  auto *bar = new KxSplitter(parent);
  bar->setObjectName(QStringLiteral("cvsSplitter%1").arg(number));
  bar->setGeometry(frame);
  bar->kxControlLT = before;
  bar->kxControlRB = after;
  // Each side of a bar is kept at least 50 pixels tall or wide.
  bar->kxControlLTMin = kMinimum;
  bar->kxControlRBMin = kMinimum;
  oBars << bar;
  return bar;
}

KxSplitter *FakeFeaturePanel::cvsSplitter(int number) const
{
  // The bar is found by its object name, so the number is the one given to MakeBar and not its
  // position in oBars.
  for (KxSplitter *bar : oBars) {
    if (bar->objectName() == QStringLiteral("cvsSplitter%1").arg(number))
      return bar;
  }
  return nullptr;
}

QAbstractScrollArea *FakeFeaturePanel::txtMetaData() const
{
  return oMetaData;
}

// Every part follows the panel's edges as the real panels' do: the left part
// and the bar in height, the right part to the right edge.
void FakeFeaturePanel::resizeEvent(QResizeEvent *event)
{
  FeaturePanel::resizeEvent(event);
  oLeft->resize(oLeft->width(), height());
  oBars.first()->resize(kBarWidth, height());
  oRight->setGeometry(oRight->x(), 0, width() - oRight->x(), height());
  if (oMetaData)
    oMetaData->setGeometry(oRight->rect());
}

bool FakeFeaturePanel::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == oLeft && event->type() == QEvent::Resize) {
    // The pieces take the left part's width; the lowest reaches its bottom.
    QList<QWidget *> pieces = oLeft->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *piece : pieces)
      piece->resize(oLeft->width(), piece->height());
    // The last piece of leftPartOf absorbs any height change, and with no pieces the lookup finds
    // nothing.
    const QString lowest = leftPartOf(iPage).pieces.value(leftPartOf(iPage).pieces.size() - 1);
    if (QWidget *bottom = oLeft->findChild<QWidget *>(lowest, Qt::FindDirectChildrenOnly))
      bottom->resize(bottom->width(), oLeft->height() - bottom->y());
  }
  // The base filter still sees every event, so this filter adds to it and never consumes the
  // event.
  return FeaturePanel::eventFilter(watched, event);
}

void FakeFeaturePanel::Log(const QString &operation, const QString &path) const
{
  QString call = PanelName(iPage) + QLatin1Char('.') + operation;
  if (!path.isEmpty())
    call += QLatin1Char(' ') + path;
  Calls().append(call);
}

bool FakeFeaturePanel::Accepts(const QString &path) const
{
  // The suffix is lowered, so "Movie.MKV" is accepted like "movie.mkv". Video pages take mkv, mp4
  // and avi, Upload and Sync take srt, and other pages take nothing.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (isVideoPage(iPage))
    return suffix == QLatin1String("mkv") || suffix == QLatin1String("mp4") || suffix == QLatin1String("avi");
  return (iPage == PanelRegistry::kUpload || iPage == PanelRegistry::kSync) && suffix == QLatin1String("srt");
}

void FakeFeaturePanel::FillFileDrop(const QString &path)
{
  Log(QStringLiteral("FillFileDrop"), path);
  QStringList files;
  // A folder is expanded to the files at any depth beneath it, sorted so that rows are added in a
  // fixed order.
  if (QFileInfo(path).isDir()) {
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    files.sort();
  } else {
    files << path;
  }
  bool added = false;
  for (const QString &file : files) {
    // A file already present is skipped, so dropping it twice leaves one row and switches no page.
    if (Accepts(file) && !sRows.contains(file)) {
      sRows << file;
      added = true;
    }
  }
  PagePanel *pages = frmMain::instance()->MainPanel();
  // The main window switches to this page only when a row was actually added.
  if (added && pages->Value() != iPage)
    pages->setValue(iPage);
}

void FakeFeaturePanel::RemoveFileDropItem(const QString &path)
{
  Log(QStringLiteral("RemoveFileDropItem"), path);
  sRows.removeAll(path);
}

void FakeFeaturePanel::ProcFileDrop() { Log(QStringLiteral("ProcFileDrop")); }
void FakeFeaturePanel::UpdLbxHeaders() { Log(QStringLiteral("UpdLbxHeaders")); }
// Clearing logs first, then drops all rows.
void FakeFeaturePanel::ClearAll() { Log(QStringLiteral("ClearAll")); sRows.clear(); }
void FakeFeaturePanel::StopAll() { Log(QStringLiteral("StopAll")); tmrProcessGetInfo()->stop(); }
void FakeFeaturePanel::AddMediaDialog() { Log(QStringLiteral("AddMediaDialog")); }
void FakeConversionPanel::AddMediaDialogSub() { Log(QStringLiteral("AddMediaDialogSub")); }
void FakeFeaturePanel::UpdMetaData() { Log(QStringLiteral("UpdMetaData")); }
void FakeFeaturePanel::AdjustColumnWidths() { Log(QStringLiteral("AdjustColumnWidths")); }
void FakeFeaturePanel::NewWorkDictionaries() { Log(QStringLiteral("NewWorkDictionaries")); }
void FakeFeaturePanel::CancelPendingUpdates() { Log(QStringLiteral("CancelPendingUpdates")); }
void FakeConversionPanel::SelectFirstConverting() { Log(QStringLiteral("SelectFirstConverting")); }
