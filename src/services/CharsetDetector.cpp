/*
 * Feeds the whole byte array to one fresh uchardet detector and returns the charset name it
 * settles on, or an empty string on any failure.
 */
#include "services/CharsetDetector.h"

#include <uchardet/uchardet.h>

#include <memory>

namespace CharsetDetector {

QString Detect(const QByteArray &bytes)
{
  const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
    uchardet_new(), uchardet_delete);
  if (!detector)
    return QString();
  if (uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
    return QString();
  uchardet_data_end(detector.get());
  const char *name = uchardet_get_charset(detector.get());
  return name ? QString::fromLatin1(name) : QString();
}

} // namespace CharsetDetector
