#pragma once

#include <QApplication>
#include <QString>

namespace Client09 {

class SingleInstanceChannel;

// TorvexClient's application object: one client per user (SingleInstanceChannel), and closing the
// last window does not end the process (the Quit actions do). Its windows' texts read whole or cut
// at their ends (ReadableTexts). Main thread.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv, const QString& applicationId);
    ~Application() override;

    // Menus without icons, the client's style sheet, and this process listening for later starts
    // when no other client does.
    void initialize();

    bool isRunning();
    bool sendMessage(const QString& text, int timeoutMs);

signals:
    // A later start's message, acknowledged.
    void messageReceived(const QString& message);

private:
    SingleInstanceChannel* m_channel;
};

} // namespace Client09
