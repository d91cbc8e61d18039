/*
 * Implements the widget-side MethodsTools helpers: label width through GetStringWidth, the shared
 * overlay scroll style, placeholder headings for lists whose header is hidden, and the open-file
 * choosers. Both choosers and both filter getters build their filter through FileFilter. The
 * choosers read and update Globals::sGlbLastOpenPath, so the folder chosen in one dialog starts
 * the next dialog of either kind.
 */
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
#include <QTreeWidget>

namespace MethodsTools {

int GetLabelWidth(const QLabel *label)
{
  return GetStringWidth(label->text(), label->font());
}

void SetOverlayScroller(QAbstractScrollArea *area)
{
  if (!area)
    return;
  // One shared style instance serves every area. A widget's style does not pass to its existing
  // children, so the scroll bar is given the style too.
  OverlayScrollStyle *style = OverlayScrollStyle::instance();
  area->setStyle(style);
  area->verticalScrollBar()->setStyle(style);
}

void NameHiddenHeadings(QTreeWidget *list)
{
  if (!list || !list->isHeaderHidden())
    return;
  // Every column gets the list's accessible name: a three-column list named Queue gets the
  // headings Queue, Queue, Queue.
  list->setHeaderLabels(QStringList(list->columnCount(), list->accessibleName()));
}

namespace {

// "Video Files (*.avi *.mkv ...)": the caption and the patterns of the types.
QString FileFilter(const QString &caption, const QString &typeNames)
{
  return caption + QStringLiteral(" (") + FileTypeRegistry::Patterns(typeNames).join(QLatin1Char(' '))
         + QStringLiteral(")");
}

QStringList ChooseFiles(QWidget *window, const QString &caption, const QString &typeNames,
                        const VideoChooser &chooser)
{
  const QString last = Globals::sGlbLastOpenPath;
  // A remembered path that is empty, or that is no longer a folder, falls back to the home folder.
  const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
  const QString filter = FileFilter(caption, typeNames);
  const QStringList files = chooser ? chooser(folder, filter)
                                    : QFileDialog::getOpenFileNames(window, QString(), folder, filter);
  // A cancelled dialog returns no files and leaves the remembered folder alone. Otherwise the
  // folder of the last file chosen is stored, in native separators.
  if (!files.isEmpty())
    Globals::sGlbLastOpenPath = QDir::toNativeSeparators(QFileInfo(files.last()).absolutePath());
  return files;
}

} // namespace

QStringList ChooseVideos(QWidget *window, const VideoChooser &chooser)
{
  return ChooseFiles(window, Loc::kGenVideoFiles(), DropTypes::AllVideos(), chooser);
}

QStringList ChooseSubtitles(QWidget *window, const VideoChooser &chooser)
{
  return ChooseFiles(window, Loc::kGenSubtitleFiles(), DropTypes::Subrip()->Name, chooser);
}

QString SubtitleFilter()
{
  return FileFilter(Loc::kGenSubtitleFiles(), DropTypes::Subrip()->Name);
}

QString VideoFilter()
{
  return FileFilter(Loc::kGenVideoFiles(), DropTypes::AllVideos());
}

} // namespace MethodsTools
