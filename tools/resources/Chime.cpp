#include "Chime.h"

#include "LittleEndian.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 0.7;
constexpr double kPi = 3.14159265358979323846;

struct Note
{
    double frequency;
    double start;  // seconds
    double level;
};

// A struck bell-like note: a short attack, then an exponential fade, with a quieter octave above.
double noteAt(const Note& note, double time)
{
    const double t = time - note.start;
    if (t < 0)
        return 0;
    const double attack = std::min(1.0, t / 0.005);
    const double fade = std::exp(-t * 6.0);
    const double tone = std::sin(2 * kPi * note.frequency * t) + 0.3 * std::sin(4 * kPi * note.frequency * t);
    return note.level * attack * fade * tone;
}

QVector<qint16> chimeSamples()
{
    const Note notes[] = {{1318.5, 0.0, 0.5}, {1046.5, 0.16, 0.45}};
    const int count = int(kSampleRate * kSeconds);
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i) {
        const double time = double(i) / kSampleRate;
        double value = 0;
        for (const Note& note : notes)
            value += noteAt(note, time);
        // The last 50 ms fade to silence so the sound ends without a click.
        const double tail = std::min(1.0, (kSeconds - time) / 0.05);
        samples[i] = qint16(std::lround(std::clamp(value * tail, -1.0, 1.0) * 30000));
    }
    return samples;
}

} // namespace

QByteArray alertChimeWav()
{
    const QVector<qint16> samples = chimeSamples();
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out("RIFF");
    appendLittleEndian32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    appendLittleEndian32(out, 16);
    appendLittleEndian16(out, 1);  // PCM
    appendLittleEndian16(out, 1);  // mono
    appendLittleEndian32(out, kSampleRate);
    appendLittleEndian32(out, kSampleRate * 2);
    appendLittleEndian16(out, 2);
    appendLittleEndian16(out, 16);
    out.append("data");
    appendLittleEndian32(out, dataBytes);
    for (const qint16 sample : samples)
        appendLittleEndian16(out, quint16(sample));
    return out;
}
