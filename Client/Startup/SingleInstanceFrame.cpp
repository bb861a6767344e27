/*
 * Packs a text into a length-prefixed frame and takes such a frame apart again as its bytes come
 * in pieces. For "act" the frame has 7 bytes: 0, 0, 0, 3 and the three letters. append() collects
 * and examine() judges, until the state leaves Incomplete for good.
 */
#include "Client/Startup/SingleInstanceFrame.h"

#include <QStringDecoder>
#include <QtEndian>

namespace Client09::SingleInstanceFrame {

namespace {

constexpr int kLengthBytes = 4;

} // namespace

QByteArray encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > kMaxTextBytes)
        return QByteArray();
    QByteArray frame(kLengthBytes, '\0');
    qToBigEndian(quint32(utf8.size()), frame.data());
    return frame + utf8;
}

Reader::State Reader::append(const QByteArray& bytes)
{
    if (m_state != Incomplete)
        return m_state;
    m_bytes += bytes;
    examine();
    return m_state;
}

void Reader::examine()
{
    if (m_bytes.size() < kLengthBytes)
        return;
    const quint32 length = qFromBigEndian<quint32>(m_bytes.constData());
    if (length > quint32(kMaxTextBytes)) {
        m_state = Invalid;
        return;
    }
    // With length 3 the frame size is 7: 6 bytes keep waiting, 8 are Invalid.
    const qsizetype frameSize = kLengthBytes + qsizetype(length);
    if (m_bytes.size() < frameSize)
        return;
    if (m_bytes.size() > frameSize) {
        m_state = Invalid;
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(m_bytes).sliced(kLengthBytes));
    m_state = decoder.hasError() ? Invalid : Complete;
    if (m_state == Complete)
        m_text = text;
    // No longer needed, as append() takes no more bytes in a final state.
    m_bytes.clear();
}

} // namespace Client09::SingleInstanceFrame
