#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace GuiTest {

// Acts on modal dialogs a test opens, so no test ever waits on a real modal loop.
//
// Queue one action per expected dialog with onNextModal(), then run the code that opens it.
// Each action runs once QApplication::activeModalWidget() shows a modal widget other than the one
// the previous action is still waiting to see closed (the same dialog object shown again counts). The driver never lets a test hang: when no dialog appears within the time-out the
// action is dropped, and when a dialog is still open a time-out after its action ran it is closed
// (rejected); both are recorded as failures. Main thread only.
class ModalDialogDriver : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget* modal)>;

    explicit ModalDialogDriver(int timeoutMs = 5000, QObject* parent = nullptr);

    void onNextModal(Action action);
    // As onNextModal, but only a modal widget inheriting `className` (a meta-object class name) takes
    // the action: a dialog that opened it and surfaces again while work goes on is passed over.
    void onNextModalOf(const char* className, Action action);
    // Modal dialogs of this class (its meta-object class name) close by themselves, as a progress
    // dialog does: the driver never acts on them and waits for the dialogs they open.
    void letRun(const char* className);

    // Everything queued has run and no failure was recorded.
    bool ok() const { return m_failures.isEmpty() && m_pending.isEmpty(); }
    // The recorded failures (and unrun actions), one per line; empty when ok().
    QString failureText() const;
    int actedCount() const { return m_acted; }

    // Common actions.
    static Action accept();
    static Action reject();
    // Clicks the button of a QMessageBox (or any button whose text is `text` in the dialog).
    static Action clickButton(int standardButton);
    static Action clickButtonText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();
    void forgetActedOn();

    struct Pending
    {
        Action action;
        qint64 queuedAtMs = 0;
        QByteArray className;
    };

    int m_timeoutMs;
    QTimer m_timer;
    QList<QByteArray> m_selfClosing;
    QList<Pending> m_pending;
    QPointer<QWidget> m_lastActedOn;
    qint64 m_lastActionAtMs = 0;
    QStringList m_failures;
    int m_acted = 0;
};

// Records the text of every message box that opens while it lives, and closes it (rejects it) at
// the next turn of the event loop: for tests where no box is expected, so that one that opens
// anyway is told rather than waited on. Main thread only.
class BoxesShown : public QObject
{
public:
    BoxesShown();
    ~BoxesShown() override;

    const QStringList& texts() const { return m_texts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_texts;
};

} // namespace GuiTest

// Fails the current test function with the driver's failures.
#define GUITEST_VERIFY_DRIVER(driver) QVERIFY2((driver).ok(), qPrintable((driver).failureText()))
