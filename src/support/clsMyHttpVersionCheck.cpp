#include "support/clsMyHttpVersionCheck.h"

#include "state/AppInfo.h"
#include "state/Globals.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "i18n/Loc.h"
#include "preferences/frmPreferences.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QUrl>
#include <QVersionNumber>

namespace {

constexpr int kTransferTimeoutMs = 30000;

QNetworkAccessManager &network()
{
  static QNetworkAccessManager *manager = new QNetworkAccessManager(qApp);
  return *manager;
}

} // namespace

double clsMyHttpVersionCheck::NowSeconds()
{
  return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void clsMyHttpVersionCheck::Check(QWidget *window, double &nextCheck)
{
  if (!Globals::bGlbCheckForUpdates || nextCheck > NowSeconds())
    return;
  const QUrl address(Globals::sGlbVersionCheckJsonFile);
  if (!WebHosts::IsWebAddress(address))
    return;
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, Globals::sGlbUserAgent);
  request.setTransferTimeout(kTransferTimeoutMs);
  new clsMyHttpVersionCheck(network().get(request), window, nextCheck);
}

clsMyHttpVersionCheck::clsMyHttpVersionCheck(QNetworkReply *reply, QWidget *window, double &nextCheck)
  : QObject(reply), oWindow(window), pNextCheck(&nextCheck)
{
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    Event_PageReceived(reply);
  });
}

void clsMyHttpVersionCheck::Event_PageReceived(QNetworkReply *reply)
{
  // Without an HTTP answer (no connection, time-out) the check stays due.
  if (Globals::bGlbIsClosing || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
    return;
  if (!oWindow)
    return;
  *pNextCheck = NowSeconds() + kCheckIntervalSeconds;
  if (reply->error() != QNetworkReply::NoError)
    return;
  const std::optional<Offer> offer = ParseDocument(reply->readAll());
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
