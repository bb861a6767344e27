#pragma once

#include <QList>
#include <QString>
#include <QToolButton>

class QAction;
class QWidgetAction;

namespace GuiLib {

// A tool button that stands for one of several mutually exclusive actions (for instance a pane's
// views). It shows the text, icon and tool tip of the action that is on, or an override text. A
// click on its main part triggers the shown action, or opens the menu when that action is already
// on; the arrow part opens a menu listing every action as a full-width tool button.
class MenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuButton(QWidget* parent = nullptr);

    // Lists the action in the menu. The first action added is shown; later ones are shown when
    // they are checked when added or turned on afterwards. A null action is ignored.
    void addFacadeAction(QAction* action);

    // A non-empty text replaces the shown action's text (and a non-empty tool tip its tool tip);
    // an empty text shows the action's own again.
    void setOverrideText(const QString& text, const QString& toolTip = QString());

    QAction* currentAction() const { return m_currentAction; }
    QList<QAction*> facadeActions() const { return m_facadeActions; }

private slots:
    void processActionToggle(bool on);
    void hideMenu();
    void processFacadeAction(bool checked);

private:
    void updateFacade(QAction* action);
    QWidgetAction* makeMirrorAction(QAction* action);

    QAction* m_facadeAction;
    QAction* m_currentAction = nullptr;
    bool m_overrideActive = false;
    QString m_overrideText;
    QString m_overrideToolTip;
    QList<QAction*> m_facadeActions;
};

} // namespace GuiLib
