// What the Upload page's road tests share: the application's tables, the
// recording stand-in service helper with a catalogue of the test's own, a
// local HTTPS server for posters, the web-address opener fake, and the
// page's pictures saved into QUOR_SHOT_DIR when it is set (run under
// xvfb-run with QT_QPA_PLATFORM=xcb to look at them).
//
//   UploadServiceKit kit;                          // a member
//   QVERIFY(kit.Start());                          // initTestCase
//   kit.UseCatalogue({{"titles", QJsonArray{kit.MatrixWithPoster(Qt::red)}}, ...});
//   QVERIFY(kit.SignOn());
//   kit.Shot(page, "upload-waiting");
#pragma once

#include "common/CoverArtTestKit.h"
#include "common/LocalHttpsServer.h"
#include "common/QuorosFixture.h"
#include "mock/UrlOpenerFake.h"
#include "tools/QuorosHarness.h"

#include "i18n/LangCatalogue.h"
#include "platform/DesktopServices.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "title/clsMyGetHttpArt.h"

#include <QDir>
#include <QJsonObject>
#include <QWidget>

#include <memory>

struct UploadServiceKit
{
  std::unique_ptr<QuorosFixture> quoros;
  QuorosHarness::Fixture harness;
  std::unique_ptr<LocalHttpsServer> server;
  UrlOpenerFake *opened = nullptr;

  // The tables, the fakes and the server; false when the server cannot listen.
  bool Start()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    LocalHttpsServer::TrustTestCertificate();
    auto opener = std::make_unique<UrlOpenerFake>();
    opened = opener.get();
    Platform::setUrlOpener(std::move(opener));
    server = std::make_unique<LocalHttpsServer>();
    if (!server->listen())
      return false;
    quoros = std::make_unique<QuorosFixture>();
    clsMyGetHttpArt::Install();
    return true;
  }

  // The title "The Matrix" with its poster of that colour on the server.
  QJsonObject MatrixWithPoster(const QColor &colour)
  {
    server->route("/matrix.png", CoverArtTestKit::imageAnswer(CoverArtTestKit::paintedPoster(colour)));
    return {{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"},
            {"plot", "A hacker learns the truth."}, {"poster", server->httpsUrl("/matrix.png").toString()}};
  }

  // Signed on as the catalogue's account "alice"; false when it fails.
  static QJsonValue Account() { return QuorosHarness::account("alice", "open sesame"); }
  static bool SignOn()
  {
    Globals::sGlbVcUsername = QStringLiteral("alice");
    Globals::sGlbVcPassword = QuorosHarness::md5Upper("open sesame");
    return QuorosFixture::SignOn();
  }

  // The stand-in answers from this catalogue and keeps its uploads beside it.
  void UseCatalogue(const QJsonObject &catalogue)
  {
    harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
  }

  static void Shot(QWidget &page, const QString &name)
  {
    const QString dir = qEnvironmentVariable("QUOR_SHOT_DIR");
    if (!dir.isEmpty())
      page.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
};
