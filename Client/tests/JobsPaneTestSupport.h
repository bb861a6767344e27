#pragma once

// Shared pieces of the jobs pane's tests: a shell opener that records what it is given, message
// boxes to expect, and downloads left in the engine's download root as the engine leaves them.
#include "BasicQtGui/Shell/ShellOpener.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace JobsPaneTest {

// Installed for its lifetime; records the targets instead of opening them.
class RecordingShellOpener final : public ShellOpener
{
public:
    RecordingShellOpener();
    ~RecordingShellOpener() override;

    bool open(QWidget* parent, const QString& target) override;
    // Whether the opener answers that a program took what it was given; true at first.
    void setOpens(bool opens) { m_opens = opens; }
    const QStringList& opened() const { return m_opened; }

private:
    ShellOpener* m_previous;
    QStringList m_opened;
    bool m_opens = true;
};

// A new folder in the engine's download root holding the file `name` with `content`, as a finished
// download leaves it; the file's path.
QString placeDownload(const QString& name, const QByteArray& content);
// The folders in the engine's download root.
QStringList downloadFolders();

QByteArray readAll(const QString& path);

// Saves the content over the file as many editors do: written to a new file beside it, which is
// renamed over it (a read-only file too, in a writable folder). With `keepTime` the new file takes
// the old one's last-modified time. False when any step fails.
bool saveOverAsAnEditorDoes(const QString& path, const QByteArray& content, bool keepTime);

// A message box with this title and exactly this text, shown as plain text; answered with the
// button (a QMessageBox::StandardButton).
GuiTest::ModalDialogDriver::Action expectBox(const QString& title, const QString& text, int button);

} // namespace JobsPaneTest
