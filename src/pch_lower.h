// Precompiled headers of the lower tier: the Qt Core value types that most of
// its files use. Kept small on purpose: every compilation unit loads it.
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>
#endif
