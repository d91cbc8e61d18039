#include "state/DeferredIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <memory>

namespace DeferredIcon {
namespace {

// The made icon, shared by an engine and its clones.
struct Source
{
  std::function<QIcon()> make;
  QIcon icon;
  bool made = false;

  const QIcon &Get()
  {
    if (!made) {
      made = true;
      icon = make();
      make = nullptr;
    }
    return icon;
  }
};

// Answers every question with the made icon's answer at the engine's level,
// where sizes are in device pixels: the icon is asked at a ratio of 1.
class Engine final : public QIconEngine
{
public:
  explicit Engine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
  {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
  {
    // QIcon::actualSize works in the application's device pixel ratio.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (ratio <= 1.0)
      return Icon().actualSize(size, mode, state);
    return Icon().actualSize(size / ratio, mode, state) * ratio;
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().pixmap(size, 1.0, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().availableSizes(mode, state);
  }

  bool isNull() override { return Icon().isNull(); }
  QString iconName() override { return Icon().name(); }
  QString key() const override { return QStringLiteral("DeferredIcon"); }
  QIconEngine *clone() const override { return new Engine(m_source); }

private:
  const QIcon &Icon() { return m_source->Get(); }

  std::shared_ptr<Source> m_source;
};

} // namespace

QIcon Make(std::function<QIcon()> make)
{
  auto source = std::make_shared<Source>();
  source->make = std::move(make);
  return QIcon(new Engine(std::move(source)));
}

} // namespace DeferredIcon
