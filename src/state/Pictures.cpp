#include "state/Pictures.h"

#include "state/DeferredIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>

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

// The largest number of pixels a point among the screens: 1 without them.
qreal screenRatio()
{
  return qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
}

QImage cachedPicture(QImage &cache, const char *name)
{
  if (cache.isNull())
    cache = ReadForScreen(QString::fromLatin1(name), screenRatio());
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

QImage ReadForScreen(const QString &name, qreal ratio)
{
  ensureResources();
  QImageReader reader(ResourcePath(name));
  const QSize nominal = reader.size();
  if (ratio != 1 && nominal.isValid())
    reader.setScaledSize((QSizeF(nominal) * ratio).toSize());
  QImage picture = reader.read();
  if (!picture.isNull())
    picture.setDevicePixelRatio(ratio);
  return picture;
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

// Larger than it is ever drawn: read at its own size on every screen.
QImage pCoverArtPlaceHolder()
{
  static QImage pic;
  if (pic.isNull())
    pic = ReadUncached(QStringLiteral("pCoverArtPlaceHolder.png"));
  return pic;
}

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
