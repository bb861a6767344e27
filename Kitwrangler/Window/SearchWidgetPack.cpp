#include "Kitwrangler/Window/SearchWidgetPack.h"

#include "Kitwrangler/Startup/RunOptions.h"

#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QAction>

namespace Korvane {

QString EscapedMenuText(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

SearchWidgetPack::SearchWidgetPack(QWidget* parent, int width)
    : SearchWidgetBase(parent, width, SearchFieldVariant::PackInstaller)
    , m_applicationAction(new QAction(this))
    , m_installedApplicationsAction(new QAction(tr("Packs for installed applications only"), this))
    , m_oldVersionsAction(new QAction(tr("Show old versions"), this))
{
    const RunOptions& options = CurrentRunOptions();
    const bool forApplication = !options.applicationName.isEmpty();
    m_applicationAction->setText(
        EscapedMenuText(tr("Packs for %1 %2 only").arg(options.applicationName, options.applicationVersion)));
    m_applicationAction->setCheckable(forApplication);
    m_applicationAction->setChecked(forApplication);
    m_applicationAction->setVisible(forApplication);
    m_installedApplicationsAction->setCheckable(true);
    m_installedApplicationsAction->setChecked(!forApplication);
    m_applicationGroup = {m_applicationAction, m_installedApplicationsAction};
    m_oldVersionsAction->setCheckable(true);

    menu()->addAction(m_applicationAction);
    menu()->addAction(m_installedApplicationsAction);
    menu()->addSeparator();
    menu()->addAction(m_oldVersionsAction);
    menu()->addSeparator();
    connect(menu(), &QMenu::triggered, this, &SearchWidgetPack::CheckShowMenuItem);
}

void SearchWidgetPack::CheckShowMenuItem(QAction* action)
{
    for (const QVector<QAction*>* group : {&m_applicationGroup, &m_typeActions}) {
        if (!group->contains(action) || !action->isChecked())
            continue;
        for (QAction* other : *group) {
            if (other != action)
                other->setChecked(false);
        }
    }
    emit FilterChanged();
}

void SearchWidgetPack::AddTypes(const QStringList& types)
{
    for (const QString& type : types) {
        if (type.isEmpty() || Types().contains(type))
            continue;
        auto* action = new QAction(EscapedMenuText(tr("Show %1 packs only").arg(type)), this);
        action->setCheckable(true);
        action->setData(type);
        const QString key = type.toLower();
        qsizetype position = 0;
        while (position < m_typeActions.size() && !(key < m_typeActions.at(position)->data().toString().toLower()))
            ++position;
        if (position < m_typeActions.size())
            menu()->insertAction(m_typeActions.at(position), action);
        else
            menu()->addAction(action);
        m_typeActions.insert(position, action);
    }
}

void SearchWidgetPack::SelectType(const QString& type)
{
    AddTypes({type});
    for (QAction* action : std::as_const(m_typeActions))
        action->setChecked(action->data().toString() == type);
}

QStringList SearchWidgetPack::Types() const
{
    QStringList types;
    for (const QAction* action : m_typeActions)
        types.append(action->data().toString());
    return types;
}

QString SearchWidgetPack::CheckedType() const
{
    for (const QAction* action : m_typeActions) {
        if (action->isChecked())
            return action->data().toString();
    }
    return QString();
}

} // namespace Korvane
