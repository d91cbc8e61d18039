#include "i18n/LocTranslators.h"

#include "i18n/AppLanguage.h"
#include "i18n/LangCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include <memory>
#include <mutex>

namespace {

struct Slot
{
  std::once_flag loaded;
  std::unique_ptr<QTranslator> translator; // null: no translation file
};

std::unique_ptr<QTranslator> Load(const QString &code)
{
  auto translator = std::make_unique<QTranslator>();
  for (const QString &folder : LocTranslators::SearchFolders()) {
    const QString path = QDir(folder).filePath(LocTranslators::FileName(code));
    // Loading the exact file keeps QTranslator from falling back to a
    // shorter name that would belong to no language.
    if (QFileInfo::exists(path) && translator->load(path)) {
      if (QCoreApplication *app = QCoreApplication::instance())
        translator->moveToThread(app->thread());
      return translator;
    }
  }
  return nullptr;
}

// The translator of an interface language, loaded on first use; null for a
// code that is no interface language or has no translation file.
const QTranslator *TranslatorFor(const QString &code)
{
  const QStringList &codes = LangCatalogue::InterfaceCodes();
  static const std::unique_ptr<Slot[]> perLanguage(new Slot[codes.size()]);
  const qsizetype index = codes.indexOf(code);
  if (index < 0)
    return nullptr;
  Slot &slot = perLanguage[index];
  std::call_once(slot.loaded, [&] { slot.translator = Load(code); });
  return slot.translator.get();
}

} // namespace

namespace LocTranslators {

QString Translate(const char *context, const char *source, const char *key, const QString &lang)
{
  const QString code = lang.isEmpty() ? AppLanguage::Current() : lang;
  if (const QTranslator *translator = TranslatorFor(code)) {
    QString text = translator->translate(context, source, key);
    if (!text.isEmpty())
      return text;
  }
  return QString::fromUtf8(source);
}

QString FileName(const QString &code)
{
  return QStringLiteral("quorlight_%1.qm").arg(code);
}

QStringList SearchFolders()
{
  QStringList folders;
  const QString fromEnv = qEnvironmentVariable("QUORLIGHT_TRANSLATIONS");
  if (!fromEnv.isEmpty())
    folders << fromEnv;
  folders << QStringLiteral(":/i18n");
  if (QCoreApplication::instance())
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
  return folders;
}

} // namespace LocTranslators
