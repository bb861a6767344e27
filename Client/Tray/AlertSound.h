#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Client09 {

// The alert sound: a WAV file played on demand. The system's player is QSoundEffect (Qt
// Multimedia), which loads the file on the first play; tests install a factory that makes players
// of their own. Main thread.
class AlertSound
{
public:
    using Factory = std::function<std::unique_ptr<AlertSound>(const QString& wavPath)>;

    // A player of the file: the installed factory's, else the system's.
    static std::unique_ptr<AlertSound> create(const QString& wavPath);
    // The factory of later players; an empty one brings back the system's.
    static void setFactory(Factory factory);

    virtual ~AlertSound() = default;
    virtual void play() = 0;
};

} // namespace Client09
