// The automatic version check. Once a day at most, it fetches the makers'
// version document (Globals::sGlbVersionCheckJsonFile) and, when that offers
// a newer version, asks whether to open the download page
// (Globals::sGlbVersionCheckUrl). The document is a JSON object:
//
//   {"version": "3.4.0", "build": 702}
//
// "version" is the offered version (major.minor[.bug]); "build", optional,
// tells two builds of one version apart.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QMessageBox;
class QNetworkReply;
class QWidget;

class clsMyHttpVersionCheck : public QObject
{
  Q_OBJECT
public:
  // Seconds between two checks.
  static constexpr double kCheckIntervalSeconds = 86400;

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

private:
  clsMyHttpVersionCheck(QNetworkReply *reply, QWidget *window, double &nextCheck);
  void Event_PageReceived(QNetworkReply *reply);

  QPointer<QWidget> oWindow;
  double *pNextCheck = nullptr;  // valid while oWindow lives
};
