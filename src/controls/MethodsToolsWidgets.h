// The MethodsTools functions that measure or dress a widget: the widget-free
// rest of MethodsTools is in util/MethodsTools.h, below the widgets.
#pragma once

#include <QStringList>

#include <functional>

class QAbstractScrollArea;
class QLabel;
class QTreeWidget;
class QWidget;

namespace MethodsTools {

// Width of the label's text in the label's font family and size, rounded up.
int GetLabelWidth(const QLabel *label);

// Gives the text area a thin vertical scroller with a dark knob that floats
// over the text. Its horizontal scroller is left alone.
void SetOverlayScroller(QAbstractScrollArea *area);

// Names the columns of a list whose heading row is hidden after the list
// (its accessible name): the toolkit would expose them as "1", "2", ... to
// assistive technology, which reads a column's heading with its cells.
void NameHiddenHeadings(QTreeWidget *list);

// Chooses videos in an open dialog over the window: it starts in the folder
// last opened (Globals::sGlbLastOpenPath, else the home folder), offers the
// video types, and remembers the folder of the last file chosen. A chooser,
// when given, stands in for the dialog (tests): folder and filter in, the
// files chosen out, none when cancelled.
using VideoChooser = std::function<QStringList(const QString &folder, const QString &filter)>;
QStringList ChooseVideos(QWidget *window, const VideoChooser &chooser);
// The same for subtitle files (SubRip).
QStringList ChooseSubtitles(QWidget *window, const VideoChooser &chooser);
// The open dialogs' filter of the video types ("Video Files (*.avi ...)").
QString VideoFilter();
// The same for subtitle files ("Subtitle Files (*.srt)"), the save dialogs'
// filter too.
QString SubtitleFilter();

} // namespace MethodsTools
