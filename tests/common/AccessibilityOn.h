// The toolkit hands its accessibility events on only while assistive
// technology listens; a test has no screen reader, so it switches the
// platform's listening on, as the toolkit's own tests do, through the two
// calls of the platform layer that do it (their declarations are the
// platform layer's own, which the public headers do not carry).
//
//   AccessibilityOn::Switch();          // initTestCase, before any window
//   QAccessible::installUpdateHandler(record);
#pragma once

#include <QAccessible>
#include <QTest>

class QPlatformAccessibility
{
public:
  void setActive(bool active);
};

class QPlatformIntegration
{
public:
  QPlatformAccessibility *accessibility() const;
};

class QGuiApplicationPrivate
{
public:
  static QPlatformIntegration *platform_integration;
};

namespace AccessibilityOn {

inline void Switch()
{
  if (QPlatformIntegration *platform = QGuiApplicationPrivate::platform_integration)
    if (QPlatformAccessibility *listening = platform->accessibility())
      listening->setActive(true);
  QVERIFY2(QAccessible::isActive(), "assistive technology could not be switched on");
}

} // namespace AccessibilityOn
