#pragma once

#include <QList>
#include <QObject>
#include <QRecursiveMutex>

class QSettings;

namespace ClientLib09 {

class IPersistAction;

// The pending submissions and pushes, in the order added; owns them. changed() follows every
// change so that the list can be stored at once (a crash must not lose pending work).
class PersistActionList : public QObject
{
    Q_OBJECT

public:
    explicit PersistActionList(QObject* parent = nullptr);
    ~PersistActionList() override;

    // Keeps the action when its connection is registered; otherwise deletes it. True when kept.
    bool add(IPersistAction* action);
    void removeByName(const QString& name);
    void removeConnection(ulong serverId);
    QList<IPersistAction*> actions() const;

    // settings is positioned on "PersistActions"; the groups read are removed from it. Loading
    // emits nothing: the facade stores the list once both kinds are read.
    void loadSubmitActions(QSettings& settings);
    void loadPushActions(QSettings& settings);

public slots:
    void performActions(ulong serverId);
    void performAllActions();

signals:
    void changed();

private:
    template <typename Keep>
    bool dropUnless(Keep keep);
    // Calls readOne(settings, serverId) inside group of every stored key of a registered
    // connection, then removes that group.
    template <typename ReadOne>
    void loadGroups(QSettings& settings, const QString& group, ReadOne readOne);

    // Recursive: performing an action changes file statuses, and a slot of the interface may
    // cancel a transfer from inside that signal.
    mutable QRecursiveMutex m_mutex;
    QList<IPersistAction*> m_actions;
};

} // namespace ClientLib09
