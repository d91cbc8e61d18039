// The installed entry points of the metadata editor; see the header.
#include "pages/MetaEditorLink.h"

namespace MetaEditorLink {
namespace {

Opener &opener()
{
  static Opener open;
  return open;
}

Repainter &repainter()
{
  static Repainter repaint;
  return repaint;
}

} // namespace

void Install(Opener open, Repainter repaint)
{
  opener() = std::move(open);
  repainter() = std::move(repaint);
}

void Open(MetaEditorHost *host)
{
  if (opener())
    opener()(host);
}

void RepaintEditor()
{
  if (repainter())
    repainter()();
}

} // namespace MetaEditorLink
