// Precompiled headers: the Qt headers that most of the application includes.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <memory>
#include <functional>
#include <vector>
#endif
