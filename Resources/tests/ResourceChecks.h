#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

// Checks of one resource file by its kind. Each returns what is wrong, or an empty text.
namespace ResourceChecks {

// The resource path of every file of the tree kept in `folder` (its path below the folder,
// after ":/"), sorted.
QStringList resourcePathsIn(const QString& folder);
// Names the files of the tree in `folder` that `listed` lacks and the listed files it lacks.
QString treeProblem(const QString& folder, const QStringList& listed);

// Loads through QImageReader without error, `size` pixels big.
QString pictureProblem(const QString& path, const QSize& size);
// A Windows icon file with one square image of each side length, in that order.
QString iconProblem(const QString& path, const QList<int>& sides);
// A RIFF/WAVE file of 16-bit PCM mono, shorter than one second.
QString soundProblem(const QString& path);
// Parses as XML with the document element `root`.
QString xmlProblem(const QString& path, const QString& root);
// Exists; empty or not, as `empty` says.
QString styleSheetProblem(const QString& path, bool empty);

} // namespace ResourceChecks

// Fails the test with the problem that `check` returns, if any.
#define RESOURCE_VERIFY(check)                                                                     \
    do {                                                                                           \
        const QString problem_ = (check);                                                          \
        QVERIFY2(problem_.isEmpty(), qPrintable(problem_));                                        \
    } while (false)
