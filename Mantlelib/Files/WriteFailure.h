#pragma once

#include <QCoreApplication>
#include <QString>

namespace QVCore {

// Why a file or folder could not be written where it was meant to go, as the user is told.
struct WriteFailure
{
    Q_DECLARE_TR_FUNCTIONS(QVCore::WriteFailure)

public:
    enum Reason { None, NoSpace, NoPermission, NameExists, FolderMissing, SourceUnreadable, Other };

    WriteFailure() = default;
    WriteFailure(Reason why, const QString& words = QString()) : reason(why), systemText(words) { }

    Reason reason = None;
    // The system's own words for an Other failure ("File too large"), when it gave any.
    QString systemText;

    bool failed() const { return reason != None; }
    // The reason as a clause that follows a colon: "there is not enough free space on the disk".
    QString text() const;
};

} // namespace QVCore
