// The automatic version check. Once a day at most, it fetches the makers'
// version document (Globals::sGlbVersionCheckJsonFile, a setting) and, when
// that offers a newer version, asks whether to open the download page
// (Globals::sGlbVersionCheckUrl: the fixed address, never one from the
// document). The document is a JSON object:
//
//   {"version": "3.4.0", "build": 702, "notes": "What is new"}
//
// "version" (dotted numbers) is required; "build" (a whole number) and
// "notes" (plain text) are optional; other keys are ignored. The fetch is
// bounded: 64 KiB, 15 s. Only an HTTP 200 answer counts as an answer.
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
  // The notes shown of an offer, in characters.
  static constexpr int kMaxNotesChars = 500;
  // The limits of the document's fetch (tests shorten the time).
  static constexpr WebFetch::Limits kLimits{64 * 1024, 15000, 15000};
  static inline WebFetch::Limits oLimits = kLimits;

  struct Offer
  {
    QString sVersion;
    std::optional<qint64> iBuild;  // none when missing or not a whole number
    QString sNotes;
  };

  // Sends the request when update checks are on and nextCheck (the main
  // window's dNextVersionCheck) is not later than now; otherwise does nothing.
  // Returns at once: an HTTP 200 answer, handled when it arrives, moves
  // nextCheck on and asks its question in front of the window (while the
  // window lives); anything else leaves the check due.
  static void Check(QWidget *window, double &nextCheck);

  // The current time on the scale of dNextVersionCheck: seconds since 1970.
  static double NowSeconds();

  // The offer of a version document; none when the text is no such document.
  static std::optional<Offer> ParseDocument(const QByteArray &document);
  // True when the offer is later than the running version and build: by its
  // build when it has one, else by its version, part by part.
  static bool IsNewer(const Offer &offer, const QString &currentVersion, qint64 currentBuild);

  // The question about an offer, not yet shown: "Show Me..." opens the
  // download page, "No, not now." closes it.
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
