// The application's style over its drawing style: the extension arrows of the
// tool bars and menu bars are read only when drawn, and look as before.
#include "common/TestMain.h"

#include "controls/DeferredIconStyle.h"
#include "controls/OverlayScrollStyle.h"

#include <QMenuBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

class TestDeferredIconStyle : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    m_drawing = QApplication::style()->name();
    QVERIFY(!m_drawing.isEmpty());
    DeferredIconStyle::Install();
    QVERIFY(qobject_cast<DeferredIconStyle *>(QApplication::style()));
  }

  // The arrows of a tool bar and a menu bar are the drawing style's own.
  void extensionArrowsAreTheStylesOwn()
  {
    std::unique_ptr<QStyle> drawing(QStyleFactory::create(m_drawing));
    QToolBar bar;
    QMenuBar menus;
    const struct
    {
      QWidget *owner;
      const char *button;
    } arrows[] = {{&bar, "qt_toolbar_ext_button"}, {&menus, "qt_menubar_ext_button"}};
    for (const auto &arrow : arrows) {
      auto *button = arrow.owner->findChild<QToolButton *>(QString::fromLatin1(arrow.button));
      QVERIFY2(button, arrow.button);
      QVERIFY(!button->icon().isNull());
      const QImage shown = button->icon().pixmap(QSize(16, 16)).toImage();
      QVERIFY(!shown.isNull());
      QCOMPARE(shown, drawing->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage());
    }
  }

  // The overlay scrollers draw with the same style beneath the proxy.
  void overlayScrollersKeepTheDrawingStyle()
  {
    QCOMPARE(OverlayScrollStyle::instance()->baseStyle()->name(), m_drawing);
  }

private:
  QString m_drawing;
};

QUOR_TEST_MAIN(TestDeferredIconStyle)
#include "tst_DeferredIconStyle.moc"
