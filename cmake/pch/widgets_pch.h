// Precompiled header of the targets that draw: the core set plus the GUI and widget headers.
#pragma once

#include "core_pch.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
