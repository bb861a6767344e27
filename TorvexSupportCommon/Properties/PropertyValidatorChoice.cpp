/*
 * Chooses the validator for a property's input. The rules are tried from the strongest to the
 * weakest and the first that applies returns, which is the header's "last rule wins" read
 * backwards. A pattern that compiles settles the choice at once; otherwise tag names and editor
 * type decide. Each validator is a new child of the given parent, so with a null parent the caller
 * has to delete it.
 */
#include "TorvexSupportCommon/Properties/PropertyValidatorChoice.h"

#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDebug>
#include <QIntValidator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

QValidator* numberValidator(const QString& tagName, QObject* parent)
{
    if (tagName == XMLKey::CORNERINGFACTOR)
        return new QIntValidator(-90, 90, parent);
    // Nine digits either way still fit a 32-bit int, which is what QIntValidator works with.
    if (tagName == XMLKey::SETJOBPRIORITY)
        return new QIntValidator(-999999999, 999999999, parent);
    // The client cannot use 0: no refresh would ever come, and no processed job would be shown.
    if (tagName == XMLValues::UP_TS_REFRESHINTERVAL || tagName == XMLValues::UP_TS_INFORMATIONPERIOD)
        return new QIntValidator(1, 999999, parent);
    return new QIntValidator(0, 999999, parent);
}

QValidator* patternValidator(const QString& tagName, const QString& pattern, QObject* parent)
{
    // The whole text has to match: "[0-9]+" takes "12" but not "12a".
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    if (!expression.isValid()) {
        qWarning().noquote() << "The validation pattern of the property" << tagName
                             << "does not compile:" << expression.errorString() << "- its input is not checked.";
        return nullptr;
    }
    return new QRegularExpressionValidator(expression, parent);
}

} // namespace

// The listed tags count as times whatever their editor type is, so either test is enough.
bool isTimeOfDay(const QString& editorType, const QString& tagName)
{
    return editorType == XMLValues::EDITORTYPE_TIME || tagName == XMLValues::UP_AD_CLEANUPAT
        || tagName == XMLKey::ALLOWFROM || tagName == XMLKey::ALLOWTO;
}

QValidator* createPropertyValidator(const QString& editorType, const QString& tagName, const QString& validation,
                                    QObject* parent)
{
    if (!validation.isEmpty()) {
        // Null means the pattern did not compile; the choice then goes on with the rules below.
        if (QValidator* pattern = patternValidator(tagName, validation, parent))
            return pattern;
    }
    if (tagName == XMLValues::UP_MS_SMTPSERVADDR || tagName == XMLKey::FTPSERVER || tagName == XMLKey::POP3SERVER)
        return new URLValidator(parent);
    // Stands before the number rule, so a time tag whose editor type is "number" still gets the
    // time check.
    if (isTimeOfDay(editorType, tagName))
        return new TimeValidator(parent);
    if (tagName == XMLValues::UP_MS_REPLYEMAIL || tagName == XMLKey::CCADDRESSES)
        return new EmailsValidator(QStringLiteral(";"), parent);
    // Must also come before the number rule, whose 0 to 999999 would let through 0 or 70000 as a
    // port.
    if (tagName == XMLValues::UP_IC_SARVOLTPORT || tagName == XMLValues::UP_IC_SANDRELPORT)
        return new QIntValidator(1, 65535, parent);
    if (editorType == XMLValues::EDITORTYPE_NUMBER)
        return numberValidator(tagName, parent);
    // No rule applies, so the caller gets no validator and must expect null.
    return nullptr;
}

} // namespace TorvexSupportCommon
