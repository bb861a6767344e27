#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

#include <limits>

namespace TorvexSupportCommon {

namespace {

// Gives the messages their translation context, "TorvexSupportCommon::StorableText".
class StorableText
{
    Q_DECLARE_TR_FUNCTIONS(TorvexSupportCommon::StorableText)
};

// The position users count, from 1, of the character at the UTF-16 index `at`: characters as they
// see them (code points), so a character outside the BMP before it counts once, not twice.
qsizetype shownPosition(const QString& text, int at)
{
    return QStringView(text).left(at).toUcs4().size() + 1;
}

QString holdsMessage(const QString& where, const QString& text, int at)
{
    return StorableText::tr("%1 holds the control character %2 at position %3, which cannot be stored.")
        .arg(where, characterCode(text, at))
        .arg(shownPosition(text, at));
}

QString atOkMessage(const QString& holds)
{
    return holds + QLatin1Char(' ') + StorableText::tr("Remove it, then press OK again.");
}

// Why a typed change was not taken, shown at the field.
void showRefusal(QWidget* field, const QString& text, int at)
{
    const QString message = holdsMessage(StorableText::tr("The text"), text, at) + QLatin1Char(' ')
        + StorableText::tr("The change was not taken.");
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
}

// Refuses texts with characters that cannot be stored, then asks the given validator.
class StorableTextValidator : public QValidator
{
public:
    // Goes with the given validator (a property's goes with its property), else with the edit.
    StorableTextValidator(QLineEdit* edit, QValidator* inner)
        : QValidator(inner ? static_cast<QObject*>(inner) : edit)
        , m_edit(edit)
        , m_inner(inner)
    {
    }

    State validate(QString& input, int& position) const override
    {
        const int at = unstorableCharacterAt(input);
        if (at >= 0) {
            // Only an edit of the user's is refused aloud: a stored value shown as it is is no edit.
            if (m_edit && m_edit->isModified())
                showRefusal(m_edit, input, at);
            return Invalid;
        }
        return m_inner ? m_inner->validate(input, position) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QValidator> m_inner;
};

} // namespace

int unstorableCharacterAt(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text.at(at).unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            ++at;
            continue;
        }
        const bool control = unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
        if (control || QChar::isSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF)
            return int(at);
    }
    return -1;
}

QString characterCode(const QString& text, int position)
{
    return QStringLiteral("U+%1").arg(uint(text.at(position).unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

QString unstorableTextMessage(const QString& where, const QString& text)
{
    const int at = unstorableCharacterAt(text);
    return at < 0 ? QString() : atOkMessage(holdsMessage(where, text, at));
}

void keepWholeText(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void guardLineEdit(QLineEdit* edit, QValidator* validator)
{
    keepWholeText(edit);
    edit->setValidator(new StorableTextValidator(edit, validator));
}

StorableTextEdit::StorableTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void StorableTextEdit::insertFromMimeData(const QMimeData* source)
{
    const QString inserted = source->text();
    const int at = unstorableCharacterAt(inserted);
    if (at < 0) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Named at its place in the text the field would have shown.
    const QTextCursor cursor = textCursor();
    const QString text = toPlainText();
    const QString wouldShow = text.left(cursor.selectionStart()) + inserted + text.mid(cursor.selectionEnd());
    showRefusal(this, wouldShow, cursor.selectionStart() + at);
}

} // namespace TorvexSupportCommon
