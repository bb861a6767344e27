// The rich-text tool tip of a generic property. Every text is inserted as plain text, so a tool tip
// or a value that came from a server shows as what it says, never as markup.
#include "TorvexSupportCommon/Properties/GenericProperty.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace TorvexSupportCommon {

namespace {

QTextCharFormat italic()
{
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

QString GenericProperty::toolTip() const
{
    const QString tip = IProperty::toolTip();
    if (tip.isEmpty())
        return QString();

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(gflTranslate(QStringLiteral("PropertyTooltip"), tip));

    const QString shown = shownValueText();
    if (!shown.isEmpty())
        cursor.insertText(QStringLiteral("\n\n") + shown, italic());

    if (IPropertyParent* propertyOwner = owner()) {
        const EditorKeyRow* current = findEditorKey(editor());
        if (current && current->auxiliaryTextTag && tagName() == *current->auxiliaryTextTag &&
            !currentValue().isEmpty())
            cursor.insertText(QStringLiteral(" (") + propertyOwner->auxiliaryText() + QLatin1Char(')'), italic());
        QString warning;
        if (!propertyOwner->validateProperty(tagName(), warning))
            cursor.insertText(QStringLiteral("\n\nWARNING: ") + warning, bold());
    }
    return document.toHtml();
}

} // namespace TorvexSupportCommon
