// Precompiled headers of the upper tier: the lower tier's and the widgets
// that most pages and windows use; not the whole of Qt Widgets.
#pragma once
#include "pch_lower.h"
#ifdef __cplusplus
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#endif
