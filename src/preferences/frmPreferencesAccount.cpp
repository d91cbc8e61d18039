// The preferences window's service-account page: user name and password, the
// service's logo linking to its site and the link to a new account. The
// typed credentials take effect when the window closes: only the digest of
// the password is kept, in the keyring (VcAccount), never in the preferences.
#include "preferences/frmPreferences.h"

#include "controls/Canvas.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/PressKeys.h"
#include "controls/TypingLimit.h"
#include "helpers/VcAccount.h"
#include "i18n/Loc.h"
#include "preferences/CredentialRules.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PrefsLayout.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/Globals.h"
#include "state/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

QLineEdit *Field(QWidget *page, const char *name, const QString &accessible, const QRect &onPage)
{
  auto *field = new QLineEdit(page);
  field->setObjectName(QString::fromLatin1(name));
  field->setAccessibleName(accessible);
  field->setPlaceholderText(Loc::kPrefsVcOptional());
  // No limit of its own, but a pasted name or password comes onto the one
  // line: a copied password's line end is not part of it.
  TypingLimit::Apply(field, field->maxLength());
  PrefsLayout::Place(field, onPage);
  return field;
}

// The logo and the link take no focus: from anywhere on the page, these
// keys do what their clicks do.
constexpr QKeyCombination kServiceSiteKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_W};
constexpr QKeyCombination kNewAccountKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N};

QUrl NewAccountAddress()
{
  QUrl site = WebHosts::ServiceSiteUrl();
  site.setPath(QStringLiteral("/newuser"));
  return site;
}

} // namespace

void frmPreferences::CreateAccountPage(QWidget *page)
{
  o_txtVcUsername = Field(page, "txtVcUsername", Loc::kPrefsVcUsername(), {195, 86, 170, 22});
  o_txtVcPassword = Field(page, "txtVcPassword", Loc::kPrefsVcPassword(), {195, 117, 170, 22});
  o_txtVcPassword->setEchoMode(QLineEdit::Password);
  o_lblVcTxt02 = PrefsLayout::Label(page, "lblVcTxt02", Loc::kPrefsVcUsername() + QLatin1Char(':'), {16, 86, 153, 20});
  o_lblVcTxt03 = PrefsLayout::Label(page, "lblVcTxt03", Loc::kPrefsVcPassword() + QLatin1Char(':'), {16, 117, 153, 20});
  o_lblVcTxt02->setBuddy(o_txtVcUsername);
  o_lblVcTxt03->setBuddy(o_txtVcPassword);

  const QImage logo = Pictures::p09_128();
  o_cvsVcLogo = new Canvas(page);
  o_cvsVcLogo->setObjectName(QStringLiteral("cvsVcLogo"));
  o_cvsVcLogo->setAccessibleName(QStringLiteral("Vellumcatalog"));
  // Drawn at half its own size, as a picture for a double-density screen.
  const QSize shown = logo.deviceIndependentSize().toSize() / 2;
  PrefsLayout::Place(o_cvsVcLogo, {377, 81, shown.width(), shown.height()});
  o_cvsVcLogo->fnPaint = [logo, shown](QPainter &p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), shown), logo);
  };
  o_cvsVcLogo->fnMouseEnter = [this] { o_cvsVcLogo->setCursor(Qt::PointingHandCursor); };
  o_cvsVcLogo->fnMouseExit = [this] {
    o_cvsVcLogo->setCursor(Qt::ArrowCursor);
    KxMouseTip::Hide();
  };
  o_cvsVcLogo->fnMouseMove = [](const QPoint &) { KxMouseTip::Show(QStringLiteral("Vellumcatalog"), 0); };
  o_cvsVcLogo->fnMouseDown = [this](const QPoint &) {
    close();
    DesktopOpen::OpenWebAddress(WebHosts::ServiceSiteUrl());
    return false;
  };
  PressKeys::Take(o_cvsVcLogo, kServiceSiteKeys, page,
                  [this] { o_cvsVcLogo->fnMouseDown(o_cvsVcLogo->rect().center()); });

  o_lblVcTxt01 = PrefsLayout::Label(page, "lblVcTxt01", Loc::kPrefsVcLoginCredentials() + QLatin1Char(':'),
                                    {16, 54, 548, 20});
  o_btnVcOk = MakeOkButton(page, "btnVcOk", 200);
  o_lblVcTxt04 = PrefsLayout::Label(page, "lblVcTxt04", Loc::kPrefsVcFillInYourUsername() + QLatin1Char(':'),
                                    {26, 8, 524, 46});
  o_lblVcTxt04->setWordWrap(true);
  o_lblVcTxt04->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  o_lblVcCreateUser = new KxLabel(page);
  o_lblVcCreateUser->setObjectName(QStringLiteral("lblVcCreateUser"));
  PrefsLayout::Place(o_lblVcCreateUser, {16, 154, 548, 20});
  o_lblVcCreateUser->setKxTextCenterH(true);
  o_lblVcCreateUser->setKxMouseDownOnText(true);
  o_lblVcCreateUser->kxMouseCursorOnText = true;
  o_lblVcCreateUser->kxMouseCursor = QCursor(Qt::PointingHandCursor);
  o_lblVcCreateUser->setKxTextColor(Globals::cGlbColorBlueDark);
  o_lblVcCreateUser->setKxText(Loc::kPrefsVcCreateNewAccount() + QLatin1Char('.'));
  o_lblVcCreateUser->setAccessibleName(o_lblVcCreateUser->kxText());
  const auto openNewAccount = [] { DesktopOpen::OpenWebAddress(NewAccountAddress()); };
  connect(o_lblVcCreateUser, &KxLabel::MouseDown, this, openNewAccount);
  // A link, as it shows: its press does what the click on its text does.
  DrawnControlAccessible::Expose(o_lblVcCreateUser, {openNewAccount, {}, QAccessible::Link, {}});
  PressKeys::Take(o_lblVcCreateUser, kNewAccountKeys, page, openNewAccount);

  // The stored name shows; the password never does, a stored one is only hinted.
  o_txtVcUsername->setText(Globals::sGlbVcUsername);
  if (!Globals::sGlbVcPassword.isEmpty())
    o_txtVcPassword->setPlaceholderText(Loc::kGenHidden());
  connect(o_txtVcUsername, &QLineEdit::textChanged, this, [this] { o_txtVcPassword->setPlaceholderText(QString()); });
}

// Takes over changed credentials: the keyring keeps the digest, and a
// change signs on again at once with what is now stored.
void frmPreferences::ApplyCredentials()
{
  const CredentialOutcome out = CredentialRules::Apply(o_txtVcUsername->text(), o_txtVcPassword->text(),
                                                       Globals::sGlbVcUsername, Globals::sGlbVcPassword);
  o_txtVcPassword->clear();
  if (out.username != Globals::sGlbVcUsername || out.passwordDigest != Globals::sGlbVcPassword) {
    Globals::sGlbVcUsername = out.username;
    Globals::sGlbVcPassword = out.passwordDigest;
    VcAccount::Save(out.username, out.passwordDigest);
  }
  if (!out.changed)
    return;
  Globals::bGlbVcConnected = false;
  if (PreferencesHost *host = Host()) {
    host->RepaintWindow();
    host->ShellLaunchLogin(true);
  }
}
