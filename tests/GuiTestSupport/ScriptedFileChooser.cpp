#include "tests/GuiTestSupport/ScriptedFileChooser.h"

namespace GuiTest {

ScriptedFileChooser::ScriptedFileChooser()
    : m_previous(GuiLib::FileChooser::install(this))
{
}

ScriptedFileChooser::~ScriptedFileChooser()
{
    GuiLib::FileChooser::install(m_previous);
}

QStringList ScriptedFileChooser::next(Kind kind, const QString& caption, const QString& folder, const QString& filter)
{
    m_questions.append({ kind, caption, folder, filter });
    return m_answers.isEmpty() ? QStringList() : m_answers.takeFirst();
}

QString ScriptedFileChooser::openFileName(
    QWidget*, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options)
{
    return next(Kind::OpenFile, caption, folder, filter).value(0);
}

QStringList ScriptedFileChooser::openFileNames(
    QWidget*, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options)
{
    return next(Kind::OpenFiles, caption, folder, filter);
}

QString ScriptedFileChooser::existingFolder(
    QWidget*, const QString& caption, const QString& folder, QFileDialog::Options)
{
    return next(Kind::Folder, caption, folder, QString()).value(0);
}

QString ScriptedFileChooser::saveFileName(
    QWidget*, const QString& caption, const QString& proposed, const QString& filter, QFileDialog::Options)
{
    return next(Kind::SaveFile, caption, proposed, filter).value(0);
}

} // namespace GuiTest
