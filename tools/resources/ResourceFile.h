#pragma once

#include "Canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include <functional>

// One file of a resource tree: its resource path (":/Images/img_Add.png") and how to make its bytes.
struct ResourceFile
{
    QString path;
    std::function<QByteArray()> contents;
};

using IconDrawing = std::function<void(Canvas&)>;

// A square picture `side` pixels wide, drawn on the 32-unit canvas.
QImage renderIcon(int side, const IconDrawing& draw);
QByteArray pngBytes(const QImage& image);
// A PNG file holding renderIcon(side, draw).
ResourceFile iconFile(const QString& path, int side, IconDrawing draw);

// The files of each tree. Paths are unique within a tree.
QVector<ResourceFile> clientFiles();
QVector<ResourceFile> kitwranglerFiles();
// The programs' icons for the desktop's icon theme (":/hicolor/<size>/apps/<program>.png"); they are
// installed, not compiled in.
QVector<ResourceFile> desktopIconFiles();

// Kitwrangler's pack placeholder, which is also its icon on the desktop.
void drawPackPlaceholder(Canvas& c);
