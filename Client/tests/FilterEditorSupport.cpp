/*
 * Drives the filter editor through the form layouts and combo boxes of its rows, and builds a
 * handler that checks a message box before closing it.
 */
#include "FilterEditorSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QTest>

using Client09::CustomFilterRow;

namespace FilterTest {

CustomFilterRow* childRow(const CustomFilterRow* row, int formRow)
{
    // itemAt() gives null for a row past the end or without a spanning item, and a widget of
    // another class is turned into null by the cast.
    const QLayoutItem* item = row->formLayout()->itemAt(formRow, QFormLayout::SpanningRole);
    return item ? qobject_cast<CustomFilterRow*>(item->widget()) : nullptr;
}

int rowCount(const CustomFilterRow* row)
{
    return row->formLayout()->rowCount();
}

void choose(CustomFilterRow* rule, const QString& attribute, const QString& op)
{
    rule->attributeBox()->setCurrentIndex(rule->attributeBox()->findData(attribute));
    if (!op.isEmpty())
        rule->operatorBox()->setCurrentIndex(rule->operatorBox()->findData(op));
}

GuiTest::ModalDialogDriver::Action expectMessage(const QString& text)
{
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failing QtTest macro returns from the lambda at once, so the box is then left
        // unclicked.
        QVERIFY2(box, "not a message box");
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    };
}

} // namespace FilterTest
