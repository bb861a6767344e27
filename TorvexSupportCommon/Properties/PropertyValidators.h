#pragma once

#include <QString>
#include <QValidator>

namespace TorvexSupportCommon {

// Validators of property values that have a shape of their own. Each only judges the text: none
// changes it (no fixup) and the cursor position is ignored. Intermediate lets a line edit go on
// taking input; Invalid blocks it.

// Server addresses: empty, or a URL that QUrl reads tolerantly; anything else is Intermediate.
class URLValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Times of day as "hh:mm" (the line edit's "99:99" mask). Empty and untouched masks (":" and
// "  :  ") are Acceptable; other texts must be an even number of digits, colons and two digits,
// with hour 0..23 and minute 0..59, else Intermediate.
class TimeValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Lists of e-mail addresses joined by a separator. Empty parts are dropped, the others are not
// trimmed; every part must be a whole address, else Intermediate. No part is Acceptable.
class EmailsValidator : public QValidator
{
    Q_OBJECT

public:
    explicit EmailsValidator(const QString& separator, QObject* parent = nullptr);
    State validate(QString& input, int& position) const override;

private:
    QString m_separator;
};

// File-name patterns, one per line (empty lines dropped): each needs a wildcard ('*' or '?') and
// none of \ / : < > | ". The first failing line makes the text Invalid.
class FilePatternsValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace TorvexSupportCommon
