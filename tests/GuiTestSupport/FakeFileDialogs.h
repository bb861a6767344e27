#pragma once

#include "GuiLib/Widgets/FileDialogs.h"

#include <QList>
#include <QString>

namespace GuiTest {

// One chooser asked of a FakeFileDialogs: "openFile", "openFolder" or "saveFile", and the request.
struct FileDialogCall
{
    QString kind;
    GuiLib::FileDialogRequest request;
};

// File and folder choosers for tests: installed while it lives (the one installed before comes
// back when it is destroyed), it records every chooser asked for and answers from a script in
// order: answer(path) returns the path, cancel() an empty text, as a user who cancels. A chooser
// with nothing left in the script is cancelled. Main thread only.
//
//   GuiTest::FakeFileDialogs files;
//   files.answer("/tmp/fields.jdf");
//   ... code under test ...
//   QCOMPARE(files.calls().first().request.start, "/tmp/last.jdf");
class FakeFileDialogs : public GuiLib::FileDialogs
{
public:
    FakeFileDialogs();
    ~FakeFileDialogs() override;
    FakeFileDialogs(const FakeFileDialogs&) = delete;
    FakeFileDialogs& operator=(const FakeFileDialogs&) = delete;

    QString openFile(const GuiLib::FileDialogRequest& request) override;
    QString openFolder(const GuiLib::FileDialogRequest& request) override;
    QString saveFile(const GuiLib::FileDialogRequest& request) override;

    void answer(const QString& path);
    void cancel();

    const QList<FileDialogCall>& calls() const { return m_calls; }
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    QString record(const QString& kind, const GuiLib::FileDialogRequest& request);

    GuiLib::FileDialogs* m_previous;
    QList<QString> m_answers;
    QList<FileDialogCall> m_calls;
};

} // namespace GuiTest
