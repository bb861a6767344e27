/*
 * Shows property keys as translated texts cut to the box's present width. Each value item keeps
 * its untranslated key as data and its text is derived from that, so a resize works the texts out
 * anew and a widened box gets back letters a narrow one had cut. The preferred width is measured
 * from the whole texts for the same reason. The constructor adds the empty item before fill
 * appends values, and the painting relies on its index 0.
 */
#include "TorvexSupportCommon/Properties/DropDownBox.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "XmlVocabulary/XMLValues.h"

#include <QListView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace TorvexSupportCommon {

using QVCore::XMLValues;

DropDownBox::DropDownBox(const QString& tagName, QWidget* parent)
    : QComboBox(parent),
      m_tagName(tagName)
{
    addItem(QString());
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setRowHidden(0, true);
}

void DropDownBox::fill(const QString& valueType)
{
    const QStringList keys = valueType == XMLValues::EDITORTYPE_BOOL
        ? QStringList{XMLValues::YES, XMLValues::NO}
        : QVCore::enumItemList(valueType);
    for (const QString& key : keys)
        addItem(shownText(key), key);
}

QString DropDownBox::wholeText(const QString& key) const
{
    return m_tagName == XMLValues::UP_UI_LANGUAGE ? key : gflTranslate(QStringLiteral("PropertyEnums"), key);
}

int DropDownBox::editFieldWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

QString DropDownBox::shownText(const QString& key) const
{
    return fontMetrics().elidedText(wholeText(key), Qt::ElideRight, editFieldWidth());
}

QSize DropDownBox::sizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString key = itemData(i).toString();
        if (!key.isEmpty())
            widest = qMax(widest, fontMetrics().horizontalAdvance(wholeText(key)));
    }
    // The width beside the edit field, where the texts are elided to, as the list is now.
    const QSize hint = QComboBox::sizeHint();
    // Trace: a box 100 wide with an edit field of 76 spends 24 on frame and arrow, so a widest
    // text of 120 asks for 144. The base hint wins when it is larger, which also covers a box
    // without value items, where widest stays 0.
    return QSize(qMax(hint.width(), width() - editFieldWidth() + widest), hint.height());
}

QSize DropDownBox::minimumSizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize ellipsis(fontMetrics().horizontalAdvance(QChar(0x2026)), fontMetrics().height());
    const QSize narrowest = style()->sizeFromContents(QStyle::CT_ComboBox, &option, ellipsis, this);
    return QSize(narrowest.width(), QComboBox::minimumSizeHint().height());
}

void DropDownBox::elideItems()
{
    for (int i = 0; i < count(); ++i) {
        const QString key = itemData(i).toString();
        if (!key.isEmpty())
            setItemText(i, shownText(key));
    }
}

void DropDownBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    elideItems();
}

void DropDownBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // An index below 1 covers both no current item (-1) and the empty item 0. The option is
    // changed after the frame is drawn, so the fading reaches the label alone.
    if (!placeholderText().isEmpty() && currentIndex() < 1) {
        QColor faded = palette().color(QPalette::Text);
        faded.setAlpha(128);
        option.palette.setColor(QPalette::ButtonText, faded);
        option.palette.setColor(QPalette::Text, faded);
        option.currentText = placeholderText();
        option.currentIcon = QIcon();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace TorvexSupportCommon
