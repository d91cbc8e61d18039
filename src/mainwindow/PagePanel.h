// The main window's page panel MainPanel: numbered pages of which one shows.
// Every page, shown or not, keeps the panel's size, so a page that is not
// shown is laid out already when it comes to the front.
#pragma once

#include <QList>
#include <QWidget>

class PagePanel : public QWidget
{
  Q_OBJECT
public:
  PagePanel(int pageCount, QWidget *parent = nullptr);

  int PageCount() const { return int(oPages.size()); }
  // The container of a page; its content fills it.
  QWidget *Page(int page) const { return oPages.value(page); }

  // The page shown.
  int Value() const { return iValue; }
  // Shows another page and raises Change; the page shown already, or a
  // number that is no page, changes nothing.
  void setValue(int page);

signals:
  void Change(PagePanel *panel);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void FitPage(QWidget *page);

  QList<QWidget *> oPages;
  int iValue = 0;
};
