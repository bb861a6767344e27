#include "NetworkLib/TestSupport/FakeKit.h"

#include "Foundation/QtBridge/GflConversions.h"

namespace NetworkTest {

void KitScript::answer(int code, const QByteArray& reply)
{
    QMutexLocker locker(&m_lock);
    m_steps.append(Step{code, reply, false});
}

void KitScript::answerAfterInterrupt(int code)
{
    QMutexLocker locker(&m_lock);
    m_steps.append(Step{code, QByteArray(), true});
}

void KitScript::waitUntilBlocked()
{
    QMutexLocker locker(&m_lock);
    while (!m_blocked)
        m_changed.wait(&m_lock);
}

int KitScript::next(const QString& call)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(call);
    if (m_steps.isEmpty())
        return 0;
    const Step step = m_steps.takeFirst();
    if (step.afterInterrupt) {
        m_interrupted = false;
        m_blocked = true;
        m_changed.wakeAll();
        while (!m_interrupted)
            m_changed.wait(&m_lock);
        m_blocked = false;
    }
    if (!step.reply.isEmpty())
        m_lastError = step.reply;
    return step.code;
}

void KitScript::interrupt()
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("interrupt"));
    m_interrupted = true;
    m_changed.wakeAll();
}

void KitScript::resume()
{
    QMutexLocker locker(&m_lock);
    m_interrupted = false;
}

QStringList KitScript::calls() const
{
    QMutexLocker locker(&m_lock);
    return m_calls;
}

QByteArray KitScript::lastError() const
{
    QMutexLocker locker(&m_lock);
    return m_lastError;
}

FakeFtp::FakeFtp(KitScript& script) : m_script(script) {}

int FakeFtp::configure(const GBuffer& entry)
{
    return m_script.next(QStringLiteral("configure ") + QString::fromUtf8(gflToQByteArray(entry)));
}

GBuffer FakeFtp::lastError() const
{
    return gflQByteArrayToGBuffer(m_script.lastError());
}

void FakeFtp::interrupt()
{
    m_script.interrupt();
}

void FakeFtp::resume()
{
    m_script.resume();
}

void FakeFtp::setListener(GNKit::FtpListener* listener)
{
    m_listener = listener;
}

int FakeFtp::setText(GNKit::FtpRole role, const GBuffer& value)
{
    const QByteArray bytes = gflToQByteArray(value);
    const int code = m_script.next(QStringLiteral("set %1=%2").arg(roleName(role), QString::fromUtf8(bytes)));
    if (code == 0)
        m_texts.insert(int(role), bytes);
    return code;
}

int FakeFtp::setNumber(GNKit::FtpRole role, std::int64_t value)
{
    const int code = m_script.next(QStringLiteral("set %1=%2").arg(roleName(role)).arg(value));
    if (code == 0)
        m_numbers.insert(int(role), value);
    return code;
}

int FakeFtp::setFlag(GNKit::FtpRole role, bool value)
{
    const int code = m_script.next(QStringLiteral("set %1=%2").arg(roleName(role), value ? "true" : "false"));
    if (code == 0)
        m_numbers.insert(int(role), value ? 1 : 0);
    return code;
}

GBuffer FakeFtp::text(GNKit::FtpRole role) const
{
    return gflQByteArrayToGBuffer(m_texts.value(int(role)));
}

std::int64_t FakeFtp::number(GNKit::FtpRole role) const
{
    return m_numbers.value(int(role));
}

bool FakeFtp::flag(GNKit::FtpRole role) const
{
    return m_numbers.value(int(role)) != 0;
}

int FakeFtp::run(GNKit::FtpMethod method)
{
    const int code = m_script.next(QStringLiteral("run ") + methodName(method));
    if (code == 0 && method == GNKit::FtpMethod::ListLong && m_listener)
        for (const GNKit::DirEntry& entry : m_entries)
            m_listener->directoryEntry(entry);
    return code;
}

int FakeFtp::logOn(const GBuffer& host, int port)
{
    return m_script.next(QStringLiteral("logOn %1:%2").arg(QString::fromUtf8(gflToQByteArray(host))).arg(port));
}

QString FakeFtp::roleName(GNKit::FtpRole role)
{
    static const char* const names[] = {
        "RemoteHost", "RemotePort", "User", "Password", "Timeout", "Passive", "RemotePath",
        "RemoteFile", "LocalFile", "Overwrite", "TransferMode", "ProxyType", "ProxyHost", "ProxyPort",
        "ProxyUser", "ProxyPassword", "Connected", "AuthMode", "FileExists", "FileIsFolder", "FileSize",
        "FileIsLink", "ListingCut",
    };
    return QString::fromLatin1(names[int(role)]);
}

QString FakeFtp::methodName(GNKit::FtpMethod method)
{
    static const char* const names[] = {
        "LogOn", "LogOff", "ListLong", "ListNames", "DeleteFile", "MakeFolder", "RemoveFolder", "Upload",
        "Download",
    };
    return QString::fromLatin1(names[int(method)]);
}

} // namespace NetworkTest
