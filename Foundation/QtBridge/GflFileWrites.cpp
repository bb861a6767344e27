#include "Foundation/QtBridge/GflFileWrites.h"

qint64 gflWriteAll(QFileDevice& file, const char* data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 taken = file.write(data + written, length - written);
        if (taken <= 0)
            break;
        written += taken;
    }
    return written;
}
