#pragma once

#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesProperties.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QString>

#include <memory>

class QListWidget;
class QListWidgetItem;
class QSplitter;
class UpdateXMPRules;

namespace TorvexSupportCommon {
class PropertiesExplorerForm;
class PropertyCollection;
} // namespace TorvexSupportCommon

namespace GuiLib {

// The editor of a set of XMP update rules ("updatexmprules"): the list of rules by name beside a
// form with the properties of the current rule. Edits reach a rule when another rule becomes
// current, when a rule is added and on "Ok"; "Cancel" keeps nothing. A rule set that cannot be
// read silently becomes an empty one. Names are unique without regard to case: a rename to a
// taken name is undone. For the properties' own editors the dialog is their owner (context
// "UpdateXMPRules"); library choices come from the owner of the edited property set.
//
// The splitter state is kept in the host's settings under
// "Editors/UpdateXMPRulesDialog_SplitterState"; the host keeps the dialog's geometry. Object
// names: "rulesList", "addButton", "removeButton", "propertiesForm", "okButton", "cancelButton".
// Run it with exec() and read rulesXml() after an accepted run. Main thread only;
// IAppProxy::instance() must be set.
class UpdateXMPRulesDialog : public QDialog, public IPropertyParent
{
    Q_OBJECT

public:
    // owner: the owner of the edited property set, or null; not owned.
    UpdateXMPRulesDialog(const QString& rules, IPropertyParent* owner, QWidget* parent);
    ~UpdateXMPRulesDialog() override;

    QString rulesXml() const;

    QString libraryContext() override;
    QWidget* parentWidget() override;
    bool validateProperty(const QString& tagName, QString& warning) override;
    QString parentName() override;
    QString propertyAttribute(const QString& tagName, const QString& attributeKey) override;
    QStringList libraryItems(const QString& contextName, const QString& tagName,
                             const QString& libraryContext) override;
    QString auxiliaryText() override;

public slots:
    void AddButtonClicked();
    void RemoveButtonClicked();
    void CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous);
    void PropertyChangedHandler();
    void SubmitRule(QListWidgetItem* item);
    void ShowRule(QListWidgetItem* item);
    void AcceptDialog();

private:
    void clearForm();

    std::unique_ptr<UpdateXMPRules> m_rules;
    UpdateXMPRulesProperties m_properties;
    IPropertyParent* m_owner;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
    QListWidget* m_list;
    TorvexSupportCommon::PropertiesExplorerForm* m_form;
    QSplitter* m_splitter;
};

} // namespace GuiLib
