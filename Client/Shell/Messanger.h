#pragma once

#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/JobsPane/SharedJobRecord.h"
#include "Client/Shell/ViewType.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Client09 {

// The application's signal hub: objects that must tell each other something without knowing each
// other relay their own signals into the hub's signal of the same meaning, and listeners connect
// the hub's signals to their slots. Every sender and listener connects itself in its constructor;
// nothing emits these signals but such relays. Pointer arguments point into the sender's data and
// are valid only during the emission, unless the signal says otherwise: listeners copy what they
// keep. One hub per process, made on first use and never deleted. Main thread.
class Messanger : public QObject
{
    Q_OBJECT

public:
    static Messanger* instance();

signals:
    void alertJobsList(QList<JobInfo09>* jobs);
    // The job controller's map of all jobs, by id. Unlike the other pointers it stays valid until
    // the next AllJobsData: the controller sends null as it goes, so a listener may keep it until
    // then (MessageFilterModel does), reading only.
    void AllJobsData(QMap<QString, Client09::SharedJobRecord>* jobs);
    void alertJobsNum(int count);
    // The recent alert jobs and their number after the jobs pane changed alert jobs between two job
    // lists of the servers (routed, put back, their details arrived): the tray's menu follows, and
    // nothing is announced.
    void alertJobsChanged(QList<JobInfo09>* jobs, int count);
    void changeMessageFrequency(int seconds);
    void soundEnable(bool enabled);
    void alertBalloonEnable(bool enabled);
    void refresh();
    void viewJobHandler(JobInfo09* job);
    void saveJobHandler(JobInfo09* job);
    void openReportHandler(JobInfo09* job);
    void saveReportHandler(JobInfo09* job);
    void deleteCard(const QString& jobId);
    void actualJobsList(const QStringList& jobIds);
    void clicked(const QString& jobId);
    void changeView(Client09::ViewType view);
    // Valid during the emission; a listener that copies the set answers by setting `taken`, which
    // the job controller reads after the emission (FilterList).
    void filterList(Client09::Filters kind, Client09::FilterList* jobs);
    void updateFilter();
    void fontSize(int size);
    void connectionsChanged();
    void showThumbnail(bool show);

private:
    Messanger() = default;
};

} // namespace Client09
