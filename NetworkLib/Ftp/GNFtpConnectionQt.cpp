#include "NetworkLib/Ftp/GNFtpConnectionQt.h"

#include "NetworkLib/Ftp/GNFtpConnectionImp.h"
#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"
#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/QtBridge/GflConversions.h"

namespace {

GBuffer utf8(const QString& text)
{
    return gflQByteArrayToGBuffer(text.toUtf8());
}

GBuffer bytes(const QByteArray& data)
{
    return gflQByteArrayToGBuffer(data);
}

GNFtpConnectionImp* create(int kind)
{
    if (kind == GNFtpConnectionQt::Ftp) {
        GNFactory* factory = GNFactory::instance();
        return factory ? factory->createFtp() : nullptr;
    }
    if (kind == GNFtpConnectionQt::Sftp)
        return new GNIPWorksSFtpConnectionImp();
    return nullptr;
}

} // namespace

GNFtpConnectionQt::GNFtpConnectionQt(int kind) : m_imp(create(kind))
{
    if (!m_imp)
        throw GNException(GNMessages::UnsupportedServerType);
}

GNFtpConnectionQt::~GNFtpConnectionQt() = default;

void GNFtpConnectionQt::connect(const QString& host, const QString& user, const QString& password,
                                int timeoutSeconds, int port)
{
    m_imp->connect(utf8(host), utf8(user), utf8(password), timeoutSeconds, port);
}

void GNFtpConnectionQt::setPassive(bool passive)
{
    m_imp->setPassive(passive);
}

void GNFtpConnectionQt::abort()
{
    m_imp->abort();
}

void GNFtpConnectionQt::listFolder(const QByteArray& path, GNFtpItemCallback* callback)
{
    m_imp->listFolder(bytes(path), callback);
}

void GNFtpConnectionQt::setProxy(int type, const QString& host, const QString& user, const QString& password,
                                 int port)
{
    m_imp->setProxy(type, utf8(host), utf8(user), utf8(password), port);
}

void GNFtpConnectionQt::changeFolder(const QByteArray& path)
{
    m_imp->changeFolder(bytes(path));
}

QByteArray GNFtpConnectionQt::currentFolder()
{
    return gflToQByteArray(m_imp->currentFolder());
}

QString GNFtpConnectionQt::hostKeyNotice() const
{
    const GBuffer notice = m_imp->hostKeyNotice();
    return QString::fromUtf8(notice.constData(), notice.length());
}
