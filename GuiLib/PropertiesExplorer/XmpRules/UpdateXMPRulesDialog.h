#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListDialog.h"
#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesProperties.h"

#include <QString>

#include <memory>

class UpdateXMPRules;

namespace GuiLib {

// The editor of a set of XMP update rules ("updatexmprules"): the list of rules by name beside a
// form with the properties of the current rule, with the steps of a RecordListDialog. Edits reach
// a rule when another rule becomes current, when a rule is added and on "Ok"; "Cancel" keeps
// nothing. A rule set that cannot be read silently becomes an empty one. New rules are
// "Update Rule 1", 2, ... (the first free). Names follow the list's name rule (RecordListSteps:
// not empty, unique without regard to case and surrounding blanks): a rename it refuses is undone. A rule keeps the properties of its value type only as it is written
// (ruleKeys): the languages for "Localized text", the precision for "Number". For the properties'
// own editors the dialog is their owner (context "UpdateXMPRules"); library choices come from the
// owner of the edited property set.
//
// The splitter state is kept in the host's settings under
// "Editors/UpdateXMPRulesDialog_SplitterState"; the host keeps the dialog's geometry. Object
// names: the list "rulesList" and those of RecordListDialog. Run it with exec() and read rulesXml()
// after an accepted run. Main thread only; IAppProxy::instance() must be set.
class UpdateXMPRulesDialog : public RecordListDialog
{
    Q_OBJECT

public:
    // owner: the owner of the edited property set, or null; not owned.
    UpdateXMPRulesDialog(const QString& rules, IPropertyParent* owner, QWidget* parent);
    ~UpdateXMPRulesDialog() override;

    QString rulesXml() const;

    // The owner's choices, asked under the owner's own context name; none without owner.
    QStringList libraryItems(const QString& contextName, const QString& tagName,
                             const QString& libraryContext) override;

private:
    TorvexFields& records() override;
    QVCore::FlowObjectField createRecord(const QString& shownName) override;
    QString numberedName(int number) const override;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> collectionOf(
        const QVCore::FlowObjectField& record) override;
    void writeRecord(TorvexSupportCommon::PropertyCollection& collection, QVCore::FlowObjectField& record) override;

    std::unique_ptr<UpdateXMPRules> m_rules;
    UpdateXMPRulesProperties m_properties;
    IPropertyParent* m_owner;
};

} // namespace GuiLib
