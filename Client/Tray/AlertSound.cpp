#include "Client/Tray/AlertSound.h"

#include <QSoundEffect>
#include <QUrl>

namespace Client09 {

namespace {

// Made on the first play, so that a client that never alerts never opens the audio output.
class SoundEffectAlertSound : public AlertSound
{
public:
    explicit SoundEffectAlertSound(const QString& wavPath)
        : m_source(QUrl::fromLocalFile(wavPath))
    {
    }

    void play() override
    {
        if (!m_effect) {
            m_effect = std::make_unique<QSoundEffect>();
            m_effect->setSource(m_source);
        }
        m_effect->play();
    }

private:
    QUrl m_source;
    std::unique_ptr<QSoundEffect> m_effect;
};

AlertSound::Factory& installedSoundFactory()
{
    static AlertSound::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<AlertSound> AlertSound::create(const QString& wavPath)
{
    if (const Factory& factory = installedSoundFactory())
        return factory(wavPath);
    return std::make_unique<SoundEffectAlertSound>(wavPath);
}

void AlertSound::setFactory(Factory factory)
{
    installedSoundFactory() = std::move(factory);
}

} // namespace Client09
