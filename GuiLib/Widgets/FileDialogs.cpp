#include "GuiLib/Widgets/FileDialogs.h"

#include <QCoreApplication>

namespace GuiLib {

namespace {

class QtFileChooser final : public FileChooser
{
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
        QFileDialog::Options options) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, options);
    }
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter, QFileDialog::Options options) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter, nullptr, options);
    }
    QString existingFolder(
        QWidget* parent, const QString& caption, const QString& folder, QFileDialog::Options options) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, folder, options);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter,
        QFileDialog::Options options) override
    {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr, options);
    }
};

QtFileChooser& qtChooser()
{
    static QtFileChooser chooser;
    return chooser;
}

FileChooser*& installed()
{
    static FileChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FileChooser& FileChooser::current()
{
    FileChooser* chooser = installed();
    return chooser ? *chooser : qtChooser();
}

FileChooser* FileChooser::install(FileChooser* chooser)
{
    FileChooser* previous = installed();
    installed() = chooser;
    return previous;
}

QString allFilesPattern()
{
    return QStringLiteral("*");
}

QString allFilesFilter()
{
    return QCoreApplication::translate("GuiLib::FileChooser", "All files") + QStringLiteral(" (") + allFilesPattern()
        + QLatin1Char(')');
}

QString getOpenFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    return FileChooser::current().openFileName(parent, caption, folder, filter, options);
}

QStringList getOpenFileNames(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    return FileChooser::current().openFileNames(parent, caption, folder, filter, options);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder, QFileDialog::Options options)
{
    return FileChooser::current().existingFolder(parent, caption, folder, options);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter,
    QFileDialog::Options options)
{
    return FileChooser::current().saveFileName(parent, caption, proposed, filter, options);
}

} // namespace GuiLib
