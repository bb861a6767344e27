#pragma once

// What the tests of the editor dispatch share: stand-ins for the dialogs other libraries supply,
// registered in the seven slots, an owner of a property set, and a host whose editors are the
// dispatch.

#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QVBoxLayout>

#include <functional>

namespace DispatchTesting {

// A dialog of another library as the dispatch sees it: it shows what it was built with
// (received()) and answers what its line edit holds (answer()): the value it started from (`start`),
// which OK untouched gives back, or what the test puts there. onAccept runs when it is accepted, as
// the remote-folder browser writes its map.
class StandInDialog : public QDialog
{
    Q_OBJECT

public:
    StandInDialog(QWidget* parent, const QString& received, const QString& start,
                  std::function<void(const QString&)> onAccept = {})
        : QDialog(parent)
        , m_received(received)
        , m_answer(new QLineEdit(start, this))
        , m_onAccept(std::move(onAccept))
    {
        m_answer->setObjectName(QStringLiteral("answer"));
        (new QVBoxLayout(this))->addWidget(m_answer);
    }

    QString received() const { return m_received; }
    QString answer() const { return m_answer->text(); }
    void setAnswer(const QString& text) { m_answer->setText(text); }

    void accept() override
    {
        if (m_onAccept)
            m_onAccept(answer());
        QDialog::accept();
    }

private:
    QString m_received;
    QLineEdit* m_answer;
    std::function<void(const QString&)> m_onAccept;
};

inline QString yesNo(bool flag)
{
    return flag ? QStringLiteral("yes") : QStringLiteral("no");
}

inline QString answerOf(QDialog& dialog)
{
    return static_cast<StandInDialog&>(dialog).answer();
}

// Fills every slot with a stand-in. What each receives, as its received() text, and the start of
// its answer in brackets:
//   variables text, condition  "text=<text>;name=<property name>" [the text]
//   location path              "title=<title>;location=<text form>;all=<yes|no>" [the text form];
//                              answers LocationInfo(answer)
//   XMP update rules           "value=<value>;owner=<yes|no>" [the value]
//   SQL statement              "query=<database request text>;parent=<yes|no>" [the request text];
//                              answers the request's variable
//   data sources               "value=<value>" [the value]
//   remote-folder browser      "map=<key>=<value>,..." (sorted) [the map's "FTPRemotePath"]; accepting
//                              writes "FTPRemotePath" = answer
inline void registerStandIns()
{
    using GuiLib::EditorDialogRegistry;
    EditorDialogRegistry& registry = EditorDialogRegistry::instance();
    const auto textDialog = [](QWidget* parent, const QString&, const QString& text, const QString& name) -> QDialog* {
        return new StandInDialog(parent, QStringLiteral("text=%1;name=%2").arg(text, name), text);
    };
    registry.variablesTextDialog = EditorDialogRegistry::VariablesText(textDialog, answerOf);
    registry.conditionDialog = EditorDialogRegistry::Condition(textDialog, answerOf);
    registry.locationPathDialog = EditorDialogRegistry::LocationPath(
        [](QWidget* parent, const QString& title, QVCore::LocationInfo* location, bool all) -> QDialog* {
            return new StandInDialog(
                parent, QStringLiteral("title=%1;location=%2;all=%3").arg(title, location->ToString(), yesNo(all)),
                location->ToString());
        },
        [](QDialog& dialog) { return QVCore::LocationInfo(answerOf(dialog)); });
    registry.updateXMPRulesDialog = EditorDialogRegistry::UpdateXMPRules(
        [](const QString& value, IPropertyParent* owner, QWidget* parent) -> QDialog* {
            return new StandInDialog(parent, QStringLiteral("value=%1;owner=%2").arg(value, yesNo(owner)), value);
        },
        answerOf);
    registry.sqlStatementDialog = EditorDialogRegistry::SqlStatement(
        [](const Variable& query, QWidget* parent, bool) -> QDialog* {
            const QString request = QVCore::DBRequestInfo(query).ToString();
            return new StandInDialog(parent, QStringLiteral("query=%1;parent=%2").arg(request, yesNo(parent)),
                                     request);
        },
        [](QDialog& dialog) { return QVCore::DBRequestInfo(answerOf(dialog)).ToVariable(); });
    registry.dataSourceDialog = EditorDialogRegistry::DataSource(
        [](const QString& value, QWidget* parent) -> QDialog* {
            return new StandInDialog(parent, QStringLiteral("value=%1").arg(value), value);
        },
        answerOf);
    registry.ftpBrowseDialog = EditorDialogRegistry::FtpBrowse(
        [](QMap<QString, QString>* map, QWidget* parent, Qt::WindowFlags, bool) -> QDialog* {
            QStringList entries;
            for (auto entry = map->cbegin(); entry != map->cend(); ++entry)
                entries << entry.key() + QLatin1Char('=') + entry.value();
            const QString remotePath = QStringLiteral("FTPRemotePath");
            return new StandInDialog(parent, QStringLiteral("map=") + entries.join(QLatin1Char(',')),
                                     map->value(remotePath),
                                     [map, remotePath](const QString& answer) { map->insert(remotePath, answer); });
        },
        answerOf);
}

// The owner of a property set: a parent widget, definition attributes and library items as set.
class TestOwner : public IPropertyParent
{
public:
    QWidget* widget = nullptr;
    QMap<QString, QString> attributes; // attribute key -> value, for every tag
    QStringList items;
    QStringList libraryRequests; // "context|tag|library context" per libraryItems call

    QString libraryContext() override { return QStringLiteral("LibraryContext"); }
    QWidget* parentWidget() override { return widget; }
    bool validateProperty(const QString&, QString&) override { return true; }
    QString parentName() override { return QStringLiteral("TestOwner"); }
    QString propertyAttribute(const QString&, const QString& attributeKey) override
    {
        return attributes.value(attributeKey);
    }
    QStringList libraryItems(const QString& contextName, const QString& tagName, const QString& context) override
    {
        libraryRequests << contextName + QLatin1Char('|') + tagName + QLatin1Char('|') + context;
        return items;
    }
    QString auxiliaryText() override { return QString(); }
};

// A host whose property editors are the client's dispatch, as TorvexClient's host is.
class DispatchingHost : public GuiTest::FakeAppProxy
{
public:
    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override
    {
        return GuiLib::TorvexEditorManager::editProperty(edit, cancelled);
    }
};

} // namespace DispatchTesting
