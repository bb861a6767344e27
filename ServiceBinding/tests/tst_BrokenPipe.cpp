// A peer that drops the connection must not end the program: SIGPIPE is ignored once the
// program has made the start-up call.
#include "ServiceBinding/BrokenPipe.h"

#include <QTest>

#include <csignal>

class tst_BrokenPipe : public QObject
{
    Q_OBJECT

private slots:
    void brokenPipeIsIgnored()
    {
#ifdef SIGPIPE
        std::signal(SIGPIPE, SIG_DFL);
        sarvolt::ignoreBrokenPipe();
        QVERIFY(std::signal(SIGPIPE, SIG_DFL) == SIG_IGN);
        sarvolt::ignoreBrokenPipe();
        QVERIFY(std::raise(SIGPIPE) == 0);
#else
        QSKIP("no SIGPIPE on this platform");
#endif
    }
};

QTEST_GUILESS_MAIN(tst_BrokenPipe)
#include "tst_BrokenPipe.moc"
