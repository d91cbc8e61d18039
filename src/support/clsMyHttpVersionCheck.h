// The automatic version check. Once a day at most, it fetches the makers'
// version document (Globals::sGlbVersionCheckJsonFile) and, when that offers
// a newer version, asks whether to open the download page
// (Globals::sGlbVersionCheckUrl). The document is a JSON object:
//
//   {"version": "3.4.0", "build": 702}
//
// "version" is the offered version (major.minor[.bug]); "build", optional,
// tells two builds of one version apart. The document is fetched within the
// limits of a JSON answer: size, transfer time-out and deadline.
#pragma once

#include "services/WebFetch.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QMessageBox;

class clsMyHttpVersionCheck
{
public:
  // Seconds between two checks.
  static constexpr double kCheckIntervalSeconds = 86400;
  // The limits of the document's fetch (tests shorten them).
  static inline WebFetch::Limits oLimits = WebFetch::kJsonLimits;

  struct Offer
  {
    QString sVersion;
    qint64 iBuild = 0;
  };

  // Sends the request when update checks are on and nextCheck (the main
  // window's dNextVersionCheck) is not later than now; otherwise does nothing.
  // Returns at once: the answer, handled when it arrives, moves nextCheck on
  // and asks its question in front of the window (while the window lives).
  static void Check(QWidget *window, double &nextCheck);

  // The current time on the scale of dNextVersionCheck: seconds since 1970.
  static double NowSeconds();

  // The offer of a version document; none when the text is no such document.
  static std::optional<Offer> ParseDocument(const QByteArray &document);
  // True when the offer is later than the running version and build.
  static bool IsNewer(const Offer &offer, const QString &currentVersion, qint64 currentBuild);

  // The question about an offer, not yet shown: Yes opens the download page.
  static QMessageBox *UpdateDialog(const Offer &offer, QWidget *parent);

  // Checks sent whose fetch has not ended yet.
  static int PendingCount();

  ~clsMyHttpVersionCheck();

private:
  clsMyHttpVersionCheck(QWidget *window, double &nextCheck);
  // The HTTP answer: moves the next check on, and asks when it offers a
  // newer version.
  void Event_PageReceived(int status, const QByteArray &body);

  QPointer<QWidget> oWindow;
  double *pNextCheck = nullptr;  // valid while oWindow lives
};
