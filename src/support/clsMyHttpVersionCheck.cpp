/*
 * Runs the automatic version check. Check sends one bounded fetch of the version document, and the
 * check object it makes is held only by that fetch's callback. On an HTTP 200 answer,
 * Event_PageReceived does four things in order: it moves the caller's next-check time a day on,
 * reads the document with ParseDocument, compares it with the running version through IsNewer, and
 * opens UpdateDialog's question as a window-modal box. A file-wide counter, raised by the
 * constructor and lowered by the destructor, gives PendingCount.
 */
#include "support/clsMyHttpVersionCheck.h"

#include "state/AppInfo.h"
#include "state/Globals.h"
#include "services/DesktopOpen.h"
#include "services/WebFetch.h"
#include "i18n/Loc.h"
#include "preferences/frmPreferences.h"
#include "util/MethodsTools.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QPushButton>
#include <QUrl>
#include <QVersionNumber>

#include <memory>

namespace {
// The number of check objects alive. Each constructor raises it and each destructor lowers it.
int g_pending = 0;
} // namespace

double clsMyHttpVersionCheck::NowSeconds()
{
  // Milliseconds divided by 1000, so fractions of a second are kept: 1500 ms gives 1.5.
  return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void clsMyHttpVersionCheck::Check(QWidget *window, double &nextCheck)
{
  // A nextCheck of 0 is always due. One set a day ahead by an earlier answer returns here without
  // a request.
  if (!Globals::bGlbCheckForUpdates || nextCheck > NowSeconds())
    return;
  QNetworkRequest request{QUrl(Globals::sGlbVersionCheckJsonFile)};
  request.setHeader(QNetworkRequest::UserAgentHeader, Globals::sGlbUserAgent);
  // The check lives as long as its fetch. Without an HTTP answer (no
  // connection, a time-out, past the deadline or the size limit) there is
  // no answer at all, and the check stays due.
  std::shared_ptr<clsMyHttpVersionCheck> check(new clsMyHttpVersionCheck(window, nextCheck));
  // The lambda holds a copy of the shared pointer, which keeps the check and its counter entry
  // alive until the callback is released.
  WebFetch::Get(request, oLimits, [check](const QUrl &, int status, const QByteArray &body) {
    check->Event_PageReceived(status, body);
  });
}

int clsMyHttpVersionCheck::PendingCount()
{
  return g_pending;
}

clsMyHttpVersionCheck::clsMyHttpVersionCheck(QWidget *window, double &nextCheck)
  : oWindow(window), pNextCheck(&nextCheck)
{
  ++g_pending;
}

clsMyHttpVersionCheck::~clsMyHttpVersionCheck()
{
  --g_pending;
}

void clsMyHttpVersionCheck::Event_PageReceived(int status, const QByteArray &body)
{
  // Once the window is gone, the QPointer reads null and pNextCheck may point into the destroyed
  // window, so nothing is written or shown.
  if (Globals::bGlbIsClosing || !oWindow)
    return;
  // Any other status leaves nextCheck as it was, so the next Check call fetches again. After a
  // 200, the day's wait starts even if the document cannot be read or offers nothing newer.
  if (status != 200)
    return;
  *pNextCheck = NowSeconds() + kCheckIntervalSeconds;
  const std::optional<Offer> offer = ParseDocument(body);
  if (!offer || !IsNewer(*offer, AppInfo::VersionText(AppInfo::Version), AppInfo::Version.NonReleaseVersion))
    return;
  if (frmPreferences::hasInstance())
    frmPreferences::instance()->close();
  QMessageBox *dialog = UpdateDialog(*offer, oWindow);
  // Nothing else keeps the box, so it deletes itself when closed. open() returns at once, unlike
  // exec().
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

namespace {

// Dotted numbers, nothing else ("3", "3.4", "3.4.1").
QVersionNumber versionOf(const QJsonValue &value)
{
  if (!value.isString())
    return {};
  const QString text = value.toString().trimmed();
  qsizetype end = 0;
  const QVersionNumber version = QVersionNumber::fromString(text, &end);
  // fromString stops at the first character it cannot read, and end must reach the text's end. So
  // "3.4.0" passes, while "3.4beta" (end 3 of 7) and "v3" (end 0) give a null version.
  return end == text.size() ? version : QVersionNumber();
}

std::optional<qint64> buildOf(const QJsonValue &value)
{
  if (!value.isDouble())
    return std::nullopt;
  const double number = value.toDouble();
  // Only whole numbers from 0 to 1e15 pass: 702 does, but 702.5 and -1 do not. The upper bound
  // keeps the cast to qint64 in range before the equality test uses it.
  if (number < 0 || number > 1e15 || number != qint64(number))
    return std::nullopt;
  return qint64(number);
}

} // namespace

std::optional<clsMyHttpVersionCheck::Offer> clsMyHttpVersionCheck::ParseDocument(const QByteArray &document)
{
  const QJsonDocument json = QJsonDocument::fromJson(document);
  if (!json.isObject())
    return std::nullopt;
  const QJsonObject root = json.object();
  // A non-string notes value gives empty notes. version.toString() stores the trimmed, parsed
  // form, so " 3.4.0 " becomes "3.4.0".
  const QVersionNumber version = versionOf(root.value(QLatin1String("version")));
  if (version.isNull())
    return std::nullopt;
  return Offer{version.toString(), buildOf(root.value(QLatin1String("build"))),
               root.value(QLatin1String("notes")).toString().left(kMaxNotesChars)};
}

bool clsMyHttpVersionCheck::IsNewer(const Offer &offer, const QString &currentVersion, qint64 currentBuild)
{
  // When the offer has a build, that alone decides: build 702 against running build 701 is newer,
  // whatever the version texts say. Without a build, versions compare part by part, so 3.10 comes
  // after 3.9.
  if (offer.iBuild)
    return *offer.iBuild > currentBuild;
  return QVersionNumber::compare(QVersionNumber::fromString(offer.sVersion),
                                 QVersionNumber::fromString(currentVersion))
         > 0;
}

QMessageBox *clsMyHttpVersionCheck::UpdateDialog(const Offer &offer, QWidget *parent)
{
  auto *box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("dlgNewVersion"));
  box->setIcon(QMessageBox::Information);
  box->setWindowModality(Qt::WindowModal);
  box->setTextFormat(Qt::PlainText);
  box->setText(Loc::kGenNewVersionAvailable() + QLatin1Char('.') + QLatin1Char('\n') + Loc::kGenNewVersionGoGet());
  // Each placeholder is filled once. The notes, when present, follow after a blank line.
  QString explanation = MethodsTools::ReplaceFirst(Loc::kGenVersionInfo(), u"{current_version}",
                                                   AppInfo::VersionText(AppInfo::Version));
  explanation = MethodsTools::ReplaceFirst(explanation, u"{new_version}", offer.sVersion);
  if (!offer.sNotes.isEmpty())
    explanation += QStringLiteral("\n\n") + offer.sNotes;
  box->setInformativeText(explanation);
  // The notes come from outside: shown as text, never as markup or links.
  if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
    label->setTextFormat(Qt::PlainText);
  // Enter picks "Show Me..." and Escape picks "No, not now.". Both buttons have a role, so either
  // click also closes the box.
  QPushButton *showMe = box->addButton(Loc::kGenShowMe() + QStringLiteral("..."), QMessageBox::AcceptRole);
  QPushButton *notNow = box->addButton(Loc::kGenNoNotNow(), QMessageBox::RejectRole);
  box->setDefaultButton(showMe);
  box->setEscapeButton(notNow);
  // Opens the fixed address from Globals and never one taken from the document.
  QObject::connect(showMe, &QPushButton::clicked, box,
                   [] { DesktopOpen::OpenWebAddress(QUrl(Globals::sGlbVersionCheckUrl)); });
  return box;
}
