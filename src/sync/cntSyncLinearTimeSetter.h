// The Sync page's time-entry control: four digit fields (hours, minutes,
// seconds, milliseconds) framed in a box, with up and down arrows beside
// them. Its value logic is TimeSetterValue; the control only mirrors the
// fields, passes keys, clicks and focus changes on, and places the caret.
// Every change of the value is told by TimeChanged, before the text form is
// rebuilt; the page connects it to its shift display.
#pragma once

#include "sync/TimeSetterValue.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class cntSyncLinearTimeSetter : public QWidget
{
  Q_OBJECT
public:
  explicit cntSyncLinearTimeSetter(QWidget *parent = nullptr);

  qint64 TimeInMs() const { return m_value.TimeInMs(); }
  void SetTimeInMs(qint64 ms) { m_value.SetTimeInMs(ms); }
  QString TimeInText() const { return m_value.TimeInText(); }
  void SetTimeInText(const QString &text) { m_value.SetTimeInText(text); }
  qint64 Maximum() const { return m_value.iMaximum; }
  void SetMaximum(qint64 maximum) { m_value.iMaximum = maximum; }
  void Ms2Fields();
  void Text2Fields();

  QLineEdit *Field(TimeSetterValue::Field field) const { return m_fields.at(field); }
  QWidget *arrUpDown() const { return m_arrows; }
  // The seven captions, for the page's colours.
  QList<QLabel *> Captions() const { return m_captions; }
  const TimeSetterValue &Value() const { return m_value; }

signals:
  void TimeChanged();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Build();
  void ShowFields();
  void FieldEdited(TimeSetterValue::Field field, const QString &text);
  bool FieldKey(TimeSetterValue::Field field, int key);
  bool ArrowsKey(int key);
  void ArrowClick(int sign);
  void Apply(const TimeSetterValue::KeyResult &result);
  void Focus(TimeSetterValue::Place place, std::optional<int> caret);

  TimeSetterValue m_value;
  QGroupBox *m_gbMain = nullptr;
  std::array<QLineEdit *, 4> m_fields{};
  QWidget *m_arrows = nullptr;
  QToolButton *m_up = nullptr;
  QToolButton *m_down = nullptr;
  QList<QLabel *> m_captions;
  bool m_showing = false;
};
