#include "controls/MethodsToolsWidgets.h"

#include "controls/OverlayScrollStyle.h"
#include "i18n/Loc.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>

namespace MethodsTools {

int GetLabelWidth(const QLabel *label)
{
  return GetStringWidthF(label->text(), label->font().family(), label->font().pointSizeF());
}

void SetOverlayScroller(QAbstractScrollArea *area)
{
  if (!area)
    return;
  OverlayScrollStyle *style = OverlayScrollStyle::instance();
  area->setStyle(style);
  area->verticalScrollBar()->setStyle(style);
}

namespace {

// The open dialog over the window for files of the named types.
QStringList ChooseFiles(QWidget *window, const VideoChooser &chooser, const QString &label, const QStringList &patterns)
{
  const QString last = Globals::sGlbLastOpenPath;
  const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
  const QString filter = label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  const QStringList files = chooser ? chooser(folder, filter)
                                    : QFileDialog::getOpenFileNames(window, QString(), folder, filter);
  if (!files.isEmpty())
    Globals::sGlbLastOpenPath = QDir::toNativeSeparators(QFileInfo(files.last()).absolutePath());
  return files;
}

} // namespace

QStringList ChooseVideos(QWidget *window, const VideoChooser &chooser)
{
  return ChooseFiles(window, chooser, Loc::kGenVideoFiles(), FileTypeRegistry::Patterns(DropTypes::AllVideos()));
}

QStringList ChooseSubtitles(QWidget *window, const VideoChooser &chooser)
{
  return ChooseFiles(window, chooser, Loc::kGenSubtitleFiles(),
                     FileTypeRegistry::Patterns(DropTypes::Subrip()->toString()));
}

} // namespace MethodsTools
