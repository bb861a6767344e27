#pragma once

#include <QDomElement>
#include <QString>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QToolButton;

namespace Client09 {

class CustomFilterDialogTool;
class CustomFilterValueWidget;

// A row of the custom filter editor, which writes itself into the filter document.
class CustomFilterRowBase : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void writeXml(QDomElement& parent) = 0;
};

// The head line of a group: "All" or "Any" "of the following rules:". It writes the group's "op".
class CustomFilterMatchCriteriaRow : public CustomFilterRowBase
{
    Q_OBJECT

public:
    // Indented by `indent` steps; shows the match value ("and", "or"), else the first.
    CustomFilterMatchCriteriaRow(unsigned int indent, CustomFilterDialogTool* tool, const QString& matchValue,
        QWidget* parent = nullptr);

    void writeXml(QDomElement& parent) override;

    QComboBox* matchBox() const { return m_matchBox; }

private:
    QComboBox* m_matchBox;
    CustomFilterDialogTool* m_tool;
};

// The root (level 0, holding the top group), a group (a head line, then rules and groups, one per
// row of its form layout) or a rule (attribute, operator and value, with buttons to remove it and
// to add a rule or a group after it). Groups nest at most kMaxFilterGroupDepth deep: deeper
// elements of a file are read as rules, and a rule that deep offers no group.
class CustomFilterRow : public CustomFilterRowBase
{
    Q_OBJECT

public:
    // A new row; a group comes with its head line and one empty rule.
    CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, bool isGroup, QWidget* parent = nullptr);
    // A row read from a filter document: a group reads its child elements (an element with child
    // nodes is a group), a rule its attribute, operator and value.
    CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, const QDomElement& element, bool isGroup,
        QWidget* parent = nullptr);

    void writeXml(QDomElement& parent) override;

    unsigned int level() const { return m_level; }
    bool isRule() const { return m_attributeBox != nullptr; }
    QFormLayout* formLayout() const { return m_formLayout; }
    // The rule's parts; null for the root and groups.
    QComboBox* attributeBox() const { return m_attributeBox; }
    QComboBox* operatorBox() const { return m_operatorBox; }
    CustomFilterValueWidget* valueWidget() const { return m_valueWidget; }
    QToolButton* removeButton() const { return m_removeButton; }
    QToolButton* addButton() const { return m_addButton; }
    QToolButton* addGroupButton() const { return m_addGroupButton; }

signals:
    // A rule asks its group for a new rule (false) or group (true) after it.
    void AddRowSignal(bool isGroup, Client09::CustomFilterRow* row);
    void DeleteRowSignal(Client09::CustomFilterRow* row);

public slots:
    void DoAddRow();
    void DoDeleteRow();
    void DoAddConditionRow();
    void AddRow(bool isGroup, Client09::CustomFilterRow* sender);
    void DeleteRow(Client09::CustomFilterRow* row);
    void FilterAttributesCBChanged(int index);
    void FilterConditionsCBChanged(int index);
    void SetValueWidget(const QString& op);

private:
    explicit CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, QWidget* parent);
    void buildRuleLine();
    void readRule(const QDomElement& element);
    void connectChild(CustomFilterRow* child);
    void addChild(CustomFilterRowBase* child);

    unsigned int m_level;
    QFormLayout* m_formLayout;
    QComboBox* m_attributeBox = nullptr;
    QComboBox* m_operatorBox = nullptr;
    CustomFilterValueWidget* m_valueWidget = nullptr;
    QToolButton* m_removeButton = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_addGroupButton = nullptr;
    CustomFilterDialogTool* m_tool;
};

} // namespace Client09
