#include "controls/LimitedTextArea.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace {

// The text a key inserts, as the text area takes it: a line break for
// Return and Enter, its printable text for a key without a command
// modifier; empty for any other key.
QString InsertedByKey(const QKeyEvent *event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    return QStringLiteral("\n");
  if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
    return QString();
  const QString text = event->text();
  const bool printable = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c.isPrint() || c.isSurrogate();
  });
  return printable ? text : QString();
}

} // namespace

LimitedTextArea::LimitedTextArea(int limit, QWidget *parent) : QPlainTextEdit(parent), m_limit(limit) {}

QString LimitedTextArea::Fitting(const QString &insertion) const
{
  const QTextCursor cursor = textCursor();
  // The document counts one paragraph end past its text.
  const int kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
  QString fits = insertion.left(std::max(0, m_limit - kept));
  // Half of a character that takes two code units is left out with its other half.
  if (!fits.isEmpty() && fits.back().isHighSurrogate())
    fits.chop(1);
  return fits;
}

void LimitedTextArea::keyPressEvent(QKeyEvent *event)
{
  const QString inserted = InsertedByKey(event);
  const QString fits = inserted.isEmpty() ? inserted : Fitting(inserted);
  if (fits.size() == inserted.size()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  if (!fits.isEmpty())
    insertPlainText(fits);
  event->accept();
}

void LimitedTextArea::inputMethodEvent(QInputMethodEvent *event)
{
  const QString fits = Fitting(event->commitString());
  if (fits.size() == event->commitString().size()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(fits, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextArea::insertFromMimeData(const QMimeData *source)
{
  if (!source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // A line break pasted as CR LF becomes one break in the text.
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString fits = Fitting(text);
  if (fits.isEmpty())
    return;
  QMimeData cut;
  cut.setText(fits);
  QPlainTextEdit::insertFromMimeData(&cut);
}
