#pragma once

#include "BasicQtGui/Search/SearchWidgetBase.h"

#include <QStringList>
#include <QVector>

class QAction;

namespace Korvane {

// The search field above the main window's pack tree, with a filter menu: the packs of the
// application the command line names or of the installed applications (at most one of the two
// checked by the user), older versions shown or not, and the packs of one type (at most one type
// checked by the user). Started for an application (the app option), the field shows only its
// packs; otherwise only those of the installed applications.
//
// The base emits search() when an entry is chosen, before the check states are final; FilterChanged
// follows with the final states. Type entries are added as types are met and never removed.
// Main thread only.
class SearchWidgetPack : public SearchWidgetBase
{
    Q_OBJECT

public:
    SearchWidgetPack(QWidget* parent, int width);

    // Adds an entry for each type not yet present (exact comparison; empty types are passed over),
    // in the menu's order of types by their lower-case text.
    void AddTypes(const QStringList& types);
    // Adds the type when needed and checks its entry alone; an empty type unchecks every type.
    void SelectType(const QString& type);
    // The types of the entries, in menu order.
    QStringList Types() const;
    // The type of the first checked entry; empty when none is checked.
    QString CheckedType() const;

    // The main window reads their states; it names the application action after the application.
    QAction* ApplicationAction() const { return m_applicationAction; }
    QAction* InstalledApplicationsAction() const { return m_installedApplicationsAction; }
    QAction* OldVersionsAction() const { return m_oldVersionsAction; }

signals:
    void FilterChanged();

public slots:
    void CheckShowMenuItem(QAction* action);

private:
    QAction* m_applicationAction;
    QAction* m_installedApplicationsAction;
    QAction* m_oldVersionsAction;
    QVector<QAction*> m_applicationGroup;
    QVector<QAction*> m_typeActions;
};

// Outside text as a menu entry's text: '&' shows as itself rather than marking a shortcut.
QString EscapedMenuText(const QString& text);

} // namespace Korvane
