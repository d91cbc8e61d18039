// The rules every control of a kind keeps, checked on every control of the
// real main window, its pages and the windows it opens: a closed popup and a
// slider keep their values and the focus away under a wheel turn, a drawn
// button counts its far column and row as over (a release there acts, one
// pixel further does not), and check box, radio button and push button
// captions carry the fonts their windows' designs give. A control added later that bypasses the shared
// classes fails here: a popup of another class, or a drawn control that
// takes mouse releases of its own but is none of the known drawn buttons.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/RecordingMetaEditorHost.h"
#include "common/TestMain.h"

#include "controls/CanvasButton.h"
#include "controls/CaptionedCombo.h"
#include "controls/KxFonts.h"
#include "controls/KxSplitter.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/StatusTextCanvas.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "pages/MetaEditCopy.h"
#include "pages/PageId.h"
#include "preferences/PrefsIconButton.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmLanguages.h"
#include "preferences/frmPreferences.h"
#include "search/frmEditMetaData.h"
#include "state/Globals.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"
#include "title/frmSubsPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

QString NameOf(const QWidget *control)
{
  return QStringLiteral("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
}

// A notch of the wheel over the middle of the control, delivered as the
// window system's, so that Qt's focus-by-wheel rule applies (sendEvent would
// make it a synthetic one).
void Turn(QWidget *control, int notch)
{
  const QPointF middle = QRectF(control->rect()).center();
  QWheelEvent turn(middle, control->mapToGlobal(middle), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&turn);
  qApp->notify(control, &turn);
}

// A drag of the held button to a point of the control.
void DragTo(QWidget *control, const QPoint &at)
{
  QMouseEvent drag(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control, &drag);
}

// A press, a drag and a release of the left button at those points.
void Click(QWidget *control, const QPoint &press, const QPoint &release)
{
  QTest::mousePress(control, Qt::LeftButton, {}, press);
  DragTo(control, release);
  QTest::mouseRelease(control, Qt::LeftButton, {}, release);
}

// Whether the control's own code takes a mouse release: one given to it
// alone (no parent, no filter), away from it, comes back accepted, where a
// plain widget, frame or label leaves it. Controls made from Qt classes that
// take releases themselves (buttons, fields, lists, popups) are not drawn
// controls and are left out.
// The object's own class, also when it declares no meta-object of its own.
QString OwnClass(const QWidget *control)
{
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> own(abi::__cxa_demangle(typeid(*control).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && own ? QString::fromLatin1(own.get()) : QString();
}

bool TakesReleasesOfItsOwn(QWidget *control)
{
  const QString own = OwnClass(control);
  if (own.isEmpty() || own.startsWith(QLatin1Char('Q')))
    return false;
  const QMetaObject *qtClass = control->metaObject();
  while (qtClass && !QByteArray(qtClass->className()).startsWith('Q'))
    qtClass = qtClass->superClass();
  if (!qtClass)
    return false;
  const QByteArray base(qtClass->className());
  if (base != "QWidget" && base != "QFrame" && base != "QLabel")
    return false;
  // A label whose text takes the pointer (links) has Qt's own release.
  const auto *label = qobject_cast<QLabel *>(control);
  if (label && label->textInteractionFlags() != Qt::NoTextInteraction)
    return false;
  const QPointF away(-50, -50);
  QMouseEvent release(QEvent::MouseButtonRelease, away, control->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  release.setAccepted(true);
  static_cast<QObject *>(control)->event(&release);
  return release.isAccepted();
}

QString FontName(const QFont &font)
{
  for (const auto &[name, named] : {std::pair{QStringLiteral("System"), KxFonts::System()},
                                    std::pair{QStringLiteral("SmallSystem"), KxFonts::SmallSystem()}}) {
    if (font.family() == named.family() && font.pixelSize() == named.pixelSize() && !font.bold() && !font.italic())
      return name;
  }
  return QStringLiteral("%1 %2px").arg(font.family()).arg(font.pixelSize());
}

} // namespace

class tst_ControlRules : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  RecordingMetaEditorHost m_editorHost;

  // Every popup: the shared class, no focus by the wheel, and, where it is on
  // screen with rows to step through, its choice and the focus kept under a
  // notch down and a notch up. Returns the faults; counts the popups turned.
  static QStringList WheelFaults(QWidget *root, int &turned)
  {
    QStringList faults;
    for (QComboBox *popup : root->findChildren<QComboBox *>()) {
      if (!qobject_cast<CaptionedCombo *>(popup)) {
        faults << NameOf(popup) + QStringLiteral(": not the shared popup");
        continue;
      }
      if ((popup->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        faults << NameOf(popup) + QStringLiteral(": takes the focus by the wheel");
      if (!popup->isVisible() || !popup->isEnabled() || popup->count() < 2)
        continue;
      ++turned;
      QWidget *window = popup->window();
      if (window->focusWidget() == popup)
        window->setFocus();
      QWidget *focusBefore = window->focusWidget();
      const int chosen = popup->currentIndex();
      for (int notch : {-120, 120}) {
        Turn(popup, notch);
        if (popup->currentIndex() != chosen)
          faults << NameOf(popup) + QStringLiteral(": the wheel changed the choice");
        if (window->focusWidget() != focusBefore)
          faults << NameOf(popup) + QStringLiteral(": the wheel moved the focus");
      }
    }
    // A slider is set by dragging and by its keys; the wheel goes on to the
    // window (scroll bars, also sliders to Qt, keep theirs).
    for (QSlider *slider : root->findChildren<QSlider *>()) {
      if ((slider->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        faults << NameOf(slider) + QStringLiteral(": takes the focus by the wheel");
      if (!slider->isVisible() || !slider->isEnabled())
        continue;
      ++turned;
      QWidget *window = slider->window();
      if (window->focusWidget() == slider)
        window->setFocus();
      QWidget *focusBefore = window->focusWidget();
      const int value = slider->value();
      for (int notch : {-120, 120, 120}) {
        Turn(slider, notch);
        if (slider->value() != value)
          faults << NameOf(slider) + QStringLiteral(": the wheel moved it from %1 to %2").arg(value).arg(slider->value());
        if (window->focusWidget() != focusBefore)
          faults << NameOf(slider) + QStringLiteral(": the wheel moved the focus");
      }
    }
    return faults;
  }

  // Every drawn button on screen: a press on its far corner (x = width,
  // y = height) is over it, one pixel further is not; a release on the far
  // corner acts once, one pixel further does not. The shared canvas
  // buttons tell their clicks instead of acting; the stop button's action
  // is harmless, the preferences' buttons likewise, and the sign-on text
  // opens the preferences, which are closed again. Every other control
  // that takes releases of its own is a fault.
  static QStringList FarEdgeFaults(QWidget *root, int &pressed)
  {
    QStringList faults;
    for (QWidget *control : root->findChildren<QWidget *>()) {
      if (auto *canvas = qobject_cast<Canvas *>(control)) {
        const bool drawnButton = canvas->fnMouseDown && canvas->fnMouseUp;
        if (drawnButton && !qobject_cast<CanvasButton *>(canvas) && !qobject_cast<PrefsIconButton *>(canvas))
          faults << NameOf(canvas) + QStringLiteral(": a drawn button outside the shared pointer rule");
        continue;
      }
      // The dividers drag; they do not click.
      const bool known = qobject_cast<StatusStopButton *>(control) || qobject_cast<StatusTextCanvas *>(control)
                         || qobject_cast<KxSplitter *>(control);
      if (!known && control->isEnabled() && TakesReleasesOfItsOwn(control))
        faults << QStringLiteral("%1 (%2): a drawn control none of the known drawn buttons")
                    .arg(control->objectName(), OwnClass(control));
    }
    QList<CanvasButton *> clicked;
    CanvasButton::fnClickedInstead = [&clicked](CanvasButton *button) { clicked << button; };
    const auto restore = qScopeGuard([] { CanvasButton::fnClickedInstead = nullptr; });
    for (CanvasButton *button : root->findChildren<CanvasButton *>()) {
      if (!button->isVisible() || !button->fnMouseDown)
        continue;
      ++pressed;
      const QPoint corner(button->width(), button->height());
      const QPoint beyond = corner + QPoint(1, 1);
      QTest::mousePress(button, Qt::LeftButton, {}, corner);
      if (!button->LooksPressed())
        faults << NameOf(button) + QStringLiteral(": a press on the far corner is not over it");
      DragTo(button, QPoint(corner.x() + 1, corner.y()));
      if (button->LooksPressed())
        faults << NameOf(button) + QStringLiteral(": a pixel past the far column is over it");
      DragTo(button, corner);
      if (!button->LooksPressed())
        faults << NameOf(button) + QStringLiteral(": a drag back to the far corner is not over it");
      DragTo(button, beyond);
      QTest::mouseRelease(button, Qt::LeftButton, {}, beyond);
      clicked.clear();
      Click(button, button->rect().center(), corner);
      Click(button, button->rect().center(), QPoint(corner.x() + 1, corner.y()));
      Click(button, button->rect().center(), QPoint(corner.x(), corner.y() + 1));
      if (clicked != QList<CanvasButton *>{button})
        faults << NameOf(button) + QStringLiteral(": %1 actions for a release on the far corner and past it")
                                     .arg(clicked.size());
    }
    for (PrefsIconButton *button : root->findChildren<PrefsIconButton *>()) {
      if (!button->isVisible())
        continue;
      ++pressed;
      QSignalSpy activated(button, &PrefsIconButton::Activated);
      QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
      QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width(), button->height()));
      QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
      QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 1, button->height()));
      if (activated.count() != 1)
        faults << NameOf(button) + QStringLiteral(": %1 actions for a release on the far corner and one past it")
                                     .arg(activated.count());
    }
    for (StatusStopButton *button : root->findChildren<StatusStopButton *>()) {
      ++pressed;
      QSignalSpy released(button, &StatusStopButton::Released);
      QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
      QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width(), button->height()));
      QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
      QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width(), button->height() + 1));
      if (released.count() != 1)
        faults << NameOf(button) + QStringLiteral(": %1 stops for a release on the far corner and one past it")
                                     .arg(released.count());
    }
    for (StatusTextCanvas *text : root->findChildren<StatusTextCanvas *>())
      faults << SignonFaults(text, pressed);
    return faults;
  }

  // The sign-on text, a drawn button at the right of the status text: a
  // release on its bottom row opens the preferences, one row below does not.
  static QStringList SignonFaults(StatusTextCanvas *text, int &pressed)
  {
    text->repaint();
    if (!text->isVisible() || !text->bSignOnStatusShown)
      return {QStringLiteral("%1: no sign-on text to press").arg(NameOf(text))};
    ++pressed;
    const int x = text->width() - text->iLockWidth - text->iSignonStatusClickSize / 2;
    const auto opened = [] { return frmPreferences::hasInstance() && frmPreferences::instance()->isVisible(); };
    QStringList faults;
    for (const int below : {0, 1}) {
      QMouseEvent hover(QEvent::MouseMove, QPointF(x, 12), text->mapToGlobal(QPointF(x, 12)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(text, &hover);
      Click(text, QPoint(x, 12), QPoint(x, text->height() + below));
      if (opened() != (below == 0))
        faults << NameOf(text) + QStringLiteral(": a release %1 row(s) below the last %2 the preferences")
                                   .arg(below)
                                   .arg(opened() ? QStringLiteral("opens") : QStringLiteral("does not open"));
      if (frmPreferences::hasInstance())
        delete frmPreferences::instance();
    }
    return faults;
  }

  // Check box and radio button captions in a font of their own design:
  // the one named for them, else "System" or "SmallSystem"; push button
  // captions in "System" wherever a design lays the window out (the debug
  // log, the About box and the language picker keep the desktop's); the
  // preferences window's controls all in "System" but its small hint.
  static QStringList FontFaults(QWidget *root)
  {
    const auto designed = [](const QWidget *window) {
      return !qobject_cast<const frmDebug *>(window) && !qobject_cast<const frmInfo *>(window)
             && !qobject_cast<const frmLanguages *>(window);
    };
    static const QHash<QString, QString> named{{QStringLiteral("rbShiftUp"), QStringLiteral("SmallSystem")},
                                               {QStringLiteral("rbShiftDown"), QStringLiteral("SmallSystem")},
                                               {QStringLiteral("lblLngTxt03"), QStringLiteral("SmallSystem")}};
    QStringList faults;
    for (QWidget *control : root->findChildren<QWidget *>()) {
      const QString font = FontName(control->font());
      const bool inPreferences = qobject_cast<frmPreferences *>(control->window());
      const auto *button = qobject_cast<QAbstractButton *>(control);
      const bool captioned = (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))
                             && !button->text().isEmpty();
      const bool pushCaption = qobject_cast<QPushButton *>(control) && !button->text().isEmpty();
      QString wanted;
      if (named.contains(control->objectName()))
        wanted = named.value(control->objectName());
      else if ((inPreferences && control->metaObject()->className() != QByteArray("QWidget"))
               || (pushCaption && designed(control->window())))
        wanted = QStringLiteral("System");
      if (!wanted.isEmpty() && font != wanted)
        faults << NameOf(control) + QStringLiteral(": %1, not %2").arg(font, wanted);
      else if (wanted.isEmpty() && captioned && font != QLatin1String("System")
               && font != QLatin1String("SmallSystem"))
        faults << NameOf(control) + QStringLiteral(": caption in %1").arg(font);
    }
    return faults;
  }

  // Opens the part of the program the row names and returns its window.
  QWidget *Reach(const QString &where)
  {
    frmMain *window = f.Window();
    const QHash<QString, PageId> pages{{QStringLiteral("Download"), PageId::Download},
                                       {QStringLiteral("Upload"), PageId::Upload},
                                       {QStringLiteral("Sync"), PageId::Sync},
                                       {QStringLiteral("Add to TV"), PageId::AddToTV},
                                       {QStringLiteral("Search"), PageId::Search}};
    if (pages.contains(where)) {
      window->ShowPage(pages.value(where));
      return window;
    }
    if (where.startsWith(QLatin1String("Preferences"))) {
      frmPreferences *prefs = frmPreferences::instance();
      prefs->ShowWithin(window);
      PrefsToolBar *bar = prefs->frmPreferencesToolBar();
      const QList<QAction *> items{bar->TBGeneral, bar->TBSaveSettings, bar->TBLang, bar->TBWatch, bar->TBVc};
      items.at(where.back().digitValue())->trigger();
      return prefs;
    }
    if (where == QLatin1String("Debug Log")) {
      frmDebug::instance()->ShowWithin(window);
      return frmDebug::instance();
    }
    if (where == QLatin1String("About")) {
      frmInfo::instance()->ShowWithin(window);
      return frmInfo::instance();
    }
    if (where == QLatin1String("language picker")) {
      frmLanguages *picker = frmLanguages::instance(frmPreferences::instance());
      picker->show();
      return picker;
    }
    if (where == QLatin1String("subtitle preview")) {
      frmSubsPreview *preview = frmSubsPreview::instance();
      preview->Show();
      return preview;
    }
    if (where.startsWith(QLatin1String("metadata editor"))) {
      if (!frmEditMetaData::instance()) {
        auto meta = std::make_shared<structMetaData>();
        meta->sImdbID = QStringLiteral("tt0133093");
        meta->sTitle = QStringLiteral("The Matrix");
        meta->sType = where.endsWith(QLatin1String("movie")) ? QStringLiteral("movie") : QStringLiteral("episode");
        meta->sReleased = QStringLiteral("31 Mar 1999");
        Globals::dicGlbMetaData.insert(meta->sImdbID, meta);
        m_editorHost.rowKeys = {{1, MetaEditCopy::Store(meta->sImdbID)}};
        m_editorHost.selected = 1;
        m_editorHost.cancelKey = meta->sImdbID;
        m_editorHost.SetEditWindowIsActive(true);
        MetaEditorLink::Open(&m_editorHost);
      }
      return frmEditMetaData::instance();
    }
    return nullptr;
  }

private slots:
  void initTestCase()
  {
    f.Install();
    // A sign-on text to press in the status bar.
    Globals::sGlbSignonStatus = QStringLiteral("Alice");
    RealPages::Register();
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    // The watch folders' add button asks for no folder here.
    frmPreferences::fnChooseFolder = [](QWidget *) { return QString(); };
    frmMain *window = f.Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
  }

  void cleanupTestCase()
  {
    if (frmEditMetaData::instance())
      frmEditMetaData::instance()->btnCancel_Action();
    f.Close();
  }

  void everyControl_data()
  {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("popupsOnScreen");
    QTest::addColumn<bool>("drawnButtonsOnScreen");
    QTest::newRow("Download") << QStringLiteral("Download") << false << true;
    QTest::newRow("Upload") << QStringLiteral("Upload") << false << true;
    QTest::newRow("Sync") << QStringLiteral("Sync") << false << true;
    QTest::newRow("Add to TV") << QStringLiteral("Add to TV") << false << true;
    QTest::newRow("Search") << QStringLiteral("Search") << false << true;
    QTest::newRow("Preferences General") << QStringLiteral("Preferences 0") << true << false;
    QTest::newRow("Preferences Saving") << QStringLiteral("Preferences 1") << false << false;
    QTest::newRow("Preferences Languages") << QStringLiteral("Preferences 2") << false << true;
    QTest::newRow("Preferences Watch Folders") << QStringLiteral("Preferences 3") << false << true;
    QTest::newRow("Preferences Account") << QStringLiteral("Preferences 4") << false << false;
    QTest::newRow("Debug Log") << QStringLiteral("Debug Log") << false << false;
    QTest::newRow("About") << QStringLiteral("About") << false << false;
    QTest::newRow("language picker") << QStringLiteral("language picker") << false << false;
    QTest::newRow("subtitle preview") << QStringLiteral("subtitle preview") << false << false;
    QTest::newRow("metadata editor, episode") << QStringLiteral("metadata editor episode") << true << false;
    QTest::newRow("metadata editor, movie") << QStringLiteral("metadata editor movie") << true << false;
  }

  void everyControl()
  {
    QFETCH(QString, where);
    QFETCH(bool, popupsOnScreen);
    QFETCH(bool, drawnButtonsOnScreen);
    QWidget *window = Reach(where);
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    if (where.startsWith(QLatin1String("metadata editor"))) {
      const bool movie = where.endsWith(QLatin1String("movie"));
      QTest::mouseClick(window->findChild<QRadioButton *>(movie ? QStringLiteral("rbMovie")
                                                                 : QStringLiteral("rbTVEpisode")),
                        Qt::LeftButton, {}, QPoint(5, 10));
    }
    int turned = 0;
    int pressed = 0;
    const QStringList faults = WheelFaults(window, turned) + FarEdgeFaults(window, pressed) + FontFaults(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    if (popupsOnScreen)
      QVERIFY(turned > 0);
    if (drawnButtonsOnScreen)
      QVERIFY(pressed > 0);
  }
};

QUOR_TEST_MAIN(tst_ControlRules)
#include "tst_ControlRules.moc"
