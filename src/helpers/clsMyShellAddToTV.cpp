/*
 * The panel's base completion runs first; the answer is also logged, redacted, only while debug
 * logging is on.
 */
#include "helpers/clsMyShellAddToTV.h"

#include "helpers/DebugLog.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAddToTVHelpers, "quorlight.addtotv.helpers", QtInfoMsg)

void clsMyShellAddToTV::Event_Completed(const QByteArray &output)
{
  PanelShellRunner::Event_Completed(output);
  if (DebugLog::IsOn())
    qCInfo(lcAddToTVHelpers).noquote() << DebugLog::Redact(QString::fromUtf8(output));
}
