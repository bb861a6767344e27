#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

// A scripted stand-in for the networking kit, for tests: real servers cannot be made to answer
// chosen kit codes, reply texts or a success while an abort runs on demand.
namespace NetworkTest {

// The answers of every call that returns a kit code, in order. Calls after the last scripted answer
// succeed. Safe to use from two threads (the one calling, the one interrupting).
class KitScript
{
public:
    // The next call answers code; a non-empty reply becomes the last error.
    void answer(int code, const QByteArray& reply = QByteArray());
    // The next call blocks until interrupt() and then answers code (0: success while the abort ran).
    void answerAfterInterrupt(int code = 0);
    // Blocks until a call waits for interrupt().
    void waitUntilBlocked();

    // Records the call and answers the next scripted code.
    int next(const QString& call);
    void interrupt();
    // Not recorded as a call: every operation begins with it.
    void resume();
    QStringList calls() const;
    QByteArray lastError() const;

private:
    struct Step
    {
        int code = 0;
        QByteArray reply;
        bool afterInterrupt = false;
    };

    mutable QMutex m_lock;
    QWaitCondition m_changed;
    QList<Step> m_steps;
    QStringList m_calls;
    QByteArray m_lastError;
    bool m_interrupted = false;
    bool m_blocked = false;
};

// The FTP and SFTP components over a script. A role keeps a value only when its set succeeded;
// a successful long listing reports the entries given with setEntries.
class FakeFtp : public GNKit::Sftp
{
public:
    explicit FakeFtp(KitScript& script);

    int configure(const GBuffer& entry) override;
    GBuffer lastError() const override;
    void interrupt() override;
    void resume() override;
    void setListener(GNKit::FtpListener* listener) override;
    int setText(GNKit::FtpRole role, const GBuffer& value) override;
    int setNumber(GNKit::FtpRole role, std::int64_t value) override;
    int setFlag(GNKit::FtpRole role, bool value) override;
    GBuffer text(GNKit::FtpRole role) const override;
    std::int64_t number(GNKit::FtpRole role) const override;
    bool flag(GNKit::FtpRole role) const override;
    int run(GNKit::FtpMethod method) override;
    int logOn(const GBuffer& host, int port) override;

    void setEntries(const QList<GNKit::DirEntry>& entries) { m_entries = entries; }

    static QString roleName(GNKit::FtpRole role);
    static QString methodName(GNKit::FtpMethod method);

private:
    KitScript& m_script;
    GNKit::FtpListener* m_listener = nullptr;
    QHash<int, QByteArray> m_texts;
    QHash<int, std::int64_t> m_numbers;
    QList<GNKit::DirEntry> m_entries;
};

} // namespace NetworkTest
