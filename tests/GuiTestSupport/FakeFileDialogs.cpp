/*
 * Replaces the file and folder choosers by a script: all three go through record(), which logs the
 * request and takes the next path.
 */
#include "tests/GuiTestSupport/FakeFileDialogs.h"

namespace GuiTest {

// Fakes that overlap must be destroyed in reverse order, since each puts back the one it found.
FakeFileDialogs::FakeFileDialogs()
    : m_previous(GuiLib::FileDialogs::install(this))
{
}

FakeFileDialogs::~FakeFileDialogs()
{
    GuiLib::FileDialogs::install(m_previous);
}

QString FakeFileDialogs::openFile(const GuiLib::FileDialogRequest& request)
{
    return record(QStringLiteral("openFile"), request);
}

QString FakeFileDialogs::openFolder(const GuiLib::FileDialogRequest& request)
{
    return record(QStringLiteral("openFolder"), request);
}

QString FakeFileDialogs::saveFile(const GuiLib::FileDialogRequest& request)
{
    return record(QStringLiteral("saveFile"), request);
}

void FakeFileDialogs::answer(const QString& path)
{
    m_answers.append(path);
}

void FakeFileDialogs::cancel()
{
    // Unlike an exhausted script, this entry holds its place between other answers and counts in
    // pendingAnswers().
    m_answers.append(QString());
}

QString FakeFileDialogs::record(const QString& kind, const GuiLib::FileDialogRequest& request)
{
    m_calls.append({kind, request});
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

} // namespace GuiTest
