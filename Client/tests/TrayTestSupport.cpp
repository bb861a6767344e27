/*
 * Installs factories that hand the tray recording fakes, and takes them out again when TrayFakes
 * goes. Each fake backend keeps its own balloons, while all sounds add to one shared counter.
 */
#include "TrayTestSupport.h"

namespace TrayTest {

namespace {

class CountingSound : public Client09::AlertSound
{
public:
    explicit CountingSound(std::shared_ptr<int> plays)
        : m_plays(std::move(plays))
    {
    }

    void play() override { ++*m_plays; }

private:
    std::shared_ptr<int> m_plays;
};

} // namespace

FakeTrayBackend::FakeTrayBackend(bool readsMarkup)
    : m_readsMarkup(readsMarkup)
{
}

void FakeTrayBackend::showMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                  int displayMs)
{
    m_balloons.append({title, text, icon, displayMs});
}

QStringList FakeTrayBackend::takeTexts()
{
    QStringList texts;
    for (const Balloon& balloon : std::as_const(m_balloons))
        texts << balloon.text;
    m_balloons.clear();
    return texts;
}

TrayFakes::TrayFakes()
{
    Client09::TrayBackend::setFactory([this] {
        // The markup setting is read when a backend is made, so a later change leaves existing
        // ones alone.
        auto backend = std::make_unique<FakeTrayBackend>(m_readsMarkup);
        // The caller owns the backend; this pointer merely watches it.
        m_backend = backend.get();
        return backend;
    });
    // Sounds share the counter itself, so they may outlive TrayFakes.
    Client09::AlertSound::setFactory([plays = m_plays, paths = m_paths](const QString& path) {
        paths->append(path);
        return std::make_unique<CountingSound>(plays);
    });
}

TrayFakes::~TrayFakes()
{
    Client09::TrayBackend::setFactory({});
    Client09::AlertSound::setFactory({});
}

} // namespace TrayTest
