#include "controls/TextLinkLabel.h"

#include "controls/AccessibleRenew.h"
#include "controls/FocusHeldAccessible.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

// The link as a screen reader meets it: a link with a press action, where
// the toolkit offers a text label with none.
class LinkInterface final : public QAccessibleWidget
{
public:
  explicit LinkInterface(TextLinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override
  {
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty()) {
      QTextDocument shown;
      shown.setHtml(Label()->text());
      return shown.toPlainText().trimmed();
    }
    if (t == QAccessible::Value)
      return Label()->LinkAddress();
    return own;
  }

  QAccessible::State state() const override
  {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString &action) override
  {
    if (action != pressAction())
      return;
    // The link is followed once the caller has its answer: what it opens may
    // hold the event loop.
    QPointer<TextLinkLabel> label = Label();
    QTimer::singleShot(0, label, [label] {
      if (label && label->isEnabled())
        label->FollowLink();
    });
  }

private:
  TextLinkLabel *Label() const { return static_cast<TextLinkLabel *>(widget()); }
};

QAccessibleInterface *LinkFactory(const QString &, QObject *object)
{
  if (auto *label = qobject_cast<TextLinkLabel *>(object))
    return new LinkInterface(label);
  return nullptr;
}

} // namespace

TextLinkLabel::TextLinkLabel(QWidget *parent) : QLabel(parent)
{
  static const bool installed = [] {
    QAccessible::installFactory(LinkFactory);
    // A greyed control that keeps the focus reads as focused, as every
    // control does.
    FocusHeldAccessible::Install();
    return true;
  }();
  Q_UNUSED(installed)
  RenewAccessible<LinkInterface>(this);
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

QString TextLinkLabel::LinkAddress() const
{
  QTextDocument shown;
  shown.setHtml(text());
  for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().isAnchor())
        return fragment.fragment().charFormat().anchorHref();
    }
  }
  return {};
}

void TextLinkLabel::FollowLink()
{
  const QString address = LinkAddress();
  if (!address.isEmpty())
    emit linkActivated(address);
}

void TextLinkLabel::focusInEvent(QFocusEvent *event)
{
  QLabel::focusInEvent(event);
  // The link is chosen at once, whichever way the focus came; the next Tab
  // or Shift+Tab finds no further link and leaves.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
    focusNextPrevChild(true);
}

bool TextLinkLabel::focusNextPrevChild(bool next)
{
  // The chosen link is the label's only one: either key leaves the label,
  // where the toolkit's label would choose the same link again on Shift+Tab.
  if (hasSelectedText())
    return QWidget::focusNextPrevChild(next);
  return QLabel::focusNextPrevChild(next);
}
