#include "mainwindow/PagePanel.h"

#include "mainwindow/PendingResize.h"

#include <QVBoxLayout>

PagePanel::PagePanel(int pageCount, QWidget *parent) : QWidget(parent)
{
  for (int i = 0; i < pageCount; ++i) {
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("MainPanelPage%1").arg(i));
    // The page's content (a feature panel) follows the page's edges.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page->setVisible(i == iValue);
    oPages.append(page);
  }
}

void PagePanel::setValue(int page)
{
  if (page == iValue || page < 0 || page >= PageCount())
    return;
  QWidget *previous = oPages[iValue];
  iValue = page;
  FitPage(oPages[page]);
  oPages[page]->show();
  previous->hide();
  emit Change(this);
}

void PagePanel::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  for (QWidget *page : std::as_const(oPages))
    FitPage(page);
}

void PagePanel::FitPage(QWidget *page)
{
  page->setGeometry(rect());
  // A hidden page is laid out now all the same, so its panel follows the
  // window whichever page shows.
  if (!page->isVisible())
    PendingResize::Deliver(page);
}
