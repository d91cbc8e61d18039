#include "support/clsMyHttpVersionCheck.h"

#include "state/AppInfo.h"
#include "state/Globals.h"
#include "services/DesktopOpen.h"
#include "services/WebFetch.h"
#include "i18n/Loc.h"
#include "preferences/frmPreferences.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QPushButton>
#include <QUrl>
#include <QVersionNumber>

#include <memory>

namespace {
int g_pending = 0;
} // namespace

double clsMyHttpVersionCheck::NowSeconds()
{
  return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void clsMyHttpVersionCheck::Check(QWidget *window, double &nextCheck)
{
  if (!Globals::bGlbCheckForUpdates || nextCheck > NowSeconds())
    return;
  QNetworkRequest request{QUrl(Globals::sGlbVersionCheckJsonFile)};
  request.setHeader(QNetworkRequest::UserAgentHeader, Globals::sGlbUserAgent);
  // The check lives as long as its fetch. Without an HTTP answer (no
  // connection, a time-out, past the deadline or the size limit) there is
  // no answer at all, and the check stays due.
  std::shared_ptr<clsMyHttpVersionCheck> check(new clsMyHttpVersionCheck(window, nextCheck));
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
  if (Globals::bGlbIsClosing || !oWindow)
    return;
  *pNextCheck = NowSeconds() + kCheckIntervalSeconds;
  if (status < 200 || status >= 300)
    return;
  const std::optional<Offer> offer = ParseDocument(body);
  if (!offer || !IsNewer(*offer, AppInfo::VersionText(AppInfo::Version), AppInfo::Version.NonReleaseVersion))
    return;
  if (frmPreferences::hasInstance())
    frmPreferences::instance()->close();
  QMessageBox *dialog = UpdateDialog(*offer, oWindow);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

std::optional<clsMyHttpVersionCheck::Offer> clsMyHttpVersionCheck::ParseDocument(const QByteArray &document)
{
  const QJsonObject root = QJsonDocument::fromJson(document).object();
  const QJsonValue version = root.value(QLatin1String("version"));
  if (!version.isString() || QVersionNumber::fromString(version.toString()).isNull())
    return std::nullopt;
  return Offer{version.toString().trimmed(), root.value(QLatin1String("build")).toInteger(0)};
}

bool clsMyHttpVersionCheck::IsNewer(const Offer &offer, const QString &currentVersion, qint64 currentBuild)
{
  const int order = QVersionNumber::compare(QVersionNumber::fromString(offer.sVersion),
                                            QVersionNumber::fromString(currentVersion));
  return order > 0 || (order == 0 && offer.iBuild > currentBuild);
}

QMessageBox *clsMyHttpVersionCheck::UpdateDialog(const Offer &offer, QWidget *parent)
{
  auto *box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("dlgNewVersion"));
  box->setIcon(QMessageBox::Information);
  box->setWindowModality(Qt::WindowModal);
  box->setText(Loc::kGenNewVersionAvailable());
  box->setInformativeText(Loc::kGenVersionInfo()
                            .replace(QLatin1String("{current_version}"), AppInfo::VersionText(AppInfo::Version))
                            .replace(QLatin1String("{new_version}"), offer.sVersion)
                          + QLatin1Char('\n') + Loc::kGenNewVersionGoGet());
  QPushButton *yes = box->addButton(Loc::kGenYes(), QMessageBox::AcceptRole);
  QPushButton *notNow = box->addButton(Loc::kGenNoNotNow(), QMessageBox::RejectRole);
  box->setDefaultButton(yes);
  box->setEscapeButton(notNow);
  QObject::connect(yes, &QPushButton::clicked, box,
                   [] { DesktopOpen::OpenWebAddress(QUrl(Globals::sGlbVersionCheckUrl)); });
  return box;
}
