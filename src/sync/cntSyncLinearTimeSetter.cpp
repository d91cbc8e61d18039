// The time-entry control's widgets: fields with digit validators (no input
// masks, so that a field may be short or empty while typed), arrows that
// never take the focus from the field they step, and the frame's reset.
#include "sync/cntSyncLinearTimeSetter.h"

#include "controls/FocusRing.h"
#include "controls/KxFonts.h"
#include "controls/TypingLimit.h"
#include "i18n/Loc.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using F = TimeSetterValue::Field;
using P = TimeSetterValue::Place;

// One entry per digit field: its object name, its caption text and the caption's object name, the
// left edge and width in pixels (shared by the caption above and the field below), and how many
// digits the field takes.
struct FieldPlace
{
  const char *sName;
  const char *sCaption;
  const char *sCaptionName;
  int iLeft;
  int iWidth;
  int iDigits;
};

// Entry i is built as field F(i), so the entries follow the order of TimeSetterValue::Field. The
// fields sit 38 px apart; milliseconds is wider (38 px) and takes three digits, the others two.
constexpr std::array<FieldPlace, 4> kFields{{
  {"txtHH", "HH", "lblHH", 5, 28, 2},
  {"txtMM", "MM", "lblMM", 43, 28, 2},
  {"txtSS", "SS", "lblSS", 81, 28, 2},
  {"txtMS", "MS", "lblMS", 119, 38, 3},
}};

// Only Escape and the four arrow keys get their own meaning; any other key, digits included,
// becomes Other, and TimeSetterValue decides what that does.
TimeSetterValue::Key KeyOf(int key)
{
  switch (key) {
  case Qt::Key_Escape: return TimeSetterValue::Key::Escape;
  case Qt::Key_Left: return TimeSetterValue::Key::Left;
  case Qt::Key_Right: return TimeSetterValue::Key::Right;
  case Qt::Key_Up: return TimeSetterValue::Key::Up;
  case Qt::Key_Down: return TimeSetterValue::Key::Down;
  default: return TimeSetterValue::Key::Other;
  }
}

// With text selected, the caret counts from the selection's start, so a key or a step acts where
// the selection begins, not where the cursor ends it.
int CaretOf(const QLineEdit *field)
{
  return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}
} // namespace

cntSyncLinearTimeSetter::cntSyncLinearTimeSetter(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntTimeSetter"));
  // The control never holds the focus itself; only its fields and the arrows do.
  setFocusPolicy(Qt::NoFocus);
  resize(176, 46);
  // The value reports each change through this callback, which becomes the TimeChanged signal.
  m_value.fnChanged = [this] { emit TimeChanged(); };
  Build();
  // This must follow Build: ShowFields writes into the four fields that Build creates.
  Ms2Fields();
}

void cntSyncLinearTimeSetter::Build()
{
  m_gbMain = new QGroupBox(this);
  m_gbMain->setObjectName(QStringLiteral("gbMain"));
  m_gbMain->setGeometry(0, 0, 176, 46);
  // The frame is watched so that a press on its bare area resets the value (see eventFilter).
  m_gbMain->installEventFilter(this);
  auto caption = [this](const QString &name, const QString &text, const QRect &place, const QFont &font) {
    auto *label = new QLabel(text, m_gbMain);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    // A press on a caption is the caption's, not the frame's: it does not
    // reset the amount.
    label->setAttribute(Qt::WA_NoMousePropagation);
    m_captions << label;
  };
  // The separators sit in the gaps between fields. For example, the first ":" spans x 32 to 44,
  // between HH (5 to 33) and MM (43 to 71).
  caption(QStringLiteral("lblSpacer3"), QStringLiteral(","), QRect(108, 23, 12, 20), KxFonts::System());
  caption(QStringLiteral("lblSpacer2"), QStringLiteral(":"), QRect(70, 23, 12, 20), KxFonts::System());
  caption(QStringLiteral("lblSpacer1"), QStringLiteral(":"), QRect(32, 23, 12, 20), KxFonts::System());
  for (int i = 0; i < 4; ++i) {
    const FieldPlace &place = kFields.at(i);
    caption(QString::fromLatin1(place.sCaptionName), QString::fromLatin1(place.sCaption),
            QRect(place.iLeft, 1, place.iWidth, 20), KxFonts::SmallSystem());
    auto *field = new QLineEdit(m_gbMain);
    field->setObjectName(QString::fromLatin1(place.sName));
    field->setAccessibleName(QString::fromLatin1(place.sCaption));
    field->setGeometry(place.iLeft, 21, place.iWidth, 20);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(KxFonts::SmallSystem());
    // Each field accepts up to its own digit count of characters matching [0-9]. Without a mask, a
    // field may stay short or empty while it is typed in.
    TypingLimit::Apply(field, place.iDigits, QStringLiteral("[0-9]"));
    field->installEventFilter(this);
    // textEdited fires only for the user's typing and not for setText, so ShowFields rewriting a
    // field does not call back here.
    connect(field, &QLineEdit::textEdited, this, [this, i](const QString &text) { FieldEdited(F(i), text); });
    m_fields[i] = field;
  }
  // The arrows take the focus by the keyboard only: a click steps the field
  // that has it.
  m_arrows = new QWidget(m_gbMain);
  m_arrows->setObjectName(QStringLiteral("arrUpDown"));
  m_arrows->setAccessibleName(Loc::kSyncStep());
  // The arrows start at x 159, just right of the milliseconds field, which ends at 157.
  m_arrows->setGeometry(159, 19, 14, 23);
  m_arrows->setFocusPolicy(Qt::TabFocus);
  m_arrows->installEventFilter(this);
  // The buttons cover the arrows whole: their focus shows around them.
  new FocusRing(m_arrows);
  auto *column = new QVBoxLayout(m_arrows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Up steps by +1 and down by -1. Each button's sign is copied into its click handler.
  for (auto [button, arrow, sign] : {std::tuple{&m_up, Qt::UpArrow, 1}, std::tuple{&m_down, Qt::DownArrow, -1}}) {
    *button = new QToolButton(m_arrows);
    (*button)->setArrowType(arrow);
    (*button)->setFocusPolicy(Qt::NoFocus);
    (*button)->setAccessibleName(arrow == Qt::UpArrow ? Loc::kSyncUp() : Loc::kSyncDown());
    column->addWidget(*button);
    connect(*button, &QToolButton::clicked, this, [this, s = sign] { ArrowClick(s); });
  }
  // Tab runs hours, minutes, seconds, milliseconds, then the arrows; the buttons themselves are
  // skipped.
  setTabOrder(m_fields[F::Hours], m_fields[F::Minutes]);
  setTabOrder(m_fields[F::Minutes], m_fields[F::Seconds]);
  setTabOrder(m_fields[F::Seconds], m_fields[F::Millis]);
  setTabOrder(m_fields[F::Millis], m_arrows);
}

void cntSyncLinearTimeSetter::Ms2Fields()
{
  m_value.Ms2Fields();
  ShowFields();
}

void cntSyncLinearTimeSetter::Text2Fields()
{
  m_value.Text2Fields();
  ShowFields();
}

void cntSyncLinearTimeSetter::ShowFields()
{
  for (int i = 0; i < 4; ++i) {
    QLineEdit *field = m_fields.at(i);
    const QString text = m_value.FieldText(F(i));
    // Only a field whose text differs is rewritten, so the others keep their caret and selection.
    // The caret is clamped to the new text: a caret at 2 in "12" lands at 1 if the text becomes
    // "5".
    if (field->text() != text) {
      const int caret = field->cursorPosition();
      field->setText(text);
      field->setCursorPosition(qMin(caret, int(text.size())));
    }
  }
}

void cntSyncLinearTimeSetter::FieldEdited(F field, const QString &text)
{
  // The caret is read before the value takes the text, because ShowFields may rewrite the field.
  // It is then put back, clamped to the resulting length.
  const int caret = m_fields.at(field)->cursorPosition();
  m_value.SetFieldText(field, text);
  ShowFields();
  m_fields.at(field)->setCursorPosition(qMin(caret, int(m_fields.at(field)->text().size())));
  m_fields.at(field)->deselect();
}

void cntSyncLinearTimeSetter::Apply(const TimeSetterValue::KeyResult &result)
{
  ShowFields();
  if (result.oFocus)
    Focus(*result.oFocus, result.oCaret);
}

void cntSyncLinearTimeSetter::Focus(P place, std::optional<int> caret)
{
  if (place == P::Arrows) {
    m_arrows->setFocus(Qt::OtherFocusReason);
    return;
  }
  QLineEdit *field = m_fields.at(int(place));
  field->setFocus(Qt::OtherFocusReason);
  field->deselect();
  if (caret)
    field->setCursorPosition(*caret);
}

bool cntSyncLinearTimeSetter::FieldKey(F field, int key)
{
  QLineEdit *edit = m_fields.at(field);
  const TimeSetterValue::KeyResult result = m_value.FieldKey(field, KeyOf(key), CaretOf(edit));
  if (!result.bHandled)
    return false;
  Apply(result);
  // A result that names a caret but no new focus moves the caret within the field the key was
  // typed in.
  if (!result.oFocus && result.oCaret) {
    edit->deselect();
    edit->setCursorPosition(*result.oCaret);
  }
  return true;
}

bool cntSyncLinearTimeSetter::ArrowsKey(int key)
{
  // Up and Down on the focused arrows step just like a click; every other key goes to the value.
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    ArrowClick(key == Qt::Key_Up ? 1 : -1);
    return true;
  }
  const TimeSetterValue::KeyResult result = m_value.ArrowsKey(KeyOf(key));
  if (result.bHandled)
    Apply(result);
  return result.bHandled;
}

void cntSyncLinearTimeSetter::ArrowClick(int sign)
{
  std::optional<P> focus;
  int caret = 0;
  // The step applies to the field that has the focus, at its caret. If neither a field nor the
  // arrows have the focus, the value gets no place and decides alone.
  for (int i = 0; i < 4; ++i) {
    if (m_fields.at(i)->hasFocus()) {
      focus = P(i);
      caret = CaretOf(m_fields.at(i));
    }
  }
  if (m_arrows->hasFocus())
    focus = P::Arrows;
  const std::optional<int> moved = m_value.ArrowClick(focus, caret, sign);
  ShowFields();
  // The caret moves only when a field was stepped and the value returned a new position.
  if (focus && *focus != P::Arrows && moved)
    m_fields.at(int(*focus))->setCursorPosition(*moved);
}

bool cntSyncLinearTimeSetter::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == m_gbMain && event->type() == QEvent::MouseButtonPress) {
    // Only a press on the frame itself resets: the captions keep theirs
    // (see the captions' set-up).
    m_value.Reset();
    ShowFields();
    // Returning false lets the press still reach the frame.
    return false;
  }
  if (watched == m_arrows && event->type() == QEvent::KeyPress)
    return ArrowsKey(static_cast<QKeyEvent *>(event)->key());
  for (int i = 0; i < 4; ++i) {
    if (watched != m_fields.at(i))
      continue;
    if (event->type() == QEvent::KeyPress)
      return FieldKey(F(i), static_cast<QKeyEvent *>(event)->key());
    // Another window becoming active, or a menu (the field's own) opening
    // over it, leaves the focus where it is: Escape still restores the text
    // the field had when it got the focus.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
      continue;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      continue;
    if (event->type() == QEvent::FocusIn)
      m_value.FieldGotFocus(F(i));
    else
      m_value.FieldLostFocus();
  }
  // Every event not consumed above goes on to the base filter.
  return QWidget::eventFilter(watched, event);
}
