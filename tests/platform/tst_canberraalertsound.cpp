// Alert sounds through libcanberra, which is loaded at the first sound: the
// library is found and offers every function the sounds use.
#include "common/TestMain.h"

#include "platform/CanberraAlertSound.h"

class TestCanberraAlertSound : public QObject
{
  Q_OBJECT

private slots:
  void libraryLoadsOnDemand() { QVERIFY(CanberraAlertSound::libraryAvailable()); }
};

QUOR_TEST_MAIN(TestCanberraAlertSound)
#include "tst_canberraalertsound.moc"
