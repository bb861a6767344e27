/*
 * Fills a checkable menu of search fields, keeps a search text for each view and splits it into
 * terms. The constructor adds the fields with their starting checks, then applies the stored ones;
 * a triggered menu action writes the checked ids back. A view change arrives from Messanger, hides
 * the other view's fields and swaps the text in the line edit, which belongs to m_currentView.
 */
#include "Client/Shell/SearchWidget.h"

#include "BasicQtGui/Search/SearchStringSplit.h"
#include "BasicQtGui/Search/SearchWidgetMenu.h"
#include "Client/Shell/Messanger.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>

namespace Client09 {

namespace {

const QString kFieldsKey = QStringLiteral("Workspace/SearchFields");

struct FieldEntry
{
    int id;
    const char* text;
    bool checkedAtStart;
};

// The macro only marks the texts for translation; addFields() translates them when the menu is
// built, since this table exists before a translator is installed.
const FieldEntry kFields[] = {
    {SearchWidget::JobNameField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &job name"), true},
    {SearchWidget::JobCardField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &job card"), false},
    {SearchWidget::MessageField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &message"), true},
    {SearchWidget::MessageJobNameField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &job name"), true},
    {SearchWidget::ModuleField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &module"), false},
    {SearchWidget::FlowField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &flow"), false},
    {SearchWidget::FlowElementField, QT_TRANSLATE_NOOP("Client09::SearchWidget", "Search &flow element"), false},
};

bool belongsToJobsView(int id)
{
    return id == SearchWidget::JobNameField || id == SearchWidget::JobCardField;
}

} // namespace

SearchWidget::SearchWidget(QWidget* parent, int width)
    : SearchWidgetBase(parent, width)
{
    addFields();
    connect(Messanger::instance(), &Messanger::changeView, this, &SearchWidget::changeView);
    // After the base's own connection: a toggled field searches first, then is saved.
    connect(menu(), &QMenu::triggered, this, &SearchWidget::saveState);
    restoreState();
}

void SearchWidget::addFields()
{
    for (const FieldEntry& field : kFields) {
        QAction* action = menu()->addAction(tr(field.text));
        action->setCheckable(true);
        action->setData(field.id);
        action->setChecked(field.checkedAtStart);
    }
}

void SearchWidget::restoreState()
{
    // Stored fields only add checks: a field checked at start stays checked.
    const QVariantList stored = QSettings().value(kFieldsKey).toList();
    for (const QVariant& entry : stored) {
        // A stored id without an action is skipped.
        if (QAction* action = settingsAction(entry.toInt()))
            action->setChecked(true);
    }
}

void SearchWidget::saveState()
{
    // Hidden actions count too, so the fields checked for the other view are kept.
    QVariantList stored;
    const QList<QAction*> actions = menu()->actions();
    for (const QAction* action : actions) {
        if (action->isChecked())
            stored.append(action->data());
    }
    QSettings().setValue(kFieldsKey, stored);
}

void SearchWidget::changeView(ViewType view)
{
    // A value other than MessagesView counts as JobsView.
    const ViewType shown = view == MessagesView ? MessagesView : JobsView;
    const QList<QAction*> actions = menu()->actions();
    for (QAction* action : actions)
        action->setVisible(belongsToJobsView(action->data().toInt()) == (shown == JobsView));

    // The text is stored under the old view before m_currentView changes; in the other order it
    // would overwrite the new view's text.
    m_viewTexts[m_currentView] = lineEdit()->text();
    m_currentView = shown;
    setText(m_viewTexts.value(shown));
}

QStringList SearchWidget::searchTerms(ViewType view) const
{
    // m_viewTexts is written only on a view change, so the current view's text must come from the
    // line edit.
    if (view == m_currentView)
        return splitSearchString(lineEdit()->text());
    return splitSearchString(m_viewTexts.value(view));
}

} // namespace Client09
