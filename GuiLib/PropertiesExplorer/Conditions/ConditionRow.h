#pragma once

#include "Mantlelib/Variables/Condition.h"

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace TorvexSupportCommon {
class GenericProperty;
}

namespace GuiLib {

// One line of a condition with variables: the connector to the line above (AND, OR, or "----",
// which asks for the line's removal), the left side (a text with variables, edited through the
// "sltextwithvar" editor), the comparison operator offered for the left side's data type, the
// right-hand value and the type label. The data type is that of the left side when it is a single
// known variable, else 0 (Text); the first line has no connector and cannot be removed.
//
// The row owns its value property and rebuilds it (and its in-place editor, at the same place)
// when the data type asks for another editor type while the value is typed in place; a value the
// new field refuses (a text on a number line) is shown refused at once, as if typed there, and is no
// value of the line until it is mended. Object
// names: "connectorChoice", "leftSideEdit", "leftSideButton", "operatorChoice", "valueEditor",
// "typeLabel". Main thread only.
class ConditionRow : public QWidget
{
    Q_OBJECT

public:
    // Without an item the line is empty: text operators, "Equal to", an empty value typed in place.
    ConditionRow(QWidget* parent, const QString& propertyName, bool isOrConnector, const ConditionItem* item,
                 bool firstRow);
    ~ConditionRow() override;

    ConditionItem conditionItem() const;
    // 1 when the connector choice is not "AND", else 0.
    int isOr() const;

signals:
    void remove(GuiLib::ConditionRow* row);
    // The connector changed.
    void opChanged();
    void conditionChanged();

public slots:
    // The connector choice changed.
    void operatorChanged(const QString& text);
    // The comparison operator changed; an empty text (the list being replaced) does nothing.
    void operationChanged(const QString& text);
    // Opens the left side's editor; a cancelled edit changes nothing.
    void changeLeftSideExp();
    // The left side changed: its data type chooses the operators, the value editor and its shown state.
    void leftExpChanged();
    void propertyChangedHandler();
    // Hands the value editor's edit to the value property.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the line before its value editor, left to right, and the type label after it.
    void addConnector(bool isOrConnector, bool firstRow);
    QHBoxLayout* leftSideField();
    QComboBox* operatorChoice();
    QLabel* typeLabel();

    void buildValueEditor(const QString& editorType, const QString& currentEditor, const QString& value);
    void setValueToolTip(const QString& shownValue);
    void releaseValueFocus();

    QString m_propertyName;
    int m_dataType = 0;
    QComboBox* m_connector;
    QLineEdit* m_leftSide;
    QComboBox* m_operator;
    QStringListModel* m_operators;
    QLabel* m_typeLabel;
    QHBoxLayout* m_layout;
    std::unique_ptr<TorvexSupportCommon::GenericProperty> m_valueProperty;
    QWidget* m_valueEditor = nullptr;
};

} // namespace GuiLib
