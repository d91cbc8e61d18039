#include "state/Pictures.h"

#include "state/DeferredIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

// The resources live in a static library: registering them here makes sure the
// linker keeps them wherever the pictures are used.
static void initPictureResources()
{
  Q_INIT_RESOURCE(quorlight_app);
}

namespace Pictures {
namespace {

void ensureResources()
{
  static const bool done = (initPictureResources(), true);
  Q_UNUSED(done);
}

QImage cachedPicture(QImage &cache, const char *name)
{
  if (cache.isNull())
    cache = ReadUncached(QString::fromLatin1(name));
  return cache;
}

struct CachedText
{
  bool loaded = false;
  QByteArray text;
};

// The mark is set before the read: a failed read stays empty for the run.
QByteArray cachedText(CachedText &cache, const char *name)
{
  if (cache.loaded)
    return cache.text;
  cache.loaded = true;
  ensureResources();
  QFile file(ResourcePath(QString::fromLatin1(name)));
  if (file.open(QIODevice::ReadOnly))
    cache.text = file.readAll();
  return cache.text;
}

} // namespace

QImage ReadUncached(const QString &name)
{
  ensureResources();
  return QImage(ResourcePath(name));
}

QSize Size(const QString &name)
{
  ensureResources();
  return QImageReader(ResourcePath(name)).size();
}

QString ResourcePath(const QString &name)
{
  return QStringLiteral(":/pictures/") + QFileInfo(name).baseName() + QStringLiteral(".svg");
}

#define QUOR_PICTURE(accessor, resource)  \
  QImage accessor()                       \
  {                                       \
    static QImage pic;                    \
    return cachedPicture(pic, resource);  \
  }

QUOR_PICTURE(pCaution, "pCaution")
QUOR_PICTURE(pEdit, "pEdit.png")
QUOR_PICTURE(pEye, "pEye.png")
QUOR_PICTURE(pFlip, "pFlip.png")
QUOR_PICTURE(pHashSearch, "pHashSearch")
QUOR_PICTURE(pManualSearch, "pManualSearch")
QUOR_PICTURE(pReload, "pReload")
QUOR_PICTURE(p05_64, "p05_64.png")
QUOR_PICTURE(p05_h_64, "p05_h_64.png")
QUOR_PICTURE(p06_h_64, "p06_h_64.png")
QUOR_PICTURE(p07_h_64, "p07_h_64.png")
QUOR_PICTURE(p08_h_64, "p08_h_64.png")
QUOR_PICTURE(p09_h_64, "p09_h_64.png")
QUOR_PICTURE(p10_h_64, "p10_h_64.png")
QUOR_PICTURE(p09_128, "p09_128.png")
QUOR_PICTURE(pCoverArtPlaceHolder, "pCoverArtPlaceHolder.png")

#define QUOR_VECTOR(accessor, resource)   \
  QByteArray accessor()                   \
  {                                       \
    static CachedText cache;              \
    return cachedText(cache, resource);   \
  }

QUOR_VECTOR(pDownload, "pDownload.pdf")
QUOR_VECTOR(pUpload, "pUpload.pdf")
QUOR_VECTOR(pSync, "pSync.pdf")
QUOR_VECTOR(pTV, "pTV.pdf")
QUOR_VECTOR(pQuit, "pQuit.pdf")
QUOR_VECTOR(pPreferences, "pPreferences.pdf")

QIcon AppIcon()
{
  // Read when first drawn or measured: the first frame does not show it, and
  // reading it loads the vector picture's icon plugin.
  return DeferredIcon::Make([] {
    ensureResources();
    return QIcon(ResourcePath(QStringLiteral("AppIcon")));
  });
}

} // namespace Pictures
