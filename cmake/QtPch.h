// Qt headers that nearly every GUI translation unit includes anyway; single headers only, so
// a target never parses a whole module it does not use.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
