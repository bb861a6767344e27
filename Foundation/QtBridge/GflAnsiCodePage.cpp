#include "Foundation/QtBridge/GflAnsiCodePage.h"

#ifdef Q_OS_WIN

QString gflDecodeAnsi(const QByteArray& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

#else

#include "Foundation/Platform/PCodePageConversion.h"

#include <QStringDecoder>

namespace {

constexpr int WesternCodePage = 1252;

// Code page 1252 is Latin-1 but for 0x80-0x9F; its five unassigned bytes map to the C1 controls of
// the same value, as Windows does.
constexpr char16_t Cp1252HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(Cp1252HighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace

QString gflDecodeAnsi(const QByteArray& bytes)
{
    const int codePage = static_cast<int>(PCodePageConversion::systemAnsiCodePage());
    if (codePage != WesternCodePage) {
        // Other code pages come from the converters Qt was built with; without one, 1252 is used.
        const QByteArray number = QByteArray::number(codePage);
        QStringDecoder decoder(QByteArray("windows-" + number).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QByteArray("cp" + number).constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return decodeCp1252(bytes);
}

#endif
